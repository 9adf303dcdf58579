// Interface animators: default state, transitions on a boolean parameter, curves applied.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiFixture.h"

namespace lurno::test {
namespace {

// A panel with a canvas group and an animator is driven through three clips, and the tests read
// the alpha, scale and position that the curves leave on it. Time reaches the animator in two
// ways: by frames of the running loop, or by a direct Advance for exact moments. The default state
// is entered on the first frame, so a test that wants another default or an early parameter sets
// it before stepping.
class UiAnimatorTest : public UiTest {
protected:
    void SetUp() override {
        // The base loads the scene, which has to exist before the panel is created in it.
        UiTest::SetUp();
        panel = &MakeBox(MakeCanvas("Canvas"), "Panel", {0, 0}, {200, 200});
        group = &panel->AddComponent<CanvasGroup>();
        animator = &panel->AddComponent<UiAnimator>();
        UiAnimationClip closed;
        closed.alpha = UiCurve::Line(0, 0, 0);
        UiAnimationClip open;
        open.alpha = UiCurve::Line(0, 1, 0.25f);
        open.scale = UiCurve::Line(0.5f, 1, 0.25f);
        open.positionY = UiCurve::Line(-100, 0, 0.5f);
        UiAnimationClip close;
        close.alpha = UiCurve::Line(1, 0, 0.25f);
        animator->states = {{"Closed", closed}, {"Open", open}, {"Close", close}};
        // Each row gives the state left, the state entered, the parameter and the value it must
        // have.
        animator->transitions = {{"", "Open", "isOpen", true}, {"Open", "Close", "isOpen", false}};
    }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    UiAnimator* animator = nullptr;
};

TEST_F(UiAnimatorTest, TheParameterOpensAndClosesThePanelAlongItsCurves) {
    StepFrames(1);
    EXPECT_EQ(animator->currentState(), "Closed");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    animator->SetBool("isOpen", true);
    EXPECT_EQ(animator->currentState(), "Open");
    // Half of the 0.25 s curves gives alpha 0.5 and scale 0.5 + 0.5 * 0.5 = 0.75; the 0.5 s
    // position curve is only a quarter through, at -100 + 25 = -75.
    animator->Advance(0.125f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(panel->transform().localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->anchoredPosition.y, -75.0f, 1e-3f);
    EXPECT_TRUE(animator->isPlaying());
    animator->SetBool("isOpen", true);  // no change: the clip goes on
    EXPECT_NEAR(animator->stateTime(), 0.125f, 1e-5f);
    // Runs past the longest curve, 0.5 s, so the clip stops with its end values held.
    animator->Advance(1.0f);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition.y, 0.0f);

    animator->SetBool("isOpen", false);
    EXPECT_EQ(animator->currentState(), "Close");
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Close has no transition back on false, and Play enters a state directly.
    animator->Play("Open");
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(UiAnimatorTest, APausedGameStillAnimatesMenusUnlessTheyFollowGameTime) {
    animator->SetBool("isOpen", true);  // set before the first frame: taken when it starts
    Time::SetTimeScale(0.0f);
    StepFrames(6);  // a tenth of a second
    EXPECT_EQ(animator->currentState(), "Open");
    // 0.1 s of a 0.25 s curve is 0.4; the tolerance is about one frame, (1/60) / 0.25 = 0.067.
    EXPECT_NEAR(group->alpha, 0.4f, 0.07f);

    animator->useUnscaledTime = false;
    const float before = group->alpha;
    StepFrames(6);
    EXPECT_FLOAT_EQ(group->alpha, before);
    // The scale is set through a static call, not on the panel, so it is put back here.
    Time::SetTimeScale(1.0f);
}

TEST_F(UiAnimatorTest, UnknownStatesLogAndChangeNothing) {
    animator->defaultState = "Missing";
    StepFrames(1);
    // With no state of the default's name, the first in the list is entered.
    EXPECT_EQ(animator->currentState(), "Closed");
    EXPECT_TRUE(Log::Contains("no default state \"Missing\""));
    animator->Play("Nowhere");
    EXPECT_EQ(animator->currentState(), "Closed");
    EXPECT_TRUE(Log::Contains("no state \"Nowhere\""));
}

TEST(UiCurveTest, CurvesHoldTheirEndsAndEaseWhenSmooth) {
    UiCurve curve{{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 0.0f);
    curve.smooth = true;
    // Smoothing eases the fraction t to 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625 of
    // the rise to 10.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 10.0f * 0.15625f);
    // A curve without keys reads as 0.
    EXPECT_FLOAT_EQ(UiCurve{}.Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace lurno::test
