// A textured quad in the world, facing the object's forward axis (signs, decals on props).
// Its size in metres is `size` times the object's scale.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Registered.h"
#include "engine/render/Texture2D.h"

namespace lurno {

class SpriteRenderer : public Component, public Registered<SpriteRenderer> {
    LURNO_COMPONENT(SpriteRenderer)
    TextureRef sprite;  // null draws a plain rectangle
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f, 1.0f};
    bool billboard = false;  // turn to face the camera

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }
};

}  // namespace lurno
