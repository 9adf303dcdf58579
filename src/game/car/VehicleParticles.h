// A particle effect a vehicle switches on and off: contact sparkles and the wheels' ground
// dust and smoke. It holds the state the vehicle sets; the effects renderer reads it and draws
// the particles. A template carrying one is cloned per use.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class VehicleParticles : public Component {
    LURNO_COMPONENT(VehicleParticles)
public:
    bool emissionEnabled = false;

    // Starts a burst (sparkles) or a continuous emission; it plays until Stop.
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace lurno
