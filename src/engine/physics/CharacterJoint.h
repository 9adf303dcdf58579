// A ball joint with a cone and a twist limit, for shoulders, hips, the spine and the neck: the
// connected body's `axis` swings within `swingLimit1` degrees about `secondaryAxis` and
// `swingLimit2` degrees about the third axis (axis x secondaryAxis), and twists about `axis`
// within `twistLimit` degrees either way, all from the joint's rest.
#pragma once

#include "engine/physics/Joint.h"

namespace lurno {

class CharacterJoint : public Joint {
    LURNO_COMPONENT(CharacterJoint)
public:
    float swingLimit1 = 45.0f;  // degrees
    float swingLimit2 = 45.0f;
    float twistLimit = 20.0f;

private:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

}  // namespace lurno
