#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace lurno {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    // Keys held in an earlier run (a previous test, a previous session) must not leak in.
    Input::Reset();
    runtime_.AddSystem(*this);
}

InputSystem::~InputSystem() {
    runtime_.RemoveSystem(*this);
    Input::Reset();
}

void InputSystem::BeginFrame() {
    Input::LatchFrame(Time::unscaledDeltaTime());
}

}  // namespace lurno
