/*
 * Drives the loading canvas through scene changes and checks what the player would see and touch
 * at each stage. The tests read the widgets through the static handles of LoadScreen, which follow
 * the canvas of the newly opened scene, so they look them up again after a change. A test of
 * leaving a scene first opens one, steps a second so that its fade-in is over, and then calls
 * LoadScene and steps frames until the wanted state appears.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/LoadScreen.h"

namespace lurno::test {
namespace {

// Gives -1 when the handle is empty or the black is switched off, a value no alpha has, so a
// hidden black can be told from one that is clear but still active.
float BlackAlpha() {
    Image* black = LoadScreen::blackTransition.Get();
    return black != nullptr && black->gameObject().activeInHierarchy() ? black->color.a : -1.0f;
}

TEST_F(FlowTest, EverySceneCarriesTheLoadingCanvasParts) {
    for (const char* scene : {"DefaultScene", "Characters", "GarageMenu", "Garage", "Garage2",
                              "City", "Desert", "Forest", "Desert2", "SnowyMountains"}) {
        Load(scene);
        // Stops the whole test on failure, since the handles checked below would then say nothing
        // about this scene.
        ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
        EXPECT_TRUE(LoadScreen::percentLoaded) << scene;
        EXPECT_TRUE(LoadScreen::loadingPanel) << scene;
        EXPECT_TRUE(LoadScreen::loadingCircle) << scene;
        EXPECT_TRUE(LoadScreen::blackTransition) << scene;
        EXPECT_TRUE(LoadScreen::loadingTitleText) << scene;
        EXPECT_NE(SceneManager::Find("TextNote"), nullptr) << scene;
    }
}

TEST_F(FlowTest, ANewSceneFadesInFromBlackAndHidesTheCanvas) {
    Load("Characters");
    EXPECT_NEAR(BlackAlpha(), 1.0f, 1e-5f);
    float last = BlackAlpha();
    int steps = 0;
    // The cap of 200 steps ends the loop if the fade stalls; a finished fade needs about 40.
    while (BlackAlpha() > 0.0f && steps < 200) {
        Step();
        EXPECT_LE(BlackAlpha(), last);
        last = BlackAlpha();
        ++steps;
    }
    // Twenty steps of 0.05, each waiting 0.02 s: at 60 frames a second each wait is two frames.
    EXPECT_NEAR(Time::time(), 20 * 2 * kFrame, 3 * kFrame);
    Step();
    EXPECT_FALSE(LoadScreen::blackTransition->gameObject().activeSelf());
    EXPECT_FALSE(LoadScreen::loadingPanel->activeSelf());
}

TEST_F(FlowTest, LoadSceneFadesOutShowsProgressAndOpensTheScene) {
    Load("Characters");
    // Longer than the fade-in of about 0.67 s, so the fade-out measured below starts from a hidden
    // black.
    StepSeconds(1.0f);
    const double start = Time::timeAsDouble();
    LoadScreen::LoadScene("Garage");
    Step();
    EXPECT_TRUE(LoadScreen::loadingPanel->activeSelf());
    EXPECT_GT(BlackAlpha(), 0.0f);
    // Twenty steps to full black are 0.05 each, so staying under 0.2 means that fewer than four
    // have run.
    EXPECT_LT(BlackAlpha(), 0.2f);
    EXPECT_FALSE(LoadScreen::loadingTitleText->activeSelf()) << "title waits for the fade";

    ASSERT_TRUE(StepUntil([] { return LoadScreen::loadingTitleText->activeSelf(); }, 2.0f));
    const double fade = Time::timeAsDouble() - start;
    EXPECT_GE(fade, 20 * 0.03 - 1e-6) << "twenty steps of at least 0.03 s";
    EXPECT_LE(fade, 0.8);
    EXPECT_GE(BlackAlpha(), 1.0f - 1e-5f);
    EXPECT_TRUE(LoadScreen::loadingCircle->activeSelf());
    EXPECT_TRUE(LoadScreen::percentLoaded->gameObject().activeSelf());

    ASSERT_TRUE(WaitForScene("Garage", 5.0f));
    // The new scene's own canvas takes over and starts from black.
    EXPECT_NEAR(BlackAlpha(), 1.0f, 1e-5f);
    // Below zero is the hidden value of BlackAlpha, so this waits until the black is switched off
    // and not merely clear.
    ASSERT_TRUE(StepUntil([] { return BlackAlpha() < 0.0f; }, 2.0f));
}

// Leaving a scene, the black stops taps, so a second tap cannot start a second load; a new
// scene takes taps while it still fades in.
TEST_F(FlowTest, TheFadeOutStopsTapsAndTheFadeInLetsThemThrough) {
    Load("Characters");
    const glm::vec2 centre = UiScreen::Size() * 0.5f;
    Step(3);
    ASSERT_GT(BlackAlpha(), 0.0f) << "still fading in";
    EXPECT_NE(UiQuery::Raycast(centre), &LoadScreen::blackTransition->gameObject());

    StepSeconds(1.0f);
    LoadScreen::LoadScene("Garage");
    Step(3);
    EXPECT_EQ(UiQuery::Raycast(centre), &LoadScreen::blackTransition->gameObject());
    ASSERT_TRUE(WaitForScene("Garage", 5.0f));
    Step(3);
    EXPECT_NE(UiQuery::Raycast(centre), &LoadScreen::blackTransition->gameObject());
}

TEST_F(FlowTest, LoadingCircleTurnsOneDegreePerSecondOfFrameTime) {
    Load("Characters");
    StepSeconds(1.0f);
    LoadScreen::LoadScene("Garage");
    ASSERT_TRUE(StepUntil([] { return LoadScreen::loadingCircle->activeSelf(); }, 2.0f));
    GameObject* circle = LoadScreen::loadingCircle.Get();
    const float before = circle->transform().localEulerAngles().z;
    Step();
    // The circle belongs to the canvas of Characters, so the pointer may be used only while that
    // scene is still open.
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Characters") << "the load is still running";
    // One frame turns the circle by about 0.0167 degrees; the tolerance is far smaller, so a
    // circle that stands still fails.
    EXPECT_NEAR(circle->transform().localEulerAngles().z - before, kFrame, 1e-3f);
}

TEST_F(FlowTest, AnUnknownSceneFadesBackIntoTheCurrentOne) {
    Load("Characters");
    StepSeconds(1.0f);
    LoadScreen::LoadScene("Nowhere");
    StepSeconds(3.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Characters");
    EXPECT_FALSE(LoadScreen::loadingPanel->activeSelf());
}

}  // namespace
}  // namespace lurno::test
