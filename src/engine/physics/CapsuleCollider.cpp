/*
 * Turns radius, end-to-end height and axis into a Bullet capsule scaled with the object.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"

namespace lurno {

void CapsuleCollider::CreateShape(const glm::vec3& scale, ColliderState& state) const {
    int axis = direction;
    if (axis < XAxis || axis > ZAxis) {
        Log::Warning("CapsuleCollider: '{}' has direction {}; using the y axis",
                     gameObject().name(), direction);
        axis = YAxis;
    }
    const glm::vec3 magnitude = glm::abs(scale);
    const float along = magnitude[axis];
    // Bullet's capsule has a round cross-section, so the larger of the two cross scales applies to
    // the radius.
    const float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
    float scaledRadius = radius * across;
    // Negated so that a NaN radius is caught too.
    if (!(scaledRadius > 0.0f)) {
        Log::Warning("CapsuleCollider: '{}' has radius {}; using 1 mm", gameObject().name(),
                     scaledRadius);
        scaledRadius = 1e-3f;
    }
    // Bullet's height leaves out the caps. With scale (2, 3, 4), radius 0.5 and height 2 along y,
    // the radius becomes 2 and the cylinder 6 - 4 = 2; at 0 a sphere remains.
    const float cylinder = std::max(height * along - 2.0f * scaledRadius, 0.0f);
    state.shapeOffset = ToBt(center * scale);
    switch (axis) {
        case XAxis:
            state.shape = std::make_unique<btCapsuleShapeX>(scaledRadius, cylinder);
            break;
        case ZAxis:
            state.shape = std::make_unique<btCapsuleShapeZ>(scaledRadius, cylinder);
            break;
        default:
            state.shape = std::make_unique<btCapsuleShape>(scaledRadius, cylinder);
            break;
    }
}

}  // namespace lurno
