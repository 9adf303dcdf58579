// Leans a car's visible chassis with the body's turning: pitch with the angular velocity about
// x, roll with the yaw rate, each eased and kept within 3 degrees. Added by the car controller
// to its `chassis` object, which takes the lean factors from the car on creation.
//
// With the settings' chassis joint in use (and a rig template given) the lean comes from that
// rig instead: this component moves the car's colliders under "Colliders", creates the rig at
// the chassis and puts the chassis under it. The physics platform has no joints yet, so the rig
// is not connected to the body. Without a rig template the chassis leans by itself. A chassis
// with no car above it logs and does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Rigidbody;
class CarController;

class Chassis : public Component {
    LURNO_COMPONENT(Chassis)
public:
    float chassisVerticalLean = 4.0f;
    float chassisHorizontalLean = 4.0f;

    float verticalLean() const { return verticalLean_; }
    float horizontalLean() const { return horizontalLean_; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void BuildJointRig();

    Handle<CarController> car_;
    Handle<Rigidbody> body_;
    bool useJoint_ = false;
    float verticalLean_ = 0.0f;
    float horizontalLean_ = 0.0f;
};

}  // namespace lurno
