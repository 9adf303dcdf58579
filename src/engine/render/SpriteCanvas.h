// Draws flat sprites into a texture on the CPU: the paint canvas of a car body, which is the
// body material's main texture while it is painted and is baked to a file as it stands. The
// same pixels come out with or without a GPU, so a headless run bakes what a window shows.
//
// Canvas points are texture coordinates: (0, 0) is the lower-left corner of the target and
// (1, 1) the upper-right one.
#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture2D.h"

namespace lurno {

struct CanvasSprite {
    // Null draws a plain rectangle of `color`.
    const Texture2D* sprite = nullptr;
    glm::vec2 centre{0.5f};
    // Width and height in canvas units; a side of zero or less draws nothing.
    glm::vec2 size{0.1f};
    // Counter-clockwise, degrees.
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    // Multiplies the sprite's colour; straight alpha.
    glm::vec4 color{1.0f};
};

class SpriteCanvas {
public:
    // Fills `target` with the opaque `background` and draws `sprites` over it in order (later
    // ones on top), blended by their alpha, sampled bilinearly. Leaves the target opaque; does
    // not call Apply().
    static void Draw(Texture2D& target, glm::vec4 background,
                     std::span<const CanvasSprite> sprites);
    // The sprite's alpha (tint included) at a canvas point; 0 outside it.
    static float AlphaAt(const CanvasSprite& sprite, glm::vec2 point);
};

}  // namespace lurno
