// A two-state slide animation for a panel that opens and closes: the flag "isOpenClose" asks
// for the open or the closed state, and the state follows on the next frame, as an animator's
// transition would. Until the flag is first set the panel is in neither state. The state
// names are scene settings; the open state shows the panel's `body`, the closed one hides it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class PanelAnimator : public Component {
    LURNO_COMPONENT(PanelAnimator)
public:
    std::string openState;
    std::string closedState;
    Handle<GameObject> body;

    // Only "isOpenClose" is known; other names log and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // The current state's name; empty before the flag was first set.
    const std::string& currentState() const { return state_; }
    bool IsInState(std::string_view name) const { return !state_.empty() && state_ == name; }

protected:
    void Update() override;

private:
    bool isOpenClose_ = false;
    bool flagSet_ = false;
    std::string state_;
};

}  // namespace lurno
