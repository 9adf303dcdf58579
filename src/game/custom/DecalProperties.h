// The record of one decal kept on its list item: what the layout file stores and reads back.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace lurno {

struct DecalRecord {
    // World point on the body where the decal's controller is drawn.
    glm::vec3 lastControlUIPosition{0.0f};
    glm::vec3 scaleVector3{1.0f};
    // Canvas x and y, depth z.
    glm::vec3 positionVector3{0.0f};
    glm::vec3 eulerAnglesVector3{0.0f};  // degrees
    glm::vec4 color{1.0f};
    std::string decalName;
    std::string decalCategory;
    int32_t sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // The icon's size in the list item.
    glm::vec2 imageSizeDelta{0.0f};

    bool operator==(const DecalRecord&) const = default;
};

class DecalProperties : public Component {
    LURNO_COMPONENT(DecalProperties)
    DecalRecord record;
};

}  // namespace lurno
