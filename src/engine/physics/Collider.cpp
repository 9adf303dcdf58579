#include "engine/physics/Collider.h"

namespace lurno {

Collider::~Collider() = default;
Rigidbody* Collider::attachedRigidbody() const {
    return nullptr;
}
Bounds Collider::bounds() const {
    return {};
}
int Collider::layer() const {
    return 0;
}
void Collider::Refresh() {}
void Collider::OnEnable() {}
void Collider::OnDisable() {}

}  // namespace lurno
