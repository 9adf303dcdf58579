// The hood view's mount on a car ("HoodCamera"): the vehicle camera sits on it in the hood view.
// A mount may carry a small rigid body of its own; FixShake lets that body settle for one
// physics step without interpolation so the view does not jump when the camera arrives.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class HoodCamera : public Component {
    LURNO_COMPONENT(HoodCamera)
public:
    // Interpolation off for the next physics step, back on after the one after. Nothing
    // happens without a rigid body on the mount.
    void FixShake();

protected:
    void Awake() override { FixShake(); }

private:
    Sequence FixShakeSteps();
};

}  // namespace lurno
