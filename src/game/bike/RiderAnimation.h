// What the on-foot avatar needs of the rider's animation on a motorbike: the bike it rides, the
// points its hands and feet hold, the part that starts a crash and the crash sound, and whether
// the rider has fallen off (rag-doll). BikeAnimation is the rider's animation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioSource;

class RiderAnimation : public Component {
public:
    static inline bool isRagdoll = false;

    Handle<GameObject> myBike;
    Handle<GameObject> player;
    Handle<GameObject> rightHand, leftHand, rightFoot, leftFoot;
    Handle<GameObject> eventPoint;
    Handle<AudioSource> crashSound;
};

}  // namespace lurno
