// The two fun modes, switched in the garage's map list before a map is opened: surf mode (the
// map's water comes on and the car floats and drives on it) and portal mode (taps on the map
// open two linked portals). The flags are class-wide: the map the garage opens reads them, and
// while either is on it offers no parking, races or tournaments, places no motorbike, and (in
// portal mode) jumps score no drift points. The toggles' own menu clears both when it is made.
//
// ActivePassiveModes is bound to the toggle buttons, named kPortalButton and kSurfButton; each
// button's child 0 holds its status text ("Active" in green, "Passive" in red). Switching a
// mode on plays its click sound; switching it off plays none.
#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace lurno {

class GameObject;

class ModeManager : public Component {
    LURNO_COMPONENT(ModeManager)
public:
    static constexpr std::string_view kPortalButton = "Portal";
    static constexpr std::string_view kSurfButton = "Surf";
    static constexpr std::string_view kPortalSound = "PortalClick";
    static constexpr std::string_view kSurfSound = "SurfClick";
    static constexpr std::string_view kActive = "Active";
    static constexpr std::string_view kPassive = "Passive";
    static constexpr glm::vec4 kActiveColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kPassiveColor{1.0f, 0.0f, 0.0f, 1.0f};

    static inline bool surfMode = false;
    static inline bool portalMode = false;

    static void Reset() {
        surfMode = false;
        portalMode = false;
    }
    // Either mode: the map's missions and the motorbike stay away.
    static bool AnyMode() { return surfMode || portalMode; }

    // A button of another name logs and changes nothing.
    void ActivePassiveModes(GameObject& button);

protected:
    void Awake() override;
};

}  // namespace lurno
