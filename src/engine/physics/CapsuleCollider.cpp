#include "engine/physics/CapsuleCollider.h"

namespace lurno {

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3&, ColliderState&) const {
    return nullptr;
}

}  // namespace lurno
