// What the driving controls ask of the car camera: the next view, and the field-of-view range
// the dashboard wants while boosting. The car camera component implements it on the rig named
// kRigName; the touch panel and the dashboard find it there by name, so neither depends on the
// camera's own class.
#pragma once

#include "game/car/CollisionShakeReceiver.h"

namespace lurno {

class DriverCameraLink {
public:
    // The rig the car's collisions shake, too.
    static constexpr const char* kRigName = CollisionShakeReceiver::kRigName;

    virtual ~DriverCameraLink() = default;
    // Switches to the next camera mode.
    virtual void ChangeCamera() = 0;
    // Degrees; the third-person view zooms between them with speed.
    virtual void SetFovRange(float minimum, float maximum) = 0;
};

}  // namespace lurno
