/*
 * Builds Bullet's fixed constraint from the two frames Joint supplies, which coincide in the
 * captured rest pose and are then held together.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsWorldInternal.h"

namespace lurno {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace lurno
