// A hinge: the connected body turns about `axis` through `anchor` and nothing else. With
// `useLimits` the turn stays between `minAngle` and `maxAngle` (degrees, counted from the
// joint's rest, positive by the right-hand rule about `axis`), as a knee or an elbow does.
#pragma once

#include "engine/physics/Joint.h"

namespace lurno {

class HingeJoint : public Joint {
    LURNO_COMPONENT(HingeJoint)
public:
    bool useLimits = false;
    float minAngle = -45.0f;  // degrees
    float maxAngle = 45.0f;

    // The turn from the rest, degrees; 0 when the joint is not acting.
    float angle() const;

private:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

}  // namespace lurno
