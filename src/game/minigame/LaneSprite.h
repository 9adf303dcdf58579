// The picture of one Duolane object: an image in the play area, made while the object is
// active and kept over it (its size in world units).
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Image;

class LaneSprite : public Component {
    LURNO_COMPONENT(LaneSprite)
public:
    std::string sprite;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 size{1.0f, 1.0f};

    Image* image() const { return image_.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Place();
    Handle<Image> image_;
};

}  // namespace lurno
