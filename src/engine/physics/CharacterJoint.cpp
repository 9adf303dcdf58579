#include "engine/physics/CharacterJoint.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/PhysicsWorldInternal.h"

namespace lurno {

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(
    btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB) const {
    // Bullet twists about the frame's x; its first swing span is about z, the second about y.
    auto joint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    joint->setLimit(glm::radians(swingLimit2), glm::radians(swingLimit1), glm::radians(twistLimit),
                    0.9f, 0.6f, 1.0f);
    return joint;
}

}  // namespace lurno
