// Makes sure a scene can receive pointers: when the scene has no event system, creates an
// "EventSystem" object with one and a pointer input module forced active.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class EventSystemChecker : public Component {
    LURNO_COMPONENT(EventSystemChecker)

protected:
    void Awake() override;
};

}  // namespace lurno
