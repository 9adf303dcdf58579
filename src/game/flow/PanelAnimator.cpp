/*
 * SetBool only records the wish; the next Update turns it into a state name and shows or hides the
 * body.
 */
#include "game/flow/PanelAnimator.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lurno {

void PanelAnimator::SetBool(std::string_view name, bool value) {
    LURNO_FAIL_IF(name != "isOpenClose", "PanelAnimator: \"{}\" has no flag \"{}\"",
                  gameObject().name(), name);
    isOpenClose_ = value;
    flagSet_ = true;
}

bool PanelAnimator::GetBool(std::string_view name) const {
    return name == "isOpenClose" && isOpenClose_;
}

void PanelAnimator::Update() {
    if (!flagSet_) {
        return;
    }
    const std::string& wanted = isOpenClose_ ? openState : closedState;
    // Only a change of name touches the body, so the two state names must differ for it to switch.
    if (state_ != wanted) {
        state_ = wanted;
        if (body) {
            body->SetActive(isOpenClose_);
        }
    }
}

}  // namespace lurno
