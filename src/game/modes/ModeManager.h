// The game modes that change what a map places: surf mode and portal mode (both without the
// motorbike by the player's car). Class-wide, raised by the modes themselves; Reset puts both
// down when a map loads.
#pragma once

namespace lurno {

struct ModeManager {
    static inline bool surfMode = false;
    static inline bool portalMode = false;

    static void Reset() {
        surfMode = false;
        portalMode = false;
    }
};

}  // namespace lurno
