// The posture of the avatar driving a car: on every IK pass of his Animator, while
// `seatedInCar`, his feet hold the car's foot goals, his hands the rim goals (position and
// rotation), his eyes follow the look point, his fingers and back take the grip pose, and the
// look point slides across with the steering (local x = steerInput, reached by the factor
// min(1, frame time) a pass). Off the seat, the limbs' weights are 0 and the clips pose him.
//
// The avatar's vehicle code sets `seatedInCar` and binds the car (BindCar reads its parts by
// their VehicleParts names); the component sits beside the Animator.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class CarController;
class GameObject;

class SeatedDriverIK : public Component, public AnimatorIKListener {
    LURNO_COMPONENT(SeatedDriverIK)
public:
    bool seatedInCar = false;
    Handle<GameObject> leftFootGoal, rightFootGoal, leftHandGoal, rightHandGoal;
    Handle<GameObject> lookPos;
    Handle<CarController> car;

    // Binds the goals, the look point and the controller of the car whose root is `car`.
    // False (logged, nothing bound) when a part is missing.
    bool BindCar(GameObject& carRoot);
    // The steering value read on the last seated pass, -1..1.
    float lastSteerInput() const { return lastSteerInput_; }

    void OnAnimatorIK(Animator& animator) override;

private:
    float lastSteerInput_ = 0.0f;
};

}  // namespace lurno
