// A polyline of constant width facing the camera: race lines, guides, debug rays.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

namespace lurno {

class LineRenderer : public Component, public Registered<LineRenderer> {
    LURNO_COMPONENT(LineRenderer)
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // else the positions are in the object's local space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    MaterialRef material;

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }
};

}  // namespace lurno
