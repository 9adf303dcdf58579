#include "engine/physics/MeshCollider.h"

namespace lurno {

btCollisionShape* MeshCollider::CreateShape(const glm::vec3&, ColliderState&) const {
    return nullptr;
}

}  // namespace lurno
namespace lurno {
glm::vec2 MeshCollider::TextureCoordAt(int, const glm::vec3&) const {
    return glm::vec2(0.0f);
}
}  // namespace lurno
