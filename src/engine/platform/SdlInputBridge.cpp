/*
 * Routes each SDL event through one switch in HandleEvent, converts its units and directions, and
 * hands the result to the static calls of Input. Between events it remembers the window size, a
 * number for each finger that is down, and which controllers are open or have been heard from.
 * Device events open and close controllers, while BeginFrame looks for the accelerometer once
 * SDL's sensor subsystem is up. The window size must be right before pointer or touch events
 * arrive, because both position conversions depend on it.
 */
#include "engine/platform/SdlInputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiScreen.h"

namespace lurno {
namespace {

constexpr float kStandardGravity = 9.80665f;

// The game's order differs from SDL's, which numbers the middle button before the right one. Other
// buttons, such as the side buttons, give -1, and HandleEvent drops them.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Returns false and leaves `out` untouched for a button the game has no name for, such as the
// guide button. The caller must check the result before using `out`.
bool MapButton(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

// SDL sticks grow downwards; the game's +y is up.
void ReportAxis(Uint8 axis, Sint16 raw) {
    // SDL's range is lopsided: -32768 / 32767 is slightly below -1, so the clamp brings it back to
    // exactly -1. Triggers run from 0 to 32767 and so come out as 0 to 1.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Input::SetGamepadAxis(GamepadAxis::LeftX, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Input::SetGamepadAxis(GamepadAxis::LeftY, -value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Input::SetGamepadAxis(GamepadAxis::RightX, value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Input::SetGamepadAxis(GamepadAxis::RightY, -value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            Input::SetGamepadAxis(GamepadAxis::LeftTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Input::SetGamepadAxis(GamepadAxis::RightTrigger, value);
            break;
        default:
            break;
    }
}

}  // namespace

// The bridge owns these handles, so it should be destroyed while SDL's controller and sensor
// subsystems are still running.
SdlInputBridge::~SdlInputBridge() {
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (accelerometer_ != nullptr) {
        SDL_SensorClose(accelerometer_);
    }
}

// Keeps windowSize_ positive and in step with UiScreen. A rejected size changes neither of them,
// so positions keep using the last good size.
void SdlInputBridge::SetWindowSize(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        Log::Error("SdlInputBridge: ignored the window size {} x {}", pixels.x, pixels.y);
        return;
    }
    windowSize_ = pixels;
    UiScreen::SetSize(glm::vec2(pixels));
}

// In a window 720 high, SDL's top row y = 0 becomes 719.5 and its bottom row y = 719 becomes 0.5.
glm::vec2 SdlInputBridge::FromWindow(int x, int y) const {
    // Pixel centres, flipped so that the bottom row is y = 0.5.
    return {static_cast<float>(x) + 0.5f, static_cast<float>(windowSize_.y - y) - 0.5f};
}

// SDL gives touches as fractions of the window measured from the top-left. In a 1280 x 720 window
// (0.25, 0.25) becomes (320, 540).
glm::vec2 SdlInputBridge::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(windowSize_.x), (1.0f - y) * static_cast<float>(windowSize_.y)};
}

// Turns SDL's pair of touch device and finger into one small number for Input. Numbers count up
// from 0 and are not reused after a lift. With `create` false an unknown pair gives -2, which the
// caller treats as a finger to ignore.
long long SdlInputBridge::DeviceFinger(long long touchId, long long fingerId, bool create) {
    const auto key = std::make_pair(touchId, fingerId);
    auto found = fingers_.find(key);
    if (found != fingers_.end()) {
        return found->second;
    }
    if (!create) {
        return -2;
    }
    // Distinct from the mouse's finger; fingers of different touch devices never collide.
    return fingers_[key] = nextFinger_++;
}

void SdlInputBridge::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends further key-down events while a key is held; only the real press
            // and release are passed on. SDL gives an empty name for a key it cannot name, and
            // such a key is skipped.
            if (event.key.repeat == 0) {
                const char* name = SDL_GetKeyName(event.key.keysym.sym);
                if (name != nullptr && name[0] != '\0') {
                    Input::SetKey(name, event.type == SDL_KEYDOWN);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            Input::AddMouseScroll(static_cast<float>(event.wheel.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Motion is relative and SDL's y grows downwards, so y is negated to match the
                // upward y of the positions.
                Input::AddMouseMotion({static_cast<float>(event.motion.xrel),
                                       -static_cast<float>(event.motion.yrel)});
                Input::SetMousePosition(FromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events already report them.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                const int button = MouseButtonIndex(event.button.button);
                if (button >= 0) {
                    // The position goes first, so Input already has the pointer at the place of
                    // the click when the button changes.
                    Input::SetMousePosition(FromWindow(event.button.x, event.button.y));
                    Input::SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
                }
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;  // the mouse's own events already report it
            }
            const glm::vec2 position = FromNormalized(event.tfinger.x, event.tfinger.y);
            const bool down = event.type == SDL_FINGERDOWN;
            // A new press gets a new number even if an earlier press of the same pair is still in
            // the map, so two presses never share one.
            if (down) {
                fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
            }
            const long long finger =
                DeviceFinger(event.tfinger.touchId, event.tfinger.fingerId, down);
            if (finger < 0) {
                break;  // a finger that went down before the bridge existed
            }
            if (down) {
                Input::TouchDown(finger, position);
            } else if (event.type == SDL_FINGERMOTION) {
                Input::TouchMove(finger, position);
            } else {
                Input::TouchUp(finger, position);
                // Forgotten only after TouchUp has used the number. Later motion from this pair is
                // ignored until it goes down again.
                fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Lists the sender once, whether or not OpenController opened it. CloseController
            // needs this list as well as controllers_ to know when the last gamepad has gone.
            if (std::find(seenControllers_.begin(), seenControllers_.end(), event.caxis.which) ==
                seenControllers_.end()) {
                seenControllers_.push_back(event.caxis.which);
            }
            Input::SetGamepadConnected(true);
            ReportAxis(event.caxis.axis, event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (std::find(seenControllers_.begin(), seenControllers_.end(), event.cbutton.which) ==
                seenControllers_.end()) {
                seenControllers_.push_back(event.cbutton.which);
            }
            // Hearing from a gamepad counts as proof that it is connected, even when no
            // device-added event was handled for it.
            Input::SetGamepadConnected(true);
            GamepadButton button{};
            if (MapButton(event.cbutton.button, button)) {
                Input::SetGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        }
        case SDL_SENSORUPDATE: {
            // The readings are in metres per second squared and leave here in units of gravity. A
            // device at rest that reads 9.80665 on y reports -1 on y.
            const float* data = event.sensor.data;
            // SDL reports the push that holds the device up; the game reads gravity's pull.
            Input::SetAcceleration({-data[0] / kStandardGravity, -data[1] / kStandardGravity,
                                    -data[2] / kStandardGravity});
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetWindowSize({event.window.data1, event.window.data2});
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Lifts that happen outside the window never arrive.
                Input::CancelAllTouches();
                // Cleared together with Input's touches, so a finger still resting on the screen
                // stays ignored until its next press instead of moving a touch that was cancelled.
                fingers_.clear();
            }
            break;
        default:
            break;
    }
}

void SdlInputBridge::BeginFrame() {
    // Checked each frame because the sensor subsystem may start after the bridge is made. The flag
    // is set before the search, so a search that finds nothing is not repeated.
    if (!sensorsTried_ && SDL_WasInit(SDL_INIT_SENSOR) != 0) {
        sensorsTried_ = true;
        OpenAccelerometer();
    }
}

// Takes SDL's device index, which is valid for added events only. Everything stored afterwards is
// keyed by the instance id, which stays the same while the device is connected and is what later
// events carry.
void SdlInputBridge::OpenController(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("SdlInputBridge: could not open game controller {}: {}", deviceIndex,
                     SDL_GetError());
        return;
    }
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts repeated opens of the same device. Closing here gives back the extra reference
    // and leaves the handle in controllers_ valid.
    if (controllers_.contains(instance)) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[instance] = controller;
    Input::SetGamepadConnected(true);
    Log::Info("SdlInputBridge: game controller \"{}\" connected",
              SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
}

// Takes an instance id, not a device index. An id that was never opened is harmless: it is still
// removed from seenControllers_. Input is told of a disconnection only when both collections are
// empty, so unplugging one of two gamepads leaves the game connected.
void SdlInputBridge::CloseController(int instanceId) {
    if (auto found = controllers_.find(instanceId); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
    }
    std::erase(seenControllers_, instanceId);
    if (controllers_.empty() && seenControllers_.empty()) {
        Input::SetGamepadConnected(false);
    }
}

// Takes the first accelerometer that opens. One that fails is logged and the search goes on to the
// next, so the closing message also appears when accelerometers exist but none could be opened.
void SdlInputBridge::OpenAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) {
            continue;
        }
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_ != nullptr) {
            Input::SetAccelerometerPresent(true);
            return;
        }
        Log::Warning("SdlInputBridge: could not open the accelerometer: {}", SDL_GetError());
    }
    Log::Info("SdlInputBridge: no accelerometer; tilt follows the steering keys and stick");
}

}  // namespace lurno
