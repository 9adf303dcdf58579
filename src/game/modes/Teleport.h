// On each portal, beside its trigger volume: the player's car driving into an active portal
// whose linked portal is active too is thrown out of the linked one, and the quest counter
// "QuestUsePortalCount" goes up by one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class PortalSystem;

class Teleport : public Component {
    LURNO_COMPONENT(Teleport)
public:
    // Up once a portal has started.
    static inline bool isCanTeleport = false;

    // Found on "Canvas" when not set.
    Handle<PortalSystem> portalSystem;
    Handle<GameObject> otherPortal;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lurno
