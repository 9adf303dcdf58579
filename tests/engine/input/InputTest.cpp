// Input as the game reads it: smoothed axes, touch phases, the mouse as a finger, gamepads and
// tilt, each latched once per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/CoreFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchTracker.h"

namespace lurno::test {
namespace {

// Builds a fresh InputSystem on the core runtime for a test. The static Input calls report raw
// input or read results, and a report shows up in the results only after Frames has run.
class InputTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The system is handed the runtime, so the base SetUp has to run first.
        input = std::make_unique<InputSystem>(*runtime);
    }
    void TearDown() override {
        // Released before the base class tears down the runtime it was built on.
        input.reset();
        CoreTest::TearDown();
    }
    // Frames of 0.1 s make the smoothing easy to follow: 3 per second is 0.3 a frame.
    void Frames(int count) { StepFrames(count, 0.1f); }

    std::unique_ptr<InputSystem> input;
};

// One run through a single axis, in which a row starts from the value the row before left. Held,
// it goes 0.3, 0.6, 0.9 and then 1.2 cut to 1; let go, it loses 0.3 a frame. Pressing the opposite
// key at 0.4 drops the rest first, so the result is 0 - 0.3 = -0.3 and not 0.1.
TEST_F(InputTest, KeyAxesRiseWithSensitivityFallWithGravityAndSnapThroughZero) {
    struct Step {
        const char* what;
        const char* key;  // pressed (+) or released (-) before the frame, or null
        // Has no effect in rows whose key is null.
        bool down;
        float horizontal;
        float raw;
    };
    const std::vector<Step> steps = {
        {"right arrow held", "Right", true, 0.3f, 1.0f},
        {"still held", nullptr, false, 0.6f, 1.0f},
        {"still held", nullptr, false, 0.9f, 1.0f},
        {"reaches 1 and stays", nullptr, false, 1.0f, 1.0f},
        {"released: gravity pulls back", "Right", false, 0.7f, 0.0f},
        {"released", nullptr, false, 0.4f, 0.0f},
        {"'a' pressed: snaps through 0 first", "a", true, -0.3f, -1.0f},
        {"'d' too: both cancel, gravity", "d", true, 0.0f, 0.0f},
    };
    for (const Step& step : steps) {
        // A null key leaves the keys as they are, so the frame shows only smoothing.
        if (step.key != nullptr) {
            Input::SetKey(step.key, step.down);
        }
        Frames(1);
        // The smoothed value is a sum of float steps and needs a tolerance; the raw one is exactly
        // -1, 0 or 1.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), step.horizontal, 1e-4f) << step.what;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), step.raw) << step.what;
    }
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, TheLargestSourceOfAnAxisWins) {
    Input::SetKey("up", true);
    Input::SetGamepadConnected(true);
    Input::SetGamepadAxis(GamepadAxis::LeftY, -0.1f);  // inside the dead zone
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-4f);
    Input::SetGamepadAxis(GamepadAxis::LeftY, -1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    // A dead zone of 0.19 puts the halfway point at (0.19 + 1) / 2 = 0.595. Scaled or not, that is
    // less than the 0.9 the key has reached after three frames.
    Input::SetGamepadAxis(GamepadAxis::LeftY, -0.595f);  // halfway between dead zone and end
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.9f, 1e-4f);  // the keys are ahead by now
    Input::SetAxis("Vertical", -1.0f);                     // a script sets it outright
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    Input::SetGamepadConnected(false);  // a pad pulled out lets go of everything
    // The script's value must be taken back too, or it would go on holding the axis.
    Input::SetAxis("Vertical", 0.0f);
    Input::SetKey("up", false);
    // Four frames of 0.3 make 1.2, enough to bring even a full axis back to 0.
    Frames(4);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
}

// Reports within a frame add up to (50, -10) and come out scaled by 0.1, as 5 and -1. The next
// frame has no reports, so the movement does not linger.
TEST_F(InputTest, MouseAxesAreTheFramesMovement) {
    Input::AddMouseMotion({30, -10});
    Input::AddMouseMotion({20, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// The d-pad is smoothed like a key, giving -0.3 after one frame and not -1. The trigger report of
// 2 is cut to 1.
TEST_F(InputTest, GamepadButtonsAreKeysAndTheDpadSteers) {
    Input::SetGamepadButton(GamepadButton::A, true);
    Input::SetGamepadButton(GamepadButton::DpadLeft, true);
    Input::SetGamepadAxis(GamepadAxis::RightTrigger, 2.0f);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("joystick button 0"));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 1.0f);
}

TEST_F(InputTest, TiltIsEmulatedFromTheSteeringWithoutAnAccelerometer) {
    Frames(1);
    EXPECT_FLOAT_EQ(Input::acceleration().z, -1.0f);
    // The key table above writes "Right" and this test "right"; both steer, so case does not
    // matter in key names.
    Input::SetKey("right", true);
    Frames(2);
    const glm::vec3 tilted = Input::acceleration();
    // Two frames of steering give x = 0.6. The vector keeps length 1, which leaves 0.8 for the
    // rest of it.
    EXPECT_NEAR(tilted.x, 0.6f, 1e-4f);
    EXPECT_NEAR(glm::length(tilted), 1.0f, 1e-4f);
    // A real report ends the emulation at once: x is -0.2 although the right key is still held.
    Input::SetAcceleration({-0.2f, 0.1f, -0.97f});
    Frames(1);
    EXPECT_TRUE(Input::accelerometerPresent());
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.2f);
}

// A NaN let into an axis would stay there, since arithmetic on NaN gives NaN again. The bad
// acceleration must not count as a sign that a sensor exists either.
TEST_F(InputTest, BadReportsLogAndAreIgnored) {
    Input::SetAxis("Horizontal", std::nanf(""));
    Input::SetGamepadAxis(GamepadAxis::LeftX, std::nanf(""));
    Input::SetMouseButton(7, true);
    Input::SetAcceleration({std::nanf(""), 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::accelerometerPresent());
    EXPECT_TRUE(Log::Contains("mouse button 7"));
}

TEST_F(InputTest, TheMouseIsAFingerWhileItsLeftButtonIsDown) {
    Input::SetMousePosition({100, 100});
    Input::SetMouseButton(1, true);  // the right button is no finger
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SetMouseButton(0, true);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::SetMousePosition({130, 90});
    Frames(1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    // The delta is the step from the position at the last frame, (130, 90) - (100, 100).
    EXPECT_EQ(Input::touches()[0].deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 90));
    Input::SetMouseButton(0, false);
    // A lifted finger stays in the list for one frame as Ended and is gone in the next.
    Frames(1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// Phases straight from the tracker, one latch per frame.
TEST(TouchTrackerTest, EveryFingerShowsEachPhaseInItsOwnFrame) {
    TouchTracker tracker;
    // Writes the touches in list order, for example "0:moved 1:began ", so the comparison covers
    // order as well as ids and phases.
    auto phases = [&tracker] {
        std::string out;
        for (const Touch& touch : tracker.touches()) {
            // Indexed by the phase's number, so the names must keep the order of the TouchPhase
            // enumerators.
            static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
            out +=
                std::to_string(touch.fingerId) + ":" + kNames[static_cast<int>(touch.phase)] + " ";
        }
        return out;
    };
    struct Frame {
        std::function<void()> reports;
        std::string expected;
    };
    // The frames run in order on one tracker. Reports use ids such as 500, while touches show
    // small finger ids counted from 0.
    const std::vector<Frame> frames = {
        {[&] {
             tracker.Down(500, {10, 10});
         },
         "0:began "},
        {[] {}, "0:stationary "},
        {[&] {
             tracker.Move(500, {20, 10});
             tracker.Down(501, {300, 300});
         },
         "0:moved 1:began "},
        {[&] {
             // Lifting at a new position shows as ended, not moved.
             tracker.Up(500, {25, 10});
             tracker.Move(501, {310, 300});
         },
         "0:ended 1:moved "},
        // The freed id 0 goes to the next finger; a tap between two frames is not lost.
        {[&] {
             // Down and up before one latch are spread over two frames, began here and ended in
             // the next. The new touch is listed last although its id is lower.
             tracker.Down(502, {50, 50});
             tracker.Up(502, {50, 50});
         },
         "1:stationary 0:began "},
        {[&] { tracker.Cancel(501); }, "1:canceled 0:ended "},
        {[&] {
             tracker.Move(999, {1, 1});
         },
         ""},  // an unknown finger is ignored
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].reports();
        tracker.Latch(0.1f);
        EXPECT_EQ(phases(), frames[i].expected) << "frame " << i;
    }
}

// Two moves in a frame count as one, from (0, 0) to (8, 4), not just the last step of (3, 4). The
// time runs from the frame in which the touch began: 0.1 idle plus 0.1 moving is 0.2.
TEST(TouchTrackerTest, DeltasAndTimesAreSinceTheLastChange) {
    TouchTracker tracker;
    tracker.Down(1, {0, 0});
    tracker.Latch(0.1f);
    tracker.Latch(0.1f);
    tracker.Move(1, {5, 0});
    tracker.Move(1, {8, 4});
    tracker.Latch(0.1f);
    const Touch& moved = tracker.touches()[0];
    EXPECT_EQ(moved.deltaPosition, glm::vec2(8, 4));
    EXPECT_NEAR(moved.deltaTime, 0.2f, 1e-5f);
    tracker.CancelAll();
    // A cancel, too, shows only after a latch.
    tracker.Latch(0.1f);
    EXPECT_EQ(tracker.touches()[0].phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace lurno::test
