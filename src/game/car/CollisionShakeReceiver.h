// The vehicle camera as a car's collisions see it: the car it follows and the shake a
// collision of that car starts. The camera rig, the scene object named kRigName, carries a
// component deriving from this.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class Transform;
struct Collision;

class CollisionShakeReceiver : public Component {
public:
    static constexpr const char* kRigName = "VexoCamera";

    // The followed vehicle's root transform, or nullptr when following none.
    virtual Transform* PlayerCar() const = 0;
    virtual void Collision(const struct Collision& collision) = 0;
};

}  // namespace lurno
