// What the on-foot avatar needs of a motorbike: whether the rider drives it and how fast it
// goes. The motorbike's own controller takes this place once motorbikes are ridden; until then
// a bike carries no controller and the avatar leaves it alone.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class MotorbikeController : public Component {
public:
    // The rider's inputs reach the bike only while this is set.
    bool activeControl = false;

    // km/h.
    virtual float speed() const = 0;
};

}  // namespace lurno
