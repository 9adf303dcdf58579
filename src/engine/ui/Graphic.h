// Interface elements that draw something: a colour (straight alpha) and whether they catch
// pointers. The renderer draws them; the logic only needs their state.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace lurno {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Pointer hit tests consider only graphics that are raycast targets.
    bool raycastTarget = true;
};

}  // namespace lurno
