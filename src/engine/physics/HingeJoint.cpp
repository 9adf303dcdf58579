/*
 * Builds a Bullet hinge from the frames Joint supplies and reads its angle back, converting
 * between the degrees of the fields and Bullet's radians.
 */
#include "engine/physics/HingeJoint.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/PhysicsWorldInternal.h"

namespace lurno {

namespace {

// Bullet's hinge turns about its frame's z: the joint's x axis is carried onto it.
const btTransform kAxisToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));

}  // namespace

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    // Both frames get the same turn on their local side, so they still coincide at rest and the
    // angle still counts from zero there.
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * kAxisToZ, frameB * kAxisToZ);
    if (useLimits) {
        hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle), 0.9f, 0.6f, 1.0f);
    }
    return hinge;
}

float HingeJoint::angle() const {
    const JointState* joint = state();
    if (joint == nullptr || !joint->constraint) {
        return 0.0f;
    }
    // The constraint came from CreateConstraint above, which makes the cast valid.
    auto& hinge = static_cast<btHingeConstraint&>(*joint->constraint);
    return glm::degrees(hinge.getHingeAngle());
}

}  // namespace lurno
