// The scene's pointer dispatcher. One is needed for interface elements to receive pointers;
// `current` is the enabled one.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace lurno {

class EventSystem : public Component {
    LURNO_COMPONENT(EventSystem)
    static EventSystem* current() { return current_; }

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
