#include "engine/physics/Rigidbody.h"

namespace lurno {

Rigidbody::~Rigidbody() = default;
glm::vec3 Rigidbody::centerOfMass() const {
    return centerOfMass_;
}
void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    customCenterOfMass_ = true;
}
void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
}
glm::vec3 Rigidbody::worldCenterOfMass() const {
    return glm::vec3(0.0f);
}
glm::vec3 Rigidbody::inertiaTensor() const {
    return inertiaTensor_;
}
void Rigidbody::SetInertiaTensor(const glm::vec3& diagonal) {
    inertiaTensor_ = diagonal;
    customInertia_ = true;
}
void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
}
glm::vec3 Rigidbody::velocity() const {
    return pendingVelocity_;
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
    pendingVelocity_ = v;
}
glm::vec3 Rigidbody::angularVelocity() const {
    return pendingAngularVelocity_;
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    pendingAngularVelocity_ = w;
}
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3&) const {
    return pendingVelocity_;
}
glm::vec3 Rigidbody::GetRelativePointVelocity(const glm::vec3&) const {
    return pendingVelocity_;
}
void Rigidbody::AddForce(const glm::vec3&, ForceMode) {}
void Rigidbody::AddRelativeForce(const glm::vec3&, ForceMode) {}
void Rigidbody::AddTorque(const glm::vec3&, ForceMode) {}
void Rigidbody::AddRelativeTorque(const glm::vec3&, ForceMode) {}
void Rigidbody::AddForceAtPosition(const glm::vec3&, const glm::vec3&, ForceMode) {}
void Rigidbody::WakeUp() {}
void Rigidbody::Sleep() {}
bool Rigidbody::IsSleeping() const {
    return false;
}
glm::vec3 Rigidbody::position() const {
    return glm::vec3(0.0f);
}
glm::quat Rigidbody::rotation() const {
    return glm::quat(1, 0, 0, 0);
}
void Rigidbody::MovePosition(const glm::vec3&) {}
void Rigidbody::MoveRotation(const glm::quat&) {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}

}  // namespace lurno
