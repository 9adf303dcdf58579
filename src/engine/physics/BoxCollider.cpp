/*
 * Builds the Bullet box from the collider's size and the object's scale, and leaves it with its
 * offset in the ColliderState.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"

namespace lurno {

void BoxCollider::CreateShape(const glm::vec3& scale, ColliderState& state) const {
    glm::vec3 extent = glm::abs(size * scale);
    if (extent.x <= 0.0f || extent.y <= 0.0f || extent.z <= 0.0f) {
        Log::Warning("BoxCollider: '{}' has size ({}, {}, {}); each axis at least 1 mm",
                     gameObject().name(), extent.x, extent.y, extent.z);
        // Raises just the flat axes: (2, 0, 1) becomes (2, 0.001, 1).
        extent = glm::max(extent, glm::vec3(1e-3f));
    }
    // Keeps the scale's sign, unlike the extent, so mirroring the object mirrors the offset.
    state.shapeOffset = ToBt(center * scale);
    // Bullet takes half extents.
    auto shape = std::make_unique<btBoxShape>(ToBt(extent * 0.5f));
    // The default 4 cm margin would round the corners of small boxes away.
    shape->setMargin(std::min(0.04f, 0.1f * std::min({extent.x, extent.y, extent.z})));
    state.shape = std::move(shape);
}

}  // namespace lurno
