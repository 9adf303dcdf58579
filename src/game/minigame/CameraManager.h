// Where Duolane is seen: the stretch of the game's world (centred on `centre`, `halfHeight`
// units above and below) drawn into the phone's play area `view`. LaneSprite places each
// game object's picture there.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class RectTransform;

class CameraManager : public Component {
    LURNO_COMPONENT(CameraManager)
public:
    Handle<RectTransform> view;
    glm::vec2 centre{0.0f, 0.0f};
    float halfHeight = 10.0f;

    // Canvas units per world unit in the play area.
    float Scale() const;
    // A world point as an anchored position from the play area's middle.
    glm::vec2 ToView(glm::vec3 world) const;
};

}  // namespace lurno
