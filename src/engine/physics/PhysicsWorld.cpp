#include "engine/physics/PhysicsWorld.h"

namespace lurno {

struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(&runtime), previous_(current_), impl_(std::make_unique<Impl>()) {
    runtime.AddSystem(*this);
    current_ = this;
}
PhysicsWorld::~PhysicsWorld() {
    runtime_->RemoveSystem(*this);
    current_ = previous_;
}
PhysicsWorld* PhysicsWorld::Current() {
    return current_;
}
void PhysicsWorld::BeginFrame() {}
void PhysicsWorld::FixedStep(float) {}
void PhysicsWorld::AfterFixedStep() {}
glm::vec3 PhysicsWorld::gravity() const {
    return glm::vec3(0.0f, -9.81f, 0.0f);
}
void PhysicsWorld::SetGravity(const glm::vec3&) {}
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const {
    return false;
}
void PhysicsWorld::SyncTransforms() {}
uint64_t PhysicsWorld::StateHash() const {
    return 0;
}
int PhysicsWorld::bodyCount() const {
    return 0;
}
int PhysicsWorld::colliderCount() const {
    return 0;
}
int PhysicsWorld::wheelCount() const {
    return 0;
}
void PhysicsWorld::Register(Rigidbody&) {}
void PhysicsWorld::Unregister(Rigidbody&) {}
void PhysicsWorld::Register(Collider&) {}
void PhysicsWorld::Unregister(Collider&) {}
void PhysicsWorld::Register(WheelCollider&) {}
void PhysicsWorld::Unregister(WheelCollider&) {}
void PhysicsWorld::Rebuild(Collider&) {}

}  // namespace lurno
