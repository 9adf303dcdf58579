// Lights: one directional sun (the first enabled, shadowed when `shadows` is on) and point
// lights (headlights, brake lights, lamps), the nearest few of which light each surface.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Registered.h"

namespace lurno {

class Light : public Component, public Registered<Light> {
    LURNO_COMPONENT(Light)
    enum class Type { Directional, Point };

    Type type = Type::Directional;
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights fade to nothing at this distance, metres
    bool shadows = true;  // directional lights only

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }
};

}  // namespace lurno
