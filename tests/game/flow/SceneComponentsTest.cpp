/*
 * Each test builds a tiny scene around one flow component, steps it and checks what it did to the
 * scene. The components covered are the fading overlay, the event system checker, the particle
 * attachment and the level loader. LoadBuilt registers a scene from a lambda and loads it under
 * the given name. Results are read through SceneManager lookups, the log and the overlay's static
 * fields, which are shared between tests and so need resetting.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/flow/BlackScreen.h"
#include "game/flow/EventSystemChecker.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/StartOptions.h"

namespace lurno::test {
namespace {

class SceneComponents : public FlowTest {
protected:
    // The build function is copied into the registered builder, so it can still run after this
    // call returns. Its lambdas should not capture locals of the test by reference.
    void LoadBuilt(const char* name, std::function<void(Scene&)> build) {
        SceneManager::Register(name, [build](SceneBuilder& builder) { builder.Step(build); });
        Load(name);
    }
    // Looks through every loaded scene, so an event system that outlived its own scene would be
    // counted too.
    static size_t CountEventSystems() {
        size_t count = 0;
        for (Scene* scene : SceneManager::LoadedScenes()) {
            scene->ForEachObject([&](GameObject& object) {
                count += object.GetComponent<EventSystem>() != nullptr ? 1 : 0;
            });
        }
        return count;
    }
    void TearDown() override {
        // The name is static; left set, it would give the overlay in the no-scene test somewhere
        // to go.
        BlackScreen::SceneName.clear();
        FlowTest::TearDown();
    }
};

TEST_F(SceneComponents, ReversedOverlayLightensAndRemovesItself) {
    LoadBuilt("FlowReverse", [](Scene& scene) {
        GameObject& overlay = scene.CreateObject("Overlay");
        overlay.AddComponent<Image>();
        overlay.AddComponent<BlackScreen>().reverse = true;
    });
    Step();
    // The fade value starts at 1.5 and has lost one frame's time after one step. It is still above
    // 1 there, so the image's alpha reads as exactly 1.
    EXPECT_NEAR(BlackScreen::ColorTime, 1.5f - kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(SceneManager::Find("Overlay")->GetComponent<Image>()->color.a, 1.0f)
        << "alpha above 1 shows as opaque";
    // With the first step included, the overlay is still there after about 3.4 s and gone after
    // about 3.6 s, which brackets its removal.
    StepSeconds(3.4f);
    EXPECT_NE(SceneManager::Find("Overlay"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(SceneManager::Find("Overlay"), nullptr);
}

TEST_F(SceneComponents, ForwardOverlayOpensItsSceneAfterTwoSeconds) {
    BlackScreen::SceneName = "GarageMenu";
    LoadBuilt("FlowForward", [](Scene& scene) {
        GameObject& overlay = scene.CreateObject("Overlay");
        overlay.AddComponent<Image>();
        overlay.AddComponent<BlackScreen>();
    });
    // Checks at 1.9 s and 2.1 s bracket the two-second switch, leaving room for frame rounding.
    StepSeconds(1.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FlowForward");
    StepSeconds(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GarageMenu");
}

TEST_F(SceneComponents, ForwardOverlayWithNoSceneStaysAndRemovesItself) {
    LoadBuilt("FlowForwardNowhere", [](Scene& scene) {
        GameObject& overlay = scene.CreateObject("Overlay");
        overlay.AddComponent<Image>();
        overlay.AddComponent<BlackScreen>();
    });
    // The same two seconds pass as for an overlay with a target, but with an empty name it logs a
    // message and removes itself while the scene stays active.
    StepSeconds(2.1f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FlowForwardNowhere");
    EXPECT_EQ(SceneManager::Find("Overlay"), nullptr);
    EXPECT_TRUE(Log::Contains("BlackScreen: no scene to open"));
}

TEST_F(SceneComponents, EventSystemIsMadeOnlyWhenTheSceneHasNone) {
    LoadBuilt("FlowNoEvents",
              [](Scene& scene) { scene.CreateObject("Check").AddComponent<EventSystemChecker>(); });
    EXPECT_EQ(CountEventSystems(), 1u);
    GameObject* made = SceneManager::Find("EventSystem");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<PointerInputModule>(), nullptr);
    EXPECT_TRUE(made->GetComponent<PointerInputModule>()->forceModuleActive);

    LoadBuilt("FlowHasEvents", [](Scene& scene) {
        scene.CreateObject("OwnEvents").AddComponent<EventSystem>();
        scene.CreateObject("Check").AddComponent<EventSystemChecker>();
    });
    EXPECT_EQ(CountEventSystems(), 1u);
    // The scene's own event system sits on an object with another name, so this shows both that
    // the checker made none and that the one from the previous scene is gone.
    EXPECT_EQ(SceneManager::Find("EventSystem"), nullptr);
}

TEST_F(SceneComponents, ParticleFollowsThePlayerCarAtItsOffset) {
    LoadBuilt("FlowParticles", [](Scene& scene) {
        GameObject& car = scene.CreateObject("Car");
        car.SetTag("PlayerCar");
        car.transform().SetPosition({100.0f, 0.0f, 50.0f});
        GameObject& rain = scene.CreateObject("Rain");
        scene.CreateObject("Options").AddComponent<StartOptions>().particle = &rain;
    });
    Step();
    GameObject* rain = SceneManager::Find("Rain");
    ASSERT_NE(rain, nullptr);
    ASSERT_NE(rain->parent(), nullptr);
    EXPECT_EQ(rain->parent()->name(), "Car");
    EXPECT_EQ(rain->transform().localPosition(), glm::vec3(0.0f, 16.0f, 7.5f));
    // The car is neither rotated nor scaled, so the local offset simply adds to its position:
    // (100, 0, 50) + (0, 16, 7.5) = (100, 16, 57.5).
    EXPECT_EQ(rain->transform().position(), glm::vec3(100.0f, 16.0f, 57.5f));
}

TEST_F(SceneComponents, ParticleWithoutACarStaysPut) {
    LoadBuilt("FlowNoCar", [](Scene& scene) {
        GameObject& rain = scene.CreateObject("Rain");
        scene.CreateObject("Options").AddComponent<StartOptions>().particle = &rain;
    });
    Step();
    // With no object tagged as the player's car, the particle keeps having no parent and the
    // component logs the missing tag.
    EXPECT_EQ(SceneManager::Find("Rain")->parent(), nullptr);
    EXPECT_TRUE(Log::Contains("StartOptions: no \"PlayerCar\""));
}

TEST_F(SceneComponents, LevelLoaderOpensASceneAtOnceAndIgnoresUnknownNames) {
    LoadBuilt("FlowLoader",
              [](Scene& scene) { scene.CreateObject("Loader").AddComponent<LevelLoader>(); });
    LevelLoader* loader = SceneManager::Find("Loader")->GetComponent<LevelLoader>();
    // An unknown name must leave the scene in place, which is also why the loader pointer can be
    // used again for the second call.
    loader->LoadLevel("NoSuchScene");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FlowLoader");
    loader->LoadLevel("GarageMenu");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GarageMenu");
}

}  // namespace
}  // namespace lurno::test
