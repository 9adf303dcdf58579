// The scene's pointer dispatcher. One is needed for interface elements to receive touches;
// `current` is the enabled one. Every frame the current one hands this frame's touches (the
// mouse among them) to the PointerRouter: Began presses, Moved drags, Ended releases,
// Canceled lifts without a click.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace lurno {

class EventSystem : public Component {
    LURNO_COMPONENT(EventSystem)
    static EventSystem* current() { return current_; }

    // Feeds this frame's touches from Input to the PointerRouter. Called from Update; tests
    // call it directly after a frame has latched the input.
    static void ProcessTouches();
    // True while that finger is down and went down over an interface element. A touch that
    // began this frame is answered even before the event system has dispatched it, so a
    // component updated earlier in the frame gets the same answer.
    static bool IsPointerOverGameObject(int pointerId);

protected:
    void OnEnable() override {
        enabledSystems_.push_back(this);
        current_ = this;
    }
    void OnDisable() override {
        std::erase(enabledSystems_, this);
        if (current_ == this) {
            current_ = enabledSystems_.empty() ? nullptr : enabledSystems_.back();
        }
    }
    void Update() override {
        if (current_ == this) {
            ProcessTouches();
        }
    }

private:
    static inline EventSystem* current_ = nullptr;
    static inline std::vector<EventSystem*> enabledSystems_;
};

// Turns pointer and key input into events for the EventSystem on the same object.
class PointerInputModule : public Component {
    LURNO_COMPONENT(PointerInputModule)
    // Process input even when the platform reports no pointer device.
    bool forceModuleActive = false;
};

}  // namespace lurno
