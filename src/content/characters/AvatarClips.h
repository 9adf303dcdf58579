// The avatar's procedural animation clips, keyed on the bone paths Avatar::Build makes:
// breathing idle, walk and run cycles (arm swing, leg stride with knee bend, hip bob), the
// tuck of a jump, the seated driver's pose, and getting into and out of a car through the
// driver's door. Built once and shared.
//
// The car clips play with the avatar's root on the car's parts: "Entering Car" starts at the
// door target, facing the car, and glides onto the seat; "Exit Car" starts on the seat, facing
// ahead, and glides out to the door target. Their events call "EnterAnimOptions" at the frames
// the body reaches: hand on the handle, door pulled open and let go, sliding in, reaching for
// the door, door shut, seated; and for the exit: engine off and door pushed open, gliding out,
// door let go, taken again, shut, standing clear.
#pragma once

#include "engine/anim/AnimationClip.h"

namespace lurno {

class AvatarClips {
public:
    static constexpr float kWalkCycle = 1.0f;  // seconds per two steps at walking pace
    static constexpr float kRunCycle = 0.66f;

    static AnimationClipRef Idle();
    static AnimationClipRef Walk();
    static AnimationClipRef Run();
    static AnimationClipRef Jump();
    // A still pose sitting on a car seat, the hips AvatarBones::kSeatedHipsHeight above the feet's
    // pivot: the base the seated driver's IK works from.
    static AnimationClipRef Seated();
    static AnimationClipRef EnteringCar();
    static AnimationClipRef ExitCar();

    static constexpr float kEnteringLength = 3.0f;  // s
    static constexpr float kExitLength = 3.0f;
};

}  // namespace lurno
