// Class-wide water state of the player's car: while it floats, the wheels lay no skid marks
// and turn their models like paddles. The water-driving component sets it; a scene load puts it
// down.
#pragma once

namespace lurno {

struct WaterDriving {
    static inline bool isCarInWater = false;
};

}  // namespace lurno
