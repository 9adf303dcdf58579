// The avatar's procedural animation clips, keyed on the bone paths Avatar::Build makes:
// breathing idle, walk and run cycles (arm swing, leg stride with knee bend, hip bob), the
// tuck of a jump and the seated driver's pose. Built once and shared.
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
};

}  // namespace lurno
