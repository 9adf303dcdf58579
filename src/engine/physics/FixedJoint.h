// Welds the connected body to this one in the pose they had when the joint first acted.
#pragma once

#include "engine/physics/Joint.h"

namespace lurno {

class FixedJoint : public Joint {
    LURNO_COMPONENT(FixedJoint)

private:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

}  // namespace lurno
