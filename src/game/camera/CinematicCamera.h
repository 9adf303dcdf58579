// The cinematic view: a rig 10 m ahead of the followed car that turns smoothly to look back at
// its front. The vehicle camera sits on the rig's "Pivot" child (made when missing) and takes
// its field of view from targetFOV. The rig never stays under a parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class CinematicCamera : public Component {
    LURNO_COMPONENT(CinematicCamera)
public:
    static constexpr float kLead = 10.0f;  // m ahead of the car

    // The car looked at; the vehicle camera's car when empty.
    Handle<GameObject> target;
    Handle<GameObject> pivot;
    float targetFOV = 30.0f;  // degrees

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace lurno
