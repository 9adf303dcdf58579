// Attaches a particle object (the map's weather, for one) to the player's car when the scene
// starts, at a fixed offset above and ahead of it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class StartOptions : public Component {
    LURNO_COMPONENT(StartOptions)
    Handle<GameObject> particle;
    glm::vec3 offset{0.0f, 16.0f, 7.5f};

protected:
    void Start() override;
};

}  // namespace lurno
