// Component hooks: which run, in which order, and when (Component.h, Runtime.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using LifecycleTest = CoreTest;

// dt 0.02 is one fixed step per frame exactly, so every frame has Update, FixedUpdate, LateUpdate.
constexpr float kFixedFrame = 0.02f;

// Loading wakes object by object, so A is enabled before B's Awake, while a frame runs phase by
// phase: both recorders finish Start before either gets Update.
TEST_F(LifecycleTest, AwakeAndOnEnableAtLoadThenStartBeforeTheFirstUpdate) {
    LoadTestScene([this](Scene& scene) {
        AddRecorder(scene.CreateObject("A"));
        AddRecorder(scene.CreateObject("B"));
    });
    // Building gives no hooks; activation wakes every object.
    EXPECT_THAT(hooks, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    hooks.clear();

    StepFrames(1, kFixedFrame);
    EXPECT_THAT(hooks, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.FixedUpdate",
                                   "B.FixedUpdate", "A.LateUpdate", "B.LateUpdate"));
    hooks.clear();

    // The second frame differs from the first only in having no Start, which shows that Start is
    // given once.
    StepFrames(1, kFixedFrame);
    EXPECT_THAT(hooks, ElementsAre("A.Update", "B.Update", "A.FixedUpdate", "B.FixedUpdate",
                                   "A.LateUpdate", "B.LateUpdate"));
}

// Logs the system calls of the frame.
class SystemProbe : public RuntimeSystem {
public:
    // Keeps a reference to the fixture's own log, so system calls and component hooks land in one
    // list and their relative order can be checked. The log must outlive the probe.
    explicit SystemProbe(HookLog& log) : log_(log) {}
    void BeginFrame() override { log_.push_back("system.BeginFrame"); }
    void FixedStep(float seconds) override {
        log_.push_back("system.FixedStep");
        EXPECT_FLOAT_EQ(seconds, Time::fixedDeltaTime());
    }
    void AfterFixedStep() override { log_.push_back("system.AfterFixedStep"); }
    void EndFrame() override { log_.push_back("system.EndFrame"); }

private:
    HookLog& log_;
};

// Waits before it logs, so starting the sequence adds no entry; each entry marks one resume. The
// log comes as a pointer, which the coroutine copies into its frame, so it stays usable across
// suspensions while the log itself lives.
Sequence LogEachFrame(HookLog* log) {
    while (true) {
        co_await NextFrame();
        log->push_back("sequence.frame");
    }
}

Sequence LogEachFixedStep(HookLog* log) {
    while (true) {
        co_await NextFixedStep();
        log->push_back("sequence.fixed");
    }
}

TEST_F(LifecycleTest, TheFrameRunsInTheOrderRuntimeHGives) {
    Recorder* a = nullptr;
    // The load frame uses up one whole fixed step and leaves no remainder, so the 0.04 frame below
    // gives two steps and not a third.
    LoadTestScene([&](Scene& scene) { a = &AddRecorder(scene.CreateObject("A")); }, kScene,
                  kFixedFrame);
    SystemProbe probe(hooks);
    runtime->AddSystem(probe);
    a->StartSequence(LogEachFrame(&hooks));
    a->StartSequence(LogEachFixedStep(&hooks));
    // Registering only stores how to build the scene; N's hooks appear once A's LateUpdate has
    // asked for the load.
    SceneManager::Register("Next", [this](SceneBuilder& builder) {
        builder.Step([this](Scene& scene) { AddRecorder(scene.CreateObject("N")); });
    });
    // Both requests made here are deferred. The destroy and the load take effect after the
    // systems' EndFrame, the destroy first, so A is gone before N wakes.
    a->onLateUpdate = [](Recorder& self) {
        self.onLateUpdate = nullptr;
        GameObject::Destroy(self.gameObject());
        SceneManager::LoadScene("Next");
    };
    hooks.clear();
    runtime->Step(0.04f);  // two fixed steps
    // The runtime goes on calling the systems it was given, and the probe is a local of this test,
    // so it has to be taken out before it goes out of scope.
    runtime->RemoveSystem(probe);
    // N wakes within this frame but has no Start in the list; that belongs to a later frame. Each
    // fixed step is a full round of its own: system, component, system again, then the waiting
    // sequence.
    EXPECT_THAT(hooks, ElementsAre("system.BeginFrame", "A.Start", "A.Update", "sequence.frame",
                                   "system.FixedStep", "A.FixedUpdate", "system.AfterFixedStep",
                                   "sequence.fixed", "system.FixedStep", "A.FixedUpdate",
                                   "system.AfterFixedStep", "sequence.fixed", "A.LateUpdate",
                                   "system.EndFrame", "A.OnDisable", "A.OnDestroy", "N.Awake",
                                   "N.OnEnable"));
}

// Counts its calls; can run an action in BeginFrame or EndFrame.
class CountingSystem : public RuntimeSystem {
public:
    void BeginFrame() override {
        // Counts before running the action, so a system that removes itself in BeginFrame still
        // shows that one call.
        ++begins;
        if (onBegin) {
            // Runs a copy because the action may set onBegin to nullptr, as the test below does.
            // Without the copy, that would destroy the function object and its captures while it
            // is still running.
            auto action = onBegin;
            action(*this);
        }
    }
    void EndFrame() override {
        ++ends;
        if (onEnd) {
            // Copied for the same reason as in BeginFrame: the action may clear onEnd while it
            // runs.
            auto action = onEnd;
            action(*this);
        }
    }
    int begins = 0;
    int ends = 0;
    std::function<void(CountingSystem&)> onBegin, onEnd;
};

// A system (or a hook called from one, such as a click handler in the interface system's
// EndFrame) that adds or removes a system while the Runtime walks its list of systems.
TEST_F(LifecycleTest, SystemsAddedOrRemovedDuringAFrameLeaveTheOthersCalledOnce) {
    LoadTestScene([](Scene&) {});
    CountingSystem first, second, third, late;
    // Removing the first entry in the middle of the walk is the case that could make an index skip
    // second, so second and third must still count one begin each.
    first.onBegin = [this](CountingSystem& self) {
        runtime->RemoveSystem(self);  // a one-shot system
        self.onBegin = nullptr;
    };
    // The addition comes in the middle of the EndFrame walk, with third still to be called, so a
    // growing list must neither lose third nor call it twice.
    second.onEnd = [this, &late](CountingSystem& self) {
        runtime->AddSystem(late);
        self.onEnd = nullptr;
    };
    runtime->AddSystem(first);
    runtime->AddSystem(second);
    runtime->AddSystem(third);
    runtime->Step(kDt);
    EXPECT_EQ(first.begins, 1);
    EXPECT_EQ(second.begins, 1);
    EXPECT_EQ(third.begins, 1);
    // Zero, because first left the list during BeginFrame, before this frame's EndFrame. Whether
    // late already gets an EndFrame in the frame that adds it is left open: only its begins are
    // checked, after the next frame.
    EXPECT_EQ(first.ends, 0);
    EXPECT_EQ(second.ends, 1);
    EXPECT_EQ(third.ends, 1);
    runtime->Step(kDt);
    EXPECT_EQ(first.begins, 1);
    EXPECT_EQ(second.begins, 2);
    EXPECT_EQ(third.begins, 2);
    EXPECT_EQ(late.begins, 1);
    // These systems are locals, so they must leave the runtime before the test returns. The one
    // called first has already removed itself.
    runtime->RemoveSystem(second);
    runtime->RemoveSystem(third);
    runtime->RemoveSystem(late);
}

// A component switched off and on again during the frame, before its turn, is enabled when its
// turn comes: it gets that frame's Update with its LateUpdate, never a LateUpdate alone.
TEST_F(LifecycleTest, AComponentSwitchedOffAndOnDuringTheFrameKeepsItsUpdate) {
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    LoadTestScene([&](Scene& scene) {
        a = &AddRecorder(scene.CreateObject("A"));
        b = &AddRecorder(scene.CreateObject("B"));
    });
    // Gets Start out of the way, so the frame under test is an ordinary one.
    StepFrames(1);
    // A was created first and updates first, so both switches happen before B's turn in the same
    // Update pass.
    a->onUpdate = [b](Recorder& self) {
        self.onUpdate = nullptr;
        b->SetEnabled(false);
        b->SetEnabled(true);
    };
    hooks.clear();
    StepFrames(1);
    // The filter drops the OnDisable and OnEnable that the switching itself causes, and any
    // FixedUpdate, leaving just the pair that must stay together.
    const HookLog frame = Only(Of(hooks, "B"), {".Update", ".LateUpdate"});
    EXPECT_THAT(frame, ElementsAre("B.Update", "B.LateUpdate"));
}

TEST_F(LifecycleTest, FixedUpdatesSitBetweenUpdateAndLateUpdateAsManyAsTheFrameNeeds) {
    struct Row {
        float dt;
        int fixedSteps;
    };
    // The load frame leaves nothing in the accumulator at dt 0.02; each row starts afresh.
    for (const Row& row : {Row{0.02f, 1}, Row{0.01f, 0}, Row{0.05f, 2}, Row{0.1f, 5}}) {
        SCOPED_TRACE(row.dt);
        // Rebuilds the fixture by hand so that no time is carried between rows. Otherwise the 0.01
        // row would leave 0.01 behind, and the 0.05 row would have 0.06 to spend: three steps
        // instead of two.
        TearDown();
        SetUp();
        hooks.clear();
        LoadTestScene([this](Scene& scene) { AddRecorder(scene.CreateObject("A")); }, kScene,
                      kFixedFrame);
        StepFrames(1, kFixedFrame);  // Start
        hooks.clear();
        runtime->Step(row.dt);
        // Builds the expected list from the row. With zero steps, as at 0.01, LateUpdate follows
        // Update directly.
        HookLog expected{"A.Update"};
        for (int i = 0; i < row.fixedSteps; ++i) {
            expected.push_back("A.FixedUpdate");
        }
        expected.push_back("A.LateUpdate");
        EXPECT_EQ(hooks, expected);
    }
}

TEST_F(LifecycleTest, DestroyGivesOnDisableThenOnDestroyAtTheEndOfTheFrame) {
    Recorder* a = nullptr;
    LoadTestScene([&](Scene& scene) { a = &AddRecorder(scene.CreateObject("A")); });
    StepFrames(1, kFixedFrame);
    hooks.clear();
    // Destroy only marks the object here: it still gets FixedUpdate and LateUpdate in this frame,
    // and the teardown hooks come after them.
    a->onUpdate = [](Recorder& self) { GameObject::Destroy(self.gameObject()); };
    StepFrames(1, kFixedFrame);
    EXPECT_THAT(hooks, ElementsAre("A.Update", "A.FixedUpdate", "A.LateUpdate", "A.OnDisable",
                                   "A.OnDestroy"));
    hooks.clear();
    // Further frames must find nothing left to call. The pointer a is not used from here on, since
    // its object has been destroyed.
    StepFrames(3, kFixedFrame);
    EXPECT_THAT(hooks, IsEmpty());
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationOfAnObjectInactiveAtLoad) {
    Handle<GameObject> sleeper;
    LoadTestScene([&](Scene& scene) {
        GameObject& object = scene.CreateObject("Sleeper");
        AddRecorder(object);
        AddRecorder(object.CreateChild("Child"));
        // Only the parent is switched off. The child keeps its own active flag but sleeps as well,
        // because an object is live only if its ancestors are.
        object.SetActive(false);
        sleeper = object;
    });
    StepFrames(5);
    EXPECT_THAT(hooks, IsEmpty());

    // The hooks run inside SetActive, without waiting for a frame, and the parent is woken and
    // enabled before its child. Start still waits for the next frame.
    sleeper->SetActive(true);
    EXPECT_THAT(hooks,
                ElementsAre("Sleeper.Awake", "Sleeper.OnEnable", "Child.Awake", "Child.OnEnable"));
    hooks.clear();
    StepFrames(1, kFixedFrame);
    EXPECT_THAT(Only(hooks, {".Start", ".Update"}),
                ElementsAre("Sleeper.Start", "Child.Start", "Sleeper.Update", "Child.Update"));

    // A second activation cycle wakes nothing again.
    hooks.clear();
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    EXPECT_THAT(Only(hooks, {".Awake", ".Start"}), IsEmpty());
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesItsWholeSubtreeAndReactivatingEnablesIt) {
    Handle<GameObject> root;
    Handle<GameObject> off;
    LoadTestScene([&](Scene& scene) {
        GameObject& r = scene.CreateObject("Root");
        AddRecorder(r);
        GameObject& a = r.CreateChild("A");
        AddRecorder(a);
        AddRecorder(a.CreateChild("A1"));
        AddRecorder(r.CreateChild("B"));
        GameObject& o = r.CreateChild("Off");  // inactive itself: stays asleep throughout
        AddRecorder(o);
        o.SetActive(false);
        root = r;
        off = o;
    });
    StepFrames(2);
    hooks.clear();

    // The order of the OnDisable calls is left open, so the match is unordered. Off is missing
    // from the list because it was never enabled.
    root->SetActive(false);
    EXPECT_THAT(hooks, UnorderedElementsAre("Root.OnDisable", "A.OnDisable", "A1.OnDisable",
                                            "B.OnDisable"));
    // The child loses its place in the live hierarchy but keeps its own flag, which is how
    // reactivating the root knows to bring it back while leaving Off asleep.
    EXPECT_FALSE(root->GetChild(0)->activeInHierarchy());
    EXPECT_TRUE(root->GetChild(0)->activeSelf());
    hooks.clear();
    StepFrames(3);
    EXPECT_THAT(hooks, IsEmpty());

    root->SetActive(true);
    EXPECT_THAT(hooks,
                UnorderedElementsAre("Root.OnEnable", "A.OnEnable", "A1.OnEnable", "B.OnEnable"));
    // Parents are enabled before their children.
    EXPECT_LT(IndexOf(hooks, "Root.OnEnable"), IndexOf(hooks, "A.OnEnable"));
    EXPECT_LT(IndexOf(hooks, "A.OnEnable"), IndexOf(hooks, "A1.OnEnable"));
    hooks.clear();
    StepFrames(1);
    EXPECT_THAT(Only(hooks, {".Start", ".Awake"}), IsEmpty());
    EXPECT_THAT(Only(hooks, {".Update"}),
                UnorderedElementsAre("Root.Update", "A.Update", "A1.Update", "B.Update"));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, SetEnabledTogglesOnDisableAndOnEnableButNeverRepeatsAwakeOrStart) {
    Recorder* a = nullptr;
    LoadTestScene([&](Scene& scene) { a = &AddRecorder(scene.CreateObject("A")); });
    StepFrames(2);
    hooks.clear();

    a->SetEnabled(false);
    EXPECT_THAT(hooks, ElementsAre("A.OnDisable"));
    EXPECT_FALSE(a->isActiveAndEnabled());
    // Disabling a component leaves its object active; the two switches are separate.
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
    a->SetEnabled(false);  // no change, no hook
    StepFrames(3);
    EXPECT_THAT(hooks, ElementsAre("A.OnDisable"));

    hooks.clear();
    a->SetEnabled(true);
    EXPECT_THAT(hooks, ElementsAre("A.OnEnable"));
    EXPECT_TRUE(a->isActiveAndEnabled());
    StepFrames(1);
    EXPECT_THAT(Only(hooks, {".Awake", ".Start"}), IsEmpty());
    EXPECT_EQ(a->updates, 3);  // 2 before, 1 after; none while disabled
}

// Awake depends on the object being active, while OnEnable and Start also need the component
// enabled. Switching it off during building logs no OnDisable, since it had not been enabled yet.
TEST_F(LifecycleTest, AComponentDisabledAtLoadWakesButWaitsForItsFirstEnableToStart) {
    Recorder* a = nullptr;
    LoadTestScene([&](Scene& scene) {
        a = &AddRecorder(scene.CreateObject("A"));
        a->SetEnabled(false);
    });
    EXPECT_THAT(hooks, ElementsAre("A.Awake"));
    StepFrames(3);
    EXPECT_THAT(hooks, ElementsAre("A.Awake"));

    a->SetEnabled(true);
    StepFrames(1, kFixedFrame);
    EXPECT_THAT(hooks, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.FixedUpdate",
                                   "A.LateUpdate"));
}

// Start is owed until the component is enabled for a frame: being disabled before the first frame
// postpones it and does not lose it.
TEST_F(LifecycleTest, AComponentDisabledBeforeItsStartGetsStartWhenEnabledAgain) {
    Recorder* a = nullptr;
    LoadTestScene([&](Scene& scene) { a = &AddRecorder(scene.CreateObject("A")); });
    a->SetEnabled(false);  // between activation and the first frame
    StepFrames(2);
    EXPECT_EQ(a->starts, 0);
    a->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(a->starts, 1);
    EXPECT_LT(IndexOf(hooks, "A.Start"), IndexOf(hooks, "A.Update"));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateGetsStartBeforeItsFirstUpdateOrFixedStep) {
    Recorder* a = nullptr;
    LoadTestScene([&](Scene& scene) { a = &AddRecorder(scene.CreateObject("A")); });
    StepFrames(1, kFixedFrame);
    a->onUpdate = [this](Recorder& self) {
        // Cleared first so that just one B is added; otherwise each of the three frames would add
        // another.
        self.onUpdate = nullptr;
        AddRecorder(self.gameObject(), "B");
    };
    hooks.clear();
    StepFrames(3, kFixedFrame);

    const HookLog b = Of(hooks, "B");
    // An ASSERT, not an EXPECT, because the next check reads three entries from the start of b and
    // would run past the end of a shorter log.
    ASSERT_GE(b.size(), 3u);
    EXPECT_THAT(HookLog(b.begin(), b.begin() + 3), ElementsAre("B.Awake", "B.OnEnable", "B.Start"));
    // Awake and OnEnable at once, inside A's Update.
    EXPECT_EQ(IndexOf(hooks, "B.Awake"), IndexOf(hooks, "A.Update") + 1);
    EXPECT_EQ(std::count(b.begin(), b.end(), "B.Start"), 1);
    // At least two in three frames: whether B's first Update falls in the frame that adds it or in
    // the next one is left open.
    EXPECT_GE(std::count(b.begin(), b.end(), "B.Update"), 2);
}

TEST_F(LifecycleTest, AComponentAddedDuringStartGetsItsOwnStartBeforeItsFirstUpdate) {
    LoadTestScene([this](Scene& scene) {
        // With an empty name the recorder logs under its object's name, here A. The callback sets
        // up the recorder before activation, in time for its first hooks.
        AddRecorder(scene.CreateObject("A"), {}, [this](Recorder& a) {
            a.onStart = [this](Recorder& self) { AddRecorder(self.gameObject(), "B"); };
        });
    });
    // B joins while the Start pass is under way and must still be started in that pass, since both
    // Updates follow in the same frame.
    StepFrames(1);
    EXPECT_THAT(Only(hooks, {".Start", ".Update"}),
                ElementsAre("A.Start", "B.Start", "A.Update", "B.Update"));
}

// An Awake that adds a component wakes that component, but its own OnEnable waits until its
// Awake has returned.
TEST_F(LifecycleTest, AnAwakeThatAddsAComponentFinishesBeforeItsOwnOnEnable) {
    LoadTestScene([this](Scene& scene) {
        AddRecorder(scene.CreateObject("Car"), "A", [this](Recorder& a) {
            a.onAwake = [this](Recorder& self) {
                AddRecorder(self.gameObject(), "B");  // e.g. a body it needs
                // Marks the point where A's Awake is about to return. The "A." prefix lets Of pick
                // it up together with A's real hooks.
                hooks.push_back("A.Awake.end");
            };
        });
    });
    EXPECT_LT(IndexOf(hooks, "A.Awake.end"), IndexOf(hooks, "A.OnEnable"))
        << testing::PrintToString(hooks);
    EXPECT_THAT(Of(hooks, "A"), ElementsAre("A.Awake", "A.Awake.end", "A.OnEnable"));
    EXPECT_THAT(Of(hooks, "B"), ElementsAre("B.Awake", "B.OnEnable"));
}

// The same through SetEnabled: enabling a sibling inside Awake.
TEST_F(LifecycleTest, AnAwakeThatEnablesASiblingFinishesBeforeItsOwnOnEnable) {
    LoadTestScene([this](Scene& scene) {
        GameObject& car = scene.CreateObject("Car");
        AddRecorder(car, "A", [this](Recorder& a) {
            a.onAwake = [this](Recorder& self) {
                // Looked up when Awake runs, because B is attached only after this callback is
                // set. The index relies on attach order.
                self.gameObject().components()[1]->SetEnabled(true);
                hooks.push_back("A.Awake.end");
            };
        });
        // B has to begin disabled, or enabling it in A's Awake would change nothing and call no
        // hook.
        AddRecorder(car, "B").SetEnabled(false);
    });
    EXPECT_THAT(Of(hooks, "A"), ElementsAre("A.Awake", "A.Awake.end", "A.OnEnable"));
}

TEST_F(LifecycleTest, AnObjectDestroyedInItsAwakeIsGoneBeforeItsStart) {
    Handle<GameObject> doomed;
    LoadTestScene([&](Scene& scene) {
        doomed = scene.CreateObject("Doomed");
        // A destroy requested in Awake does not cut the activation short: OnEnable still follows,
        // so that OnDisable and OnDestroy have their counterparts.
        AddRecorder(*doomed, {}, [](Recorder& r) {
            r.onAwake = [](Recorder& self) { GameObject::Destroy(self.gameObject()); };
        });
    });
    // Destroyed at the end of the load frame itself.
    EXPECT_FALSE(doomed);
    StepFrames(2);
    EXPECT_THAT(hooks, ElementsAre("Doomed.Awake", "Doomed.OnEnable", "Doomed.OnDisable",
                                   "Doomed.OnDestroy"));
}

TEST_F(LifecycleTest, ObjectsCreatedWhileLiveWakeAtOnceAndStartNextFrame) {
    // An empty scene is enough: it gives the new object an active scene to belong to.
    LoadTestScene([](Scene&) {});
    GameObject& made = GameObject::Create("Made");
    AddRecorder(made);
    EXPECT_THAT(hooks, ElementsAre("Made.Awake", "Made.OnEnable"));
    EXPECT_EQ(made.scene(), SceneManager::ActiveScene());
    StepFrames(1);
    EXPECT_THAT(Only(hooks, {".Start", ".Update"}), ElementsAre("Made.Start", "Made.Update"));
}

TEST_F(LifecycleTest, IsActiveAndEnabledFollowsTheHooks) {
    Recorder* a = nullptr;
    Handle<GameObject> parent;
    LoadTestScene([&](Scene& scene) {
        GameObject& p = scene.CreateObject("P");
        a = &AddRecorder(p.CreateChild("A"));
        parent = p;
        // Not live while the scene is being built.
        EXPECT_FALSE(a->isActiveAndEnabled());
        EXPECT_FALSE(p.activeInHierarchy());
    });
    EXPECT_TRUE(a->isActiveAndEnabled());
    parent->SetActive(false);
    EXPECT_FALSE(a->isActiveAndEnabled());
    // The component's own switch is untouched by the parent; only the combined state changes.
    EXPECT_TRUE(a->enabled());
    parent->SetActive(true);
    EXPECT_TRUE(a->isActiveAndEnabled());
    // Counts components and not objects: P has no recorder, so A's is the only one.
    EXPECT_EQ(runtime->LiveComponentCount(), 1u);
}

// Each component gets Awake and OnEnable before the next one wakes, so First's OnEnable runs while
// Second has not had its Awake.
TEST_F(LifecycleTest, HooksRunForEveryComponentOfAnObjectInAttachOrder) {
    LoadTestScene([this](Scene& scene) {
        GameObject& object = scene.CreateObject("O");
        AddRecorder(object, "First");
        AddRecorder(object, "Second");
    });
    EXPECT_THAT(hooks,
                ElementsAre("First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"));
}

}  // namespace
}  // namespace lurno::test
