// SDL events turned into Input reports, from plain SDL_Event values (no window, no SDL_Init).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/CoreFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlInputBridge.h"
#include "engine/ui/UiScreen.h"

namespace lurno::test {
namespace {

// Positions are given the way SDL reports fingers: fractions 0..1 of the window, with y down from
// the top. The device id separates real touches from those SDL makes out of the mouse, which carry
// SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Here x and y are window pixels from the top left, unlike the fractions of a finger event. A
// `which` of SDL_TOUCH_MOUSEID marks a click that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// A held key arrives as further SDL_KEYDOWN events with a non-zero `repeat`; zero stands for a
// first press or a release.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Axis() and Button() share the controller id 3, and the removal event in the gamepad test must
// carry the same id to mean this controller.
SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 3;
    event.cbutton.button = button;
    return event;
}

// Events travel from the bridge through one runtime step to the static Input queries: a test calls
// Send() as often as it needs, then Frame(), and then reads Input.
class SdlInputBridgeTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
    }
    // `input` was built on the runtime that CoreTest::SetUp() made, so it goes before the base
    // class tears down. UiScreen holds its size in static state; without the reset the size set by
    // the resize test would carry over into later tests.
    void TearDown() override {
        input.reset();
        CoreTest::TearDown();
        UiScreen::Reset();
    }
    void Send(const SDL_Event& event) { bridge.HandleEvent(event); }
    void Frame() {
        bridge.BeginFrame();
        StepFrames(1, 0.1f);
    }
    TouchPhase PhaseOf(size_t index) const { return Input::touches().at(index).phase; }

    SdlInputBridge bridge;
    std::unique_ptr<InputSystem> input;
};

TEST_F(SdlInputBridgeTest, FingerEventsBecomeTouchesWithPhasesInWindowPixels) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // In a window of 1280 x 720, x is 0.25 * 1280 = 320 and y is (1 - 0.25) * 720 = 540.
    EXPECT_EQ(Input::touches()[0].position, glm::vec2(320, 540));  // y up from the bottom
    Send(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    // The finger went (0.5 - 0.25) * 1280 = 320 pixels to the right, with y unchanged.
    EXPECT_EQ(Input::touches()[0].deltaPosition, glm::vec2(320, 0));
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    // SDL's own id 78 is not passed on; the second finger down is reported with the small id 1.
    EXPECT_EQ(Input::touches()[1].fingerId, 1);
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
    // An ended touch is reported for one frame. In the next it is gone, and finger 78 moves up to
    // index 0.
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // Focus lost: the lift will never come.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
}

TEST_F(SdlInputBridgeTest, TheMouseIsOneFingerAndTouchEchoesAreDropped) {
    Send(MouseMotion(100, 700, 4, -2));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 700));
    // SDL repeats touches as mouse events and the mouse as touches; neither counts twice.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The point is the centre of the pixel: x is 100 + 0.5 and y is 720 - 700 - 0.5 = 19.5. It
    // also proves which press was kept, since the echoes were sent at other places.
    EXPECT_EQ(Input::touches()[0].position, glm::vec2(100.5f, 19.5f));
    // Four pixels of motion give 0.4. SDL counts y downwards, so its -2 comes out as +0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.2f);  // up is positive
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 700));
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputBridgeTest, KeysArriveByNameAndRepeatsAreNotNewPresses) {
    Send(Key(SDL_KEYDOWN, SDLK_LEFT));
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("left"));
    EXPECT_TRUE(Input::GetKey("Left Shift"));
    // The key is already held, so a repeat keeps GetKey() true but must not raise GetKeyDown() a
    // second time.
    Send(Key(SDL_KEYDOWN, SDLK_LEFT, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("left"));
    EXPECT_TRUE(Input::GetKey("left"));
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);
    Send(Key(SDL_KEYUP, SDLK_LEFT));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("left"));
}

TEST_F(SdlInputBridgeTest, ControllerSticksTriggersAndButtonsMapToTheGamepad) {
    struct Row {
        Uint8 axis;
        Sint16 value;
        GamepadAxis mapped;
        float expected;
    };
    const std::vector<Row> rows = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, GamepadAxis::LeftY, 1.0f},  // pushed up
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, GamepadAxis::RightY, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, GamepadAxis::LeftX, 0.0f},  // dead zone
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, GamepadAxis::RightTrigger, 0.5f},
    };
    // The 3000 row is about 0.09 of full travel and falls in the dead zone. 16384 / 32767 is
    // slightly more than 0.5, within the tolerance of 1e-3. SDL's stick y grows downwards, so the
    // two y rows change sign.
    for (const Row& row : rows) {
        Send(Axis(row.axis, row.value));
        Frame();
        EXPECT_NEAR(Input::GetGamepadAxis(row.mapped), row.expected, 1e-3f)
            << static_cast<int>(row.axis) << " " << row.value;
    }
    // No device-added event was sent: the axis events alone make the gamepad count as connected.
    EXPECT_TRUE(Input::gamepadConnected());
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Send(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetKeyDown("joystick button 0"));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    // Button A is still down and the left stick still pushed up at this point, and no release
    // follows. The removal itself has to let go of both.
    Send(removed);
    Frame();
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_FALSE(Input::GetKey("joystick button 0"));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
}

TEST_F(SdlInputBridgeTest, AccelerometerReadingsBecomeTiltInG) {
    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    sensor.sensor.data[0] = 0.0f;
    sensor.sensor.data[1] = 0.0f;
    sensor.sensor.data[2] = 9.80665f;  // lying face up
    Send(sensor);
    Frame();
    EXPECT_TRUE(Input::accelerometerPresent());
    // A device at rest measures 9.80665 m/s² away from the ground. Divided by that figure and with
    // the sign turned, it reads -1 g on z.
    EXPECT_NEAR(Input::acceleration().z, -1.0f, 1e-5f);
}

TEST_F(SdlInputBridgeTest, ResizesReachTheInterfaceAndRescaleFingers) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1920;
    resized.window.data2 = 1080;
    Send(resized);
    // Checked before any Frame(): the new size is passed on while the event is handled, not at the
    // next step.
    EXPECT_EQ(UiScreen::Size(), glm::vec2(1920, 1080));
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.0f));
    Frame();
    // The finger is scaled by the new size: 0.5 * 1920 = 960, and the top edge is (1 - 0) * 1080 =
    // 1080.
    EXPECT_EQ(Input::touches().at(0).position, glm::vec2(960, 1080));
    // A size with a zero side is ignored and the last usable one stays, so finger fractions still
    // scale to real pixels.
    bridge.SetWindowSize({0, 600});
    EXPECT_EQ(bridge.windowSize(), glm::ivec2(1920, 1080));
}

}  // namespace
}  // namespace lurno::test
