// The glowing rim of a portal: it turns about the portal's axis and its glow breathes, so that
// an open portal reads as alive from afar.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class PortalRim : public Component {
    LURNO_COMPONENT(PortalRim)
public:
    glm::vec3 glow{1.0f, 0.2f, 0.1f};  // emission at its brightest
    float turnSpeed = 60.0f;           // degrees per second about local y
    float pulsePeriod = 1.2f;          // s

protected:
    void Update() override;
};

}  // namespace lurno
