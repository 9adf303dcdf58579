// A ribbon left behind a moving object (tyre marks in the air, light streaks): it records the
// object's position as it moves and fades each point out over `time` seconds. The point ring is
// sized once, so a running trail allocates nothing per frame.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

namespace lurno {

struct TrailPoint {
    glm::vec3 position{0.0f};
    float born = 0.0f;  // game time, seconds
};

class TrailRenderer : public Component, public Registered<TrailRenderer> {
    LURNO_COMPONENT(TrailRenderer)
    float time = 1.0f;  // seconds a point lives
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;  // metres the object moves before a new point
    bool emitting = true;
    int maxPoints = 128;
    MaterialRef material;

    // Oldest first.
    const std::vector<TrailPoint>& points() const { return points_; }
    void Clear() { points_.clear(); }
    // Records the current position (when far enough from the last) and drops expired points.
    void Record(float now);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }
    void LateUpdate() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace lurno
