#include "engine/physics/BoxCollider.h"

namespace lurno {

btCollisionShape* BoxCollider::CreateShape(const glm::vec3&, ColliderState&) const {
    return nullptr;
}

}  // namespace lurno
