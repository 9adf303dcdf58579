// What the on-foot avatar needs of a motorbike: whether the rider drives it and how fast it
// goes. BikeControl is the motorbike's controller; the avatar sees it through this.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class MotorbikeController : public Component {
public:
    // The rider's inputs reach the bike only while this is set.
    bool activeControl = false;
    // |velocity| x 2.7, not km/h: the bike's own speed unit, which its rules are written in.
    float speed = 0.0f;
};

}  // namespace lurno
