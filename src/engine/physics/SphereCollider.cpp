/*
 * Turns the sphere's radius and centre, under the object's scale, into a Bullet shape and offset
 * in the collider's state.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"

namespace lurno {

void SphereCollider::CreateShape(const glm::vec3& scale, ColliderState& state) const {
    const glm::vec3 magnitude = glm::abs(scale);
    float scaled = radius * std::max({magnitude.x, magnitude.y, magnitude.z});
    // The negated test also sends a NaN radius to the fallback, which a plain comparison with 0
    // would let through.
    if (!(scaled > 0.0f)) {
        Log::Warning("SphereCollider: '{}' has radius {}; using 1 mm", gameObject().name(), scaled);
        scaled = 1e-3f;
    }
    state.shapeOffset = ToBt(center * scale);
    state.shape = std::make_unique<btSphereShape>(scaled);
}

}  // namespace lurno
