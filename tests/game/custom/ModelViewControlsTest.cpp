// The car viewer's orbit and zoom, and the paint shop's gold actions.
#include <gtest/gtest.h>

#include <memory>

#include "content/UiBuilder.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/GameClassState.h"
#include "game/custom/ModelViewControls.h"
#include "game/custom/PaintCar.h"
#include "game/custom/TexturePainter.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds the smallest scene the viewer needs: a pivot, a camera below it and one piece of
// interface to touch. The view pointer belongs to the scene and is valid until Shutdown.
class ModelViewControlsTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        GameClassState::Register();
        ClassState::ResetAll();
        Input::Reset();
        runtime = std::make_unique<Runtime>();
        // Built on the runtime and therefore released before it in TearDown.
        input = std::make_unique<InputSystem>(*runtime);
        SceneManager::Register("Viewer", [this](SceneBuilder& builder) {
            builder.Step([this](Scene& scene) {
                GameObject& pivot = scene.CreateObject("CarCameraPivot");
                GameObject& eye = pivot.CreateChild("CarCamera");
                view = &pivot.AddComponent<ModelViewControls>();
                // The pivot both carries the component and is the point looked at, while its child
                // is the camera. The distance between the two is what the orbit test measures.
                view->targetObject = &pivot;
                view->camObject = &eye;
                GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
                // A card of 200 by 200 at the origin. A touch at (100, 100) lands on it and one at
                // (900, 400) does not.
                Image& button =
                    UiBuilder::Card(canvas, "Button", {0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 200.0f});
                (void)button;
            });
        });
        ASSERT_TRUE(SceneManager::LoadScene("Viewer"));
        Step();
    }
    void TearDown() override {
        SceneManager::Shutdown();
        input.reset();
        runtime.reset();
        TempProfileTest::TearDown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kFrame);
        }
    }
    // One finger from `from` moved by `by` pixels over ten frames.
    void Swipe(glm::vec2 from, glm::vec2 by, long long finger = 5) {
        // The press gets a frame of its own, so where the finger began is known before it moves. A
        // swipe of 200 pixels then goes on by 20 a frame, and the finger lifts where the last move
        // left it, adding no further movement.
        Input::TouchDown(finger, from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            Input::TouchMove(finger, from + by * (i / 10.0f));
            Step();
        }
        Input::TouchUp(finger, from + by);
        Step();
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<InputSystem> input;
    ModelViewControls* view = nullptr;
};

TEST_F(ModelViewControlsTest, OneFingerOrbitsAndThePitchStaysBetweenLevelAndSteep) {
    const float yaw = view->xDeg;
    Swipe({900.0f, 400.0f}, {200.0f, 0.0f});
    EXPECT_GT(view->xDeg, yaw + 1.0f) << "a swipe to the right turns the view";
    // Far more than the range needs, so that the pitch runs into its limit. The limits are
    // compared exactly because a clamped value ends on the limit itself: 0 this way and 80 the
    // other.
    Swipe({900.0f, 400.0f}, {0.0f, 4000.0f});
    EXPECT_EQ(view->yDeg, 0.0f);
    Swipe({900.0f, 100.0f}, {0.0f, -4000.0f});
    EXPECT_EQ(view->yDeg, 80.0f);
    // The camera has to keep its distance from the pivot after all that turning. The tolerance
    // allows the real distance to differ a little from the desired one.
    EXPECT_NEAR(glm::length(view->camObject->transform().position() -
                            view->targetObject->transform().position()),
                view->desiredDistance, 0.5f);
}

TEST_F(ModelViewControlsTest, ASwipeThatBeginsOnTheInterfaceOrDuringADecalDragDoesNotOrbit) {
    const float yaw = view->xDeg;
    // Ends at (500, 100), well outside the card. What counts is where the finger went down, not
    // where it is now.
    Swipe({100.0f, 100.0f}, {400.0f, 0.0f});
    EXPECT_EQ(view->xDeg, yaw) << "begun on the button, even after leaving it";
    TexturePainter::isUseableCameraOrbit = false;
    Swipe({900.0f, 400.0f}, {300.0f, 0.0f});
    EXPECT_EQ(view->xDeg, yaw);
    // The same swipe works again once the flag is back, which shows that the flag stopped it and
    // not the place or the length of the swipe.
    TexturePainter::isUseableCameraOrbit = true;
    Swipe({900.0f, 400.0f}, {300.0f, 0.0f});
    EXPECT_GT(view->xDeg, yaw);
}

TEST_F(ModelViewControlsTest, PinchesAndTheWheelZoomWithinTheLimitsEvenWhileADecalIsDragged) {
    // Stays off for the whole test, because the flag may block only the orbit and not the zoom.
    TexturePainter::isUseableCameraOrbit = false;
    const float start = view->desiredDistance;
    Input::TouchDown(1, {500.0f, 400.0f});
    Input::TouchDown(2, {700.0f, 400.0f});
    Step();
    // Each finger moves 20 pixels outwards a frame, so the gap grows from 200 to 600 over ten
    // frames.
    for (int i = 1; i <= 10; ++i) {
        Input::TouchMove(1, {500.0f - 20.0f * i, 400.0f});
        Input::TouchMove(2, {700.0f + 20.0f * i, 400.0f});
        Step();
    }
    Input::TouchUp(1, {300.0f, 400.0f});
    Input::TouchUp(2, {900.0f, 400.0f});
    Step();
    EXPECT_LT(view->desiredDistance, start) << "fingers apart come nearer";
    // A hundred notches, one per frame, are meant to go well past the far limit, so the distance
    // must stop exactly at maxDistance.
    for (int i = 0; i < 100; ++i) {
        Input::AddMouseScroll(-1.0f);
        Step();
    }
    EXPECT_EQ(view->desiredDistance, view->maxDistance);
}

TEST_F(ModelViewControlsTest, TheGoldActionsTakeAHundredOrPayTheAdvert) {
    // Used without an object or a scene, since the action works on stored values alone.
    PaintCar paint;
    struct Case {
        const char* mode;
        int before;
        bool multiplied;
        bool result;
        int after;
    };
    // "Azalt" takes 100 and needs all of it: 100 becomes 0, while 99 is refused and stays 99.
    // "Arttir" adds 500, or 1250 when the multiplier is set, so 10 becomes 510 or 1260. A mode it
    // does not know returns false and changes nothing.
    const Case cases[] = {
        {"Azalt", 100, false, true, 0},   {"Azalt", 99, false, false, 99},
        {"Arttir", 10, false, true, 510}, {"Arttir", 10, true, true, 1260},
        {"Other", 10, false, false, 10},
    };
    for (const Case& c : cases) {
        // Both values are written for every row, so no row depends on the gold or the multiplier
        // left by the one before.
        PrefsStore::SetInt("PMoney", c.before);
        BoolPrefs::SetBool("VideoADS_RewardMultiply", c.multiplied);
        EXPECT_EQ(paint.PMoneyControl(c.mode), c.result) << c.mode << " " << c.before;
        EXPECT_EQ(PrefsStore::GetInt("PMoney"), c.after) << c.mode << " " << c.before;
    }
}

}  // namespace
}  // namespace lurno::test
