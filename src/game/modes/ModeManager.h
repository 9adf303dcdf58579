// The game modes that change what a map places: surf mode and portal mode (both without the
// motorbike by the player's car). Class-wide: switched in the garage and read by the map it
// opens, so a scene load keeps them; Reset puts both down (the toggles' menu, when it is made).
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
