/*
 * Checks that key and axis reports sent through the static Input calls become visible only when a
 * frame is stepped. Each test queues reports with SetKey or SetAxis, calls Step, then reads the
 * state back through the same static interface. The InputSystem built on the fixture's Runtime is
 * what latches the reports, so it has to exist when they are made and when the frame runs.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace lurno {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    // The log history outlives a single test, so it is emptied here; otherwise Log::Contains could
    // match a message left by an earlier test.
    void SetUp() override { Log::ClearHistory(); }
    void Step() { runtime.Step(kFrame); }

    Runtime runtime;
    // Declared after runtime because it is constructed from it: members are built in order and
    // destroyed in reverse, so the system goes before its runtime.
    std::unique_ptr<InputSystem> input = std::make_unique<InputSystem>(runtime);
};

struct KeyFrame {
    bool held;
    bool down;
    bool up;
};

// Uses EXPECT rather than ASSERT, so one wrong flag still lets the other two be reported, each
// labelled with `when`.
void ExpectKey(std::string_view key, KeyFrame expected, const char* when) {
    EXPECT_EQ(Input::GetKey(key), expected.held) << when;
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << when;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << when;
}

TEST_F(InputTest, ReportsTakeEffectAtTheNextFrameAndEdgesLastOneFrame) {
    Input::SetKey("Space", true);
    ExpectKey("Space", {false, false, false}, "before the frame");
    Step();
    ExpectKey("Space", {true, true, false}, "frame of the press");
    Step();
    ExpectKey("Space", {true, false, false}, "held");
    Input::SetKey("Space", true);
    Step();
    ExpectKey("Space", {true, false, false}, "reported down again while held");
    Input::SetKey("Space", false);
    Step();
    ExpectKey("Space", {false, false, true}, "frame of the release");
    Step();
    ExpectKey("Space", {false, false, false}, "released");
}

TEST_F(InputTest, APressShorterThanAFrameShowsBothEdges) {
    Input::SetKey("k", true);
    // Both reports fall before one Step: the last one decides held (false), yet each still leaves
    // its edge.
    Input::SetKey("k", false);
    Step();
    ExpectKey("k", {false, true, true}, "pressed and released between frames");
    Step();
    ExpectKey("k", {false, false, false}, "the frame after");
}

TEST_F(InputTest, KeyNamesIgnoreCaseAndSpaces) {
    Input::SetKey("Left Shift", true);
    Step();
    EXPECT_TRUE(Input::GetKey("leftshift"));
    EXPECT_TRUE(Input::GetKey("LEFT SHIFT"));
    EXPECT_TRUE(Input::GetKeyDown(" Left  Shift "));
    EXPECT_FALSE(Input::GetKey("Left Control"));
    // Names must match whole once case and spaces are dropped; a prefix or a longer name is
    // another key.
    EXPECT_FALSE(Input::GetKey("Left"));
    EXPECT_FALSE(Input::GetKey("Left Shift2"));
}

TEST_F(InputTest, AxesHoldTheirValueFromTheNextFrameOn) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::SetAxis("Horizontal", -0.5f);
    Input::SetAxis("Mouse X", 3.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 3.0f);  // movements are not clamped
    EXPECT_EQ(Input::GetAxis("mouse x"), 0.0f);  // axis names are exact
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
}

TEST_F(InputTest, BadReportsAreLoggedAndSafe) {
    Input::SetAxis("Vertical", 1.0f);
    // The NaN follows a valid 1.0 in the same frame, and the axis must then read 0, not 1.
    Input::SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
    Input::SetKey("", true);
    Input::SetKey("  ", true);
    Input::SetAxis("", 1.0f);
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey(""));
    EXPECT_TRUE(Log::Contains("axis \"Vertical\""));
    EXPECT_TRUE(Log::Contains("without a key name"));
    EXPECT_TRUE(Log::Contains("without an axis name"));
}

TEST_F(InputTest, ANewSystemStartsWithEverythingUpAndARemovedOneLatchesNothing) {
    Input::SetKey("Space", true);
    Input::SetAxis("Horizontal", 1.0f);
    Step();
    input.reset();
    // Reported while no system exists: it must show neither now nor after the next system's first
    // frame.
    Input::SetKey("Space", true);
    Step();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));

    input = std::make_unique<InputSystem>(runtime);
    Step();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace lurno
