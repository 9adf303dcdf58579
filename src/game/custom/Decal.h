// One decal on the paint canvas ("brush"): a child of the painter's brush container whose local
// x and y are its canvas point (texture coordinate minus the canvas half size), whose local
// scale and rotation about z size and turn it, and whose local z only keeps it apart in depth.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "game/custom/DecalTemplate.h"

namespace lurno {

class Decal : public Component {
    LURNO_COMPONENT(Decal)
    std::shared_ptr<const DecalTemplate> picture;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    // Higher draws on top.
    int32_t sortingOrder = 0;
    // The folder of its template.
    std::string category;
};

}  // namespace lurno
