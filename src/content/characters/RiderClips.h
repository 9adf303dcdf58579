// The rider's clips on a motorbike, keyed on the bone paths Avatar::Build makes: getting on
// from the bike's left ("Enter Bike": a hand on the bar, the right leg swung over the seat,
// seated) and off again ("Exit Bike"), and the riding poses of the two riding controllers,
// crouched over the tank of the sport bike or sitting up on the others, with the left foot
// put down when the bike stops.
//
// "Enter Bike" starts at the bike's door target, facing the bike; its events call
// "EnterAnimOptionsBike" with 1 (glide onto the seat) and 2 (seated). "Exit Bike" starts on the
// seat and calls it with 3 (glide off to the side) and 4 (standing clear).
#pragma once

#include "engine/anim/AnimationClip.h"

namespace lurno {

class RiderClips {
public:
    static constexpr float kEnterLength = 1.6f;  // s
    static constexpr float kExitLength = 1.6f;

    static AnimationClipRef EnterBike();
    static AnimationClipRef ExitBike();
    // Riding on the move; `crouched` over a sport bike's tank, else sitting up.
    static AnimationClipRef Riding(bool crouched);
    // Stopped, the left foot down on the ground.
    static AnimationClipRef Stopped(bool crouched);
};

}  // namespace lurno
