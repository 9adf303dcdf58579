#include "engine/physics/SphereCollider.h"

namespace lurno {

btCollisionShape* SphereCollider::CreateShape(const glm::vec3&, ColliderState&) const {
    return nullptr;
}

}  // namespace lurno
