// The fun modes in a map: when the map starts it announces the modes the garage switched on and
// switches on their parts, the water surface for surf mode and the portal system for portal
// mode.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class PortalSystem;

class ModeSystem : public Component {
    LURNO_COMPONENT(ModeSystem)
public:
    static constexpr std::string_view kNoModeNote = "Have Fun!";
    static constexpr std::string_view kBothModesNote = "Double Fun!! Surf and Portal!";
    static constexpr std::string_view kPortalNote = "Click on objects to open portal.";
    static constexpr std::string_view kSurfNote = "Let's Surf!";
    static constexpr float kNoModeSeconds = 1.5f;
    static constexpr float kBothModesSeconds = 2.0f;
    static constexpr float kPortalSeconds = 4.0f;
    static constexpr float kSurfSeconds = 2.0f;

    // The map's water surface, inactive until surf mode shows it.
    Handle<GameObject> water;
    // Disabled until portal mode enables it.
    Handle<PortalSystem> portalSystem;

protected:
    void Start() override;
};

}  // namespace lurno
