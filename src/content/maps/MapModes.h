// The parts of a map that the stunt force and the fun modes use: the stunt force the driving
// panel fires ("CarForce"), water driving ("WaterDriving"), the portal system on "Canvas"
// (disabled until portal mode), the two portals "PortalRed" and "PortalBlue" (inactive until
// shot; each with its glowing rim "PortalRim", its view "PortalView" showing what the other
// portal's camera sees, its camera "PortalCamera" looking out of it, and its trigger volume),
// and "ModeSystem", which announces the modes and shows the map's water in surf mode.
#pragma once

#include <string_view>

namespace lurno {

class GameObject;
class Scene;

class MapModes {
public:
    static constexpr std::string_view kPortalRim = "PortalRim";
    static constexpr std::string_view kPortalView = "PortalView";
    static constexpr std::string_view kPortalCamera = "PortalCamera";
    static constexpr float kPortalRadius = 2.6f;  // m, the rim's outer edge
    static constexpr int kViewResolution = 512;   // pixels a side of a portal's picture

    // `canvas` is the map's "Canvas", `driving` the driving interface; `water` the map's water
    // (may be null).
    static void Add(Scene& scene, GameObject& canvas, GameObject& driving, GameObject* water);
};

}  // namespace lurno
