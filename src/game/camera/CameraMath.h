// Angle and smoothing helpers the vehicle camera rigs share. Angles in degrees; yaw turns +z
// towards +x, positive pitch looks down.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/MathUtils.h"
#include "engine/core/Transform.h"

namespace lurno::camera_math {

// Blends with `t` held to [0, 1], so a long frame never overshoots; the scalar form beside the
// vector one, so that both read alike in the rigs.
inline float Lerp(float a, float b, float t) {
    return math::Lerp(a, b, t);
}
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Heading of a direction about +y; 0 for a vertical or zero direction.
inline float Yaw(const glm::vec3& direction) {
    if (direction.x == 0.0f && direction.z == 0.0f) {
        return 0.0f;
    }
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Angle between two directions, 0..180; 0 when either is zero.
inline float Angle(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 1e-9f) {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// The rotation whose forward is `direction`, with no roll; identity for a zero direction.
inline glm::quat LookRotation(const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (length <= 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 d = direction / length;
    const float pitch = glm::degrees(-std::asin(std::clamp(d.y, -1.0f, 1.0f)));
    return Transform::Euler(glm::vec3(pitch, Yaw(d), 0.0f));
}

inline bool IsPartOf(const Transform* object, const Transform& root) {
    for (const Transform* at = object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace lurno::camera_math
