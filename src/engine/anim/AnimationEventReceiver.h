// What a component implements to hear the events of the clips its object's Animator plays
// (AnimationClip::AddEvent). The Animator calls every receiver on its own object, in component
// order, after it has posed the bones for the frame; a receiver may change the Animator
// (play a state, load a controller), and the events left of that frame are then dropped.
#pragma once

namespace lurno {

struct AnimationEvent;

class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace lurno
