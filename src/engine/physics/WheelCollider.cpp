#include "engine/physics/WheelCollider.h"

namespace lurno {

WheelCollider::~WheelCollider() = default;
float WheelCollider::rpm() const {
    return 0.0f;
}
bool WheelCollider::isGrounded() const {
    return false;
}
bool WheelCollider::GetGroundHit(WheelHit&) const {
    return false;
}
void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    position = glm::vec3(0.0f);
    rotation = glm::quat(1, 0, 0, 0);
}
float WheelCollider::sprungMass() const {
    return 0.0f;
}
float WheelCollider::suspensionCompression() const {
    return 0.0f;
}
Rigidbody* WheelCollider::attachedRigidbody() const {
    return nullptr;
}
float WheelCollider::EvaluateFriction(const WheelFrictionCurve&, float) {
    return 0.0f;
}
void WheelCollider::OnEnable() {}
void WheelCollider::OnDisable() {}

}  // namespace lurno
