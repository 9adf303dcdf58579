#include "engine/physics/CameraWallClip.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace lurno {

namespace {

// Enough to step past the avatar and a few of its limbs; a camera never looks through more.
constexpr int kMaxSkips = 8;
constexpr float kSkipMargin = 0.01f;  // m

// The avatar's tag sits on its root while its colliders may sit on its limbs.
bool LookedThrough(const RaycastHit& hit) {
    for (const Transform* at = hit.collider != nullptr ? &hit.collider->transform() : nullptr;
         at != nullptr; at = at->parent()) {
        if (at->gameObject().CompareTag(CameraWallClip::kIgnoredTag)) {
            return true;
        }
    }
    return false;
}

}  // namespace

glm::vec3 CameraWallClip::Resolve(const glm::vec3& pivot, const glm::vec3& wanted,
                                  const Rigidbody* followed, float radius) {
    const glm::vec3 offset = wanted - pivot;
    const float length = glm::length(offset);
    if (length <= 1e-4f) {
        return wanted;
    }
    const glm::vec3 direction = offset / length;
    float travelled = 0.0f;
    for (int i = 0; i <= kMaxSkips; ++i) {
        RaycastHit hit;
        const glm::vec3 from = pivot + direction * travelled;
        if (!Physics::SphereCast(from, radius, direction, hit, length - travelled,
                                 Physics::kAllLayers, QueryTriggerInteraction::Ignore, followed)) {
            return wanted;
        }
        if (!LookedThrough(hit)) {
            return pivot + direction * (travelled + hit.distance);
        }
        // The sweep starts again past the ignored object; a start inside it reports distance 0,
        // so step at least a sphere's width.
        travelled += std::max(hit.distance, 2.0f * radius) + kSkipMargin;
        if (travelled >= length) {
            return wanted;
        }
    }
    return wanted;
}

}  // namespace lurno
