// Scene loading at once and in the background, KeepAcrossLoads, sceneLoaded (SceneManager.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class SceneLoadTest : public CoreTest {
protected:
    // Registers `name` with one object per build step, each with a Recorder.
    void RegisterSteps(const std::string& name, std::vector<std::string> objects) {
        SceneManager::Register(name, [this, objects](SceneBuilder& builder) {
            for (const std::string& object : objects) {
                builder.Step([this, object](Scene& scene) {
                    AddRecorder(scene.CreateObject(object));
                    built.push_back(object);
                });
            }
        });
    }

    std::vector<std::string> built;
};

TEST_F(SceneLoadTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    Recorder* old = nullptr;
    LoadTestScene([&](Scene& scene) { old = &AddRecorder(scene.CreateObject("Old")); });
    RegisterSteps("Next", {"New"});
    StepFrames(1);
    hooks.clear();

    Handle<GameObject> oldObject = old->gameObject();
    bool askedDuringUpdate = false;
    old->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        EXPECT_TRUE(SceneManager::LoadScene("Next"));
        askedDuringUpdate = true;
    };
    StepFrames(1);
    ASSERT_TRUE(askedDuringUpdate);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_FALSE(oldObject);
    // The old frame ran to its end; the old scene went before the new one woke.
    const std::initializer_list<std::string_view> notFixed = {
        ".Awake", ".OnEnable", ".Start", ".Update", ".LateUpdate", ".OnDisable", ".OnDestroy"};
    EXPECT_THAT(Only(hooks, notFixed), ElementsAre("Old.Update", "Old.LateUpdate", "Old.OnDisable",
                                                   "Old.OnDestroy", "New.Awake", "New.OnEnable"));
    hooks.clear();
    StepFrames(1);
    EXPECT_THAT(Only(hooks, notFixed), ElementsAre("New.Start", "New.Update", "New.LateUpdate"));
}

TEST_F(SceneLoadTest, SceneLoadedIsRaisedAfterTheNewScenesAwakeAndOnEnable) {
    LoadTestScene([](Scene&) {});
    RegisterSteps("Next", {"A", "B"});
    std::vector<std::string> loadedNames;
    Subscription subscription = SceneManager::sceneLoaded.Subscribe([&](Scene& scene) {
        hooks.push_back("sceneLoaded:" + scene.name());
        loadedNames.push_back(scene.name());
        EXPECT_EQ(&scene, SceneManager::ActiveScene());
        EXPECT_TRUE(scene.isLoaded());
    });
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    EXPECT_THAT(loadedNames, IsEmpty());  // not before the end of the frame
    StepFrames(1);
    EXPECT_THAT(hooks,
                ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "sceneLoaded:Next"));
    StepFrames(1);
    EXPECT_THAT(loadedNames, ElementsAre("Next"));
    EXPECT_LT(IndexOf(hooks, "sceneLoaded:Next"), IndexOf(hooks, "A.Start"));
}

TEST_F(SceneLoadTest, DontDestroyOnLoadKeepsAnObjectAcrossLoadsAndOnlyIt) {
    Handle<GameObject> keeper, keeperChild, local;
    LoadTestScene([&](Scene& scene) {
        // Local first: a root after the kept one would not wake (see the Singleton test).
        local = scene.CreateObject("Local");
        AddRecorder(*local);
        GameObject& k = scene.CreateObject("Keeper");
        AddRecorder(k, {}, [](Recorder& r) {
            r.onAwake = [](Recorder& self) { GameObject::KeepAcrossLoads(self.gameObject()); };
        });
        keeperChild = k.CreateChild("KeeperChild");
        AddRecorder(*keeperChild);
        keeper = k;
    });
    ASSERT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(keeperChild->scene(), &SceneManager::PersistentScene());
    RegisterSteps("Next", {"New"});
    StepFrames(2);
    hooks.clear();

    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    StepFrames(1);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeperChild);
    EXPECT_FALSE(local);
    EXPECT_THAT(Only(hooks, {".OnDisable", ".OnDestroy", ".Awake", ".OnEnable"}),
                ElementsAre("Local.OnDisable", "Local.OnDestroy", "New.Awake", "New.OnEnable"));
    EXPECT_EQ(SceneManager::Find("Keeper"), keeper.Get());
    EXPECT_EQ(SceneManager::Find("KeeperChild"), keeperChild.Get());
    EXPECT_EQ(SceneManager::Find("Local"), nullptr);
    EXPECT_TRUE(keeper->activeInHierarchy());
    // It keeps running its frames.
    hooks.clear();
    StepFrames(1);
    EXPECT_THAT(Only(hooks, {".Update"}),
                UnorderedElementsAre("Keeper.Update", "KeeperChild.Update", "New.Update"));

    // And survives another load too.
    ASSERT_TRUE(SceneManager::LoadScene(kScene));
    StepFrames(1);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->GetComponent<Recorder>()->awakes, 1);
    EXPECT_EQ(keeper->GetComponent<Recorder>()->destroys, 0);
}

TEST_F(SceneLoadTest, DontDestroyOnLoadOnAChildKeepsItsRoot) {
    Handle<GameObject> root, child;
    LoadTestScene([&](Scene& scene) {
        root = scene.CreateObject("Root");
        child = root->CreateChild("Child");
    });
    GameObject::KeepAcrossLoads(*child);
    EXPECT_EQ(root->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(child->parent(), root.Get());
    EXPECT_TRUE(Log::Contains("not a root object"));
    ASSERT_TRUE(SceneManager::LoadScene(kScene));
    StepFrames(1);
    EXPECT_TRUE(root);
    EXPECT_TRUE(child);
}

// An object kept with KeepAcrossLoads while its scene is being built leaves that scene before
// activation, so activation alone would never wake it.
TEST_F(SceneLoadTest, AnObjectKeptByDontDestroyOnLoadDuringTheBuildWakesWithTheScene) {
    Handle<GameObject> manager;
    LoadTestScene([&](Scene& scene) {
        manager = scene.CreateObject("GameManager");
        AddRecorder(*manager);
        GameObject::KeepAcrossLoads(*manager);
    });
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->scene(), &SceneManager::PersistentScene());
    StepFrames(2);
    EXPECT_THAT(Only(Of(hooks, "GameManager"), {".Awake", ".OnEnable", ".Start", ".Update"}),
                ElementsAre("GameManager.Awake", "GameManager.OnEnable", "GameManager.Start",
                            "GameManager.Update", "GameManager.Update"));
}

// An Awake that moves its root out of the scene (a singleton kept with KeepAcrossLoads) must
// not make the root after it miss its own wake-up.
TEST_F(SceneLoadTest, ASingletonKeptInAwakeDoesNotStopTheNextRootFromWaking) {
    Handle<GameObject> next;
    LoadTestScene([&](Scene& scene) {
        AddRecorder(scene.CreateObject("Singleton"), {}, [](Recorder& r) {
            r.onAwake = [](Recorder& self) { GameObject::KeepAcrossLoads(self.gameObject()); };
        });
        next = scene.CreateObject("Next");
        AddRecorder(*next);
        AddRecorder(scene.CreateObject("Last"));
    });
    EXPECT_THAT(Only(hooks, {".Awake"}),
                ElementsAre("Singleton.Awake", "Next.Awake", "Last.Awake"));
    EXPECT_TRUE(next->GetComponent<Recorder>()->isActiveAndEnabled());
    StepFrames(1);
    EXPECT_EQ(next->GetComponent<Recorder>()->updates, 1);
}

TEST_F(SceneLoadTest, UnknownSceneNamesLogAndChangeNothing) {
    LoadTestScene([](Scene& scene) { scene.CreateObject("Stays"); });
    EXPECT_FALSE(SceneManager::IsRegistered("NoSuchScene"));
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_TRUE(Log::Contains("NoSuchScene"));
    Log::ClearHistory();
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene2"), nullptr);
    EXPECT_TRUE(Log::Contains("NoSuchScene2"));
    StepFrames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), kScene);
    EXPECT_NE(SceneManager::Find("Stays"), nullptr);
}

TEST_F(SceneLoadTest, RegisteringANameAgainReplacesItsBuilder) {
    RegisterSteps("Twice", {"First"});
    RegisterSteps("Twice", {"Second"});
    EXPECT_TRUE(SceneManager::IsRegistered("Twice"));
    const auto names = SceneManager::RegisteredNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Twice"), 1);
    ASSERT_TRUE(SceneManager::LoadScene("Twice"));
    StepFrames(1);
    EXPECT_THAT(built, ElementsAre("Second"));
}

// Loaders wait for 0.9 before they allow activation; a fraction that rounds below it would
// hold the load for good (three steps did).
TEST_F(SceneLoadTest, ABuiltSceneHeldForActivationReadsExactlyNineTenthsWhateverItsStepCount) {
    LoadTestScene([](Scene&) {});
    for (const int stepCount : {1, 3, 6, 7, 9, 12}) {
        std::vector<std::string> names;
        for (int i = 0; i < stepCount; ++i) {
            names.push_back("Step" + std::to_string(i));
        }
        const std::string scene = "Steps" + std::to_string(stepCount);
        RegisterSteps(scene, names);
        auto operation = SceneManager::LoadSceneAsync(scene);
        ASSERT_NE(operation, nullptr);
        operation->allowSceneActivation = false;
        StepFrames(stepCount + 1);
        EXPECT_GE(operation->progress(), 0.9f) << stepCount << " steps";
        operation->allowSceneActivation = true;
        StepFrames(1);
        EXPECT_TRUE(operation->isDone()) << stepCount << " steps";
    }
}

TEST_F(SceneLoadTest, BackgroundLoadProgressRisesWithTheStepsAndHoldsUntilActivationIsAllowed) {
    Recorder* old = nullptr;
    LoadTestScene([&](Scene& scene) { old = &AddRecorder(scene.CreateObject("Old")); });
    RegisterSteps("Big", {"S1", "S2", "S3", "S4"});
    StepFrames(1);

    auto operation = SceneManager::LoadSceneAsync("Big");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->sceneName(), "Big");
    EXPECT_EQ(operation->progress(), 0.0f);
    EXPECT_FALSE(operation->isDone());
    operation->allowSceneActivation = false;
    hooks.clear();

    // One step per frame: 0.9 x steps done / steps.
    const std::vector<float> expected = {0.225f, 0.45f, 0.675f, 0.9f};
    float previous = 0.0f;
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        StepFrames(1);
        EXPECT_NEAR(operation->progress(), expected[frame], 1e-5f) << "frame " << frame;
        EXPECT_GE(operation->progress(), previous);
        EXPECT_EQ(built.size(), frame + 1);
        previous = operation->progress();
    }
    // Held at 0.9 while activation is not allowed; the old scene runs on.
    for (int frame = 0; frame < 10; ++frame) {
        StepFrames(1);
        EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
        EXPECT_FALSE(operation->isDone());
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), kScene);
    EXPECT_EQ(old->updates, 15);
    EXPECT_EQ(SceneManager::Find("S1"), nullptr);
    // Nothing built in the background woke.
    EXPECT_THAT(Only(hooks, {".Awake", ".OnEnable", ".Start", ".OnDisable", ".OnDestroy"}),
                IsEmpty());

    operation->allowSceneActivation = true;
    hooks.clear();
    StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Big");
    EXPECT_THAT(Only(hooks, {".Awake", ".OnEnable", ".OnDisable", ".OnDestroy"}),
                ElementsAre("Old.OnDisable", "Old.OnDestroy", "S1.Awake", "S1.OnEnable", "S2.Awake",
                            "S2.OnEnable", "S3.Awake", "S3.OnEnable", "S4.Awake", "S4.OnEnable"));
    EXPECT_NE(SceneManager::Find("S4"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadAllowedFromTheStartActivatesWithItsLastStep) {
    LoadTestScene([](Scene&) {});
    RegisterSteps("Small", {"S1", "S2"});
    std::vector<std::string> loaded;
    Subscription subscription =
        SceneManager::sceneLoaded.Subscribe([&](Scene& scene) { loaded.push_back(scene.name()); });
    auto operation = SceneManager::LoadSceneAsync("Small");
    ASSERT_NE(operation, nullptr);
    StepFrames(1);
    EXPECT_NEAR(operation->progress(), 0.45f, 1e-5f);
    EXPECT_FALSE(operation->isDone());
    StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_THAT(loaded, ElementsAre("Small"));
}

TEST_F(SceneLoadTest, ObjectsBuiltInTheBackgroundGetNoHooksUntilActivation) {
    LoadTestScene([](Scene&) {});
    Handle<GameObject> early, asleep;
    Recorder* earlyRecorder = nullptr;
    SceneManager::Register("Background", [&](SceneBuilder& builder) {
        builder.Step([&](Scene& scene) {
            early = scene.CreateObject("Early");
            earlyRecorder = &AddRecorder(*early);
            // Made without a parent during a step: joins the scene being built.
            GameObject& made = GameObject::Create("MadeByCreate");
            EXPECT_EQ(made.scene(), &scene);
            EXPECT_FALSE(made.activeInHierarchy());
        });
        builder.Step([&](Scene& scene) {
            asleep = scene.CreateObject("Asleep");
            AddRecorder(*asleep);
            asleep->SetActive(false);
            early->SetActive(false);  // toggling during the build wakes nothing
            early->SetActive(true);
        });
        builder.Step([](Scene&) {});
    });
    auto operation = SceneManager::LoadSceneAsync("Background");
    operation->allowSceneActivation = false;
    StepFrames(5);
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->activeInHierarchy());
    EXPECT_FALSE(earlyRecorder->isActiveAndEnabled());
    EXPECT_FALSE(early->scene()->isLoaded());
    EXPECT_THAT(hooks, IsEmpty());
    // A sequence cannot start there either.
    EXPECT_FALSE(earlyRecorder->Invoke([] {}, 0.1f));

    operation->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_THAT(hooks, ElementsAre("Early.Awake", "Early.OnEnable"));
    EXPECT_EQ(early->scene(), SceneManager::ActiveScene());
    EXPECT_NE(SceneManager::ActiveScene()->Find("MadeByCreate"), nullptr);
    StepFrames(1);
    EXPECT_THAT(Of(hooks, "Asleep"), IsEmpty());
    EXPECT_EQ(earlyRecorder->starts, 1);
}

// A builder whose first step decides what else to build (a track read from its file, then one
// step per piece). Steps added while the steps run must run too, in order, at once or in the
// background, without the running step's std::function being moved from under it.
TEST_F(SceneLoadTest, StepsAddedByARunningStepRunToo) {
    LoadTestScene([](Scene&) {});
    SceneManager::Register("Track", [this](SceneBuilder& builder) {
        builder.Step([this, &builder](Scene& scene) {
            built.push_back("plan");
            for (int piece = 1; piece <= 8; ++piece) {
                builder.Step([this, piece](Scene& s) {
                    s.CreateObject("Piece" + std::to_string(piece));
                    built.push_back("piece" + std::to_string(piece));
                });
            }
            scene.CreateObject("Start");
        });
    });
    ASSERT_TRUE(SceneManager::LoadScene("Track"));
    StepFrames(1);
    EXPECT_EQ(built.size(), 9u);
    EXPECT_NE(SceneManager::Find("Piece8"), nullptr);

    built.clear();
    auto operation = SceneManager::LoadSceneAsync("Track");
    StepUntil([&] { return operation->isDone(); }, 50);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(built.size(), 9u);
    EXPECT_NE(SceneManager::Find("Piece8"), nullptr);
}

TEST_F(SceneLoadTest, ABackgroundLoadAskedForDuringAnotherWaitsForIt) {
    LoadTestScene([](Scene&) {});
    RegisterSteps("One", {"A1", "A2"});
    RegisterSteps("Two", {"B1"});
    auto first = SceneManager::LoadSceneAsync("One");
    auto second = SceneManager::LoadSceneAsync("Two");
    StepFrames(1);
    EXPECT_EQ(second->progress(), 0.0f);
    StepFrames(1);
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(second->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    StepFrames(1);
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_THAT(built, ElementsAre("A1", "A2", "B1"));
}

TEST_F(SceneLoadTest, ABackgroundSceneWithoutStepsActivatesOnTheNextFrame) {
    LoadTestScene([](Scene&) {});
    SceneManager::Register("Empty", [](SceneBuilder&) {});
    auto operation = SceneManager::LoadSceneAsync("Empty");
    operation->allowSceneActivation = false;
    StepFrames(2);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    operation->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
}

// While the old scene's OnDisable/OnDestroy run it is still the active scene, so Find,
// FindWithTag, ActiveSceneName, Create and Instantiate keep working there.
TEST_F(SceneLoadTest, TheOldScenesOnDestroyCanStillUseTheSceneManager) {
    bool hadActiveScene = false;
    bool ranOnDestroy = false;
    LoadTestScene([&](Scene& scene) {
        scene.CreateObject("Music");
        AddRecorder(scene.CreateObject("Level"), {}, [&](Recorder& r) {
            r.onDestroy = [&](Recorder&) {
                ranOnDestroy = true;
                hadActiveScene = SceneManager::ActiveScene() != nullptr;
                if (hadActiveScene) {
                    SceneManager::Find("Music");  // a common thing for OnDestroy to do
                }
            };
        });
    });
    RegisterSteps("Next", {"New"});
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    StepFrames(1);
    ASSERT_TRUE(ranOnDestroy);
    EXPECT_TRUE(hadActiveScene) << "SceneManager::ActiveScene() was null during the unload";
}

// The same holds when the Runtime ends (SceneManager::Shutdown).
TEST_F(SceneLoadTest, OnDestroyAtShutdownCanStillUseTheSceneManager) {
    bool hadActiveScene = false;
    bool ranOnDestroy = false;
    LoadTestScene([&](Scene& scene) {
        AddRecorder(scene.CreateObject("Level"), {}, [&](Recorder& r) {
            r.onDestroy = [&](Recorder&) {
                ranOnDestroy = true;
                hadActiveScene = SceneManager::ActiveScene() != nullptr;
            };
        });
    });
    runtime.reset();  // actions kept on purpose: the locals are still alive
    ASSERT_TRUE(ranOnDestroy);
    EXPECT_TRUE(hadActiveScene) << "SceneManager::ActiveScene() was null during Shutdown";
}

// An OnDestroy that spawns something (a wreck, a sound) while its scene unloads: the spawned
// object joins the scene being unloaded and wakes there. It must be torn down with that scene;
// if it is deleted without its OnDisable, the Runtime keeps a pointer to its live component.
TEST_F(SceneLoadTest, ObjectsSpawnedByOnDestroyDuringAnUnloadAreTornDownToo) {
    LoadTestScene([this](Scene& scene) {
        AddRecorder(scene.CreateObject("Car"), {}, [this](Recorder& r) {
            r.onDestroy = [this](Recorder&) { AddRecorder(GameObject::Create("Wreck")); };
        });
    });
    RegisterSteps("Next", {"New"});
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    StepFrames(1);
    // Whatever woke was put to sleep again before it went.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Wreck.OnEnable"),
              std::count(hooks.begin(), hooks.end(), "Wreck.OnDisable"));
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Wreck.Awake"),
              std::count(hooks.begin(), hooks.end(), "Wreck.OnDestroy"));
    // Only "New" is live; a higher count is a dangling pointer that the next Update would call.
    ASSERT_EQ(runtime->LiveComponentCount(), 1u) << ::testing::PrintToString(hooks);
    StepFrames(2);
}

// The same at shutdown: every component that woke gets its OnDestroy.
TEST_F(SceneLoadTest, ObjectsSpawnedByOnDestroyAtShutdownGetTheirOnDestroyToo) {
    LoadTestScene([this](Scene& scene) {
        AddRecorder(scene.CreateObject("Car"), {}, [this](Recorder& r) {
            r.onDestroy = [this](Recorder&) { AddRecorder(GameObject::Create("Wreck")); };
        });
    });
    runtime.reset();  // the actions refer to the fixture only
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Wreck.Awake"),
              std::count(hooks.begin(), hooks.end(), "Wreck.OnDestroy"))
        << ::testing::PrintToString(hooks);
}

// Objects the builder function makes with GameObject::Create (rather than inside a Step) belong
// to the scene being built, not to the one it replaces.
TEST_F(SceneLoadTest, ObjectsMadeByTheBuilderFunctionItselfJoinTheNewScene) {
    LoadTestScene([](Scene&) {});
    SceneManager::Register("Direct", [this](SceneBuilder& builder) {
        AddRecorder(GameObject::Create("MadeDirectly"));
        builder.Step([](Scene& scene) { scene.CreateObject("MadeInStep"); });
    });
    ASSERT_TRUE(SceneManager::LoadScene("Direct"));
    StepFrames(1);
    EXPECT_NE(SceneManager::Find("MadeInStep"), nullptr);
    EXPECT_NE(SceneManager::Find("MadeDirectly"), nullptr);
    EXPECT_THAT(hooks, ElementsAre("MadeDirectly.Awake", "MadeDirectly.OnEnable"));
}

TEST_F(SceneLoadTest, LoadedScenesAreTheActiveOneThenThePersistentOne) {
    LoadTestScene([](Scene&) {});
    const auto scenes = SceneManager::LoadedScenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], SceneManager::ActiveScene());
    EXPECT_EQ(scenes[1], &SceneManager::PersistentScene());
    EXPECT_TRUE(SceneManager::PersistentScene().isLoaded());
    EXPECT_EQ(&SceneManager::TargetScene(), SceneManager::ActiveScene());
}

}  // namespace
}  // namespace lurno::test
