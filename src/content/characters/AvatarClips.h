// The avatar's procedural animation clips, keyed on the bone paths Avatar::Build makes:
// breathing idle, walk and run cycles (arm swing, leg stride with knee bend, hip bob) and the
// tuck of a jump. Built once and shared.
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
};

}  // namespace lurno
