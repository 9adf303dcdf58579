/*
 * Enters and leaves the physics world as the component is switched on and off, and answers queries
 * from the state the world keeps for it. A null state means the collider is in no world, so the
 * code that uses the state tests it first. While the state is pending, shape and body are not
 * settled yet, so attachedRigidbody and bounds make the world synchronise before they read them.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

Collider::~Collider() {
    // The world may be gone before the collider is; then there is nothing to leave.
    if (state() != nullptr && PhysicsWorld::Impl::Current() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld::Impl* world = PhysicsWorld::Impl::Current()) {
        world->Register(*this);
    } else {
        Log::Warning("{}: '{}' enabled with no physics world; not simulated", TypeName(),
                     gameObject().name());
    }
}

void Collider::OnDisable() {
    if (state() != nullptr) {
        PhysicsWorld::Impl::Current()->Unregister(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    const ColliderState* collider = state();
    if (collider == nullptr) {
        return nullptr;
    }
    if (collider->pending && PhysicsWorld::Impl::Current() != nullptr) {
        PhysicsWorld::Impl::Current()->SyncForQuery();
    }
    return collider->body != nullptr ? collider->body->body : nullptr;
}

Bounds Collider::bounds() const {
    const ColliderState* collider = state();
    if (collider != nullptr && collider->pending && PhysicsWorld::Impl::Current() != nullptr) {
        PhysicsWorld::Impl::Current()->SyncForQuery();
    }
    if (collider == nullptr || !collider->shape) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    btTransform pose;
    if (collider->object) {
        pose = collider->object->getWorldTransform();
    } else if (collider->body != nullptr && collider->body->rigid) {
        const BodyState& body = *collider->body;
        // Bullet's body pose is that of the centre of mass, so -comLocal steps back to the
        // object's origin before inBody is applied. Unrotated, with comLocal (0, 1, 0) and inBody
        // at (0, 3, 0), the collider sits 2 above the centre of mass.
        pose = body.rigid->getWorldTransform() *
               btTransform(btQuaternion::getIdentity(), -body.comLocal) * collider->inBody;
    } else {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    btVector3 min;
    btVector3 max;
    collider->shape->getAabb(pose, min, max);
    // Centre and half size: a box from 2 to 6 on an axis gives 4 and 2.
    return Bounds{ToGlm((min + max) * 0.5f), ToGlm((max - min) * 0.5f)};
}

int Collider::layer() const {
    return gameObject().layer();
}

void Collider::Refresh() {
    if (state() != nullptr) {
        PhysicsWorld::Impl::Current()->Rebuild(*this);
    }
}

}  // namespace lurno
