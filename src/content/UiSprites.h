// The interface's own art, drawn in code: rounded panels made to the exact size they are shown
// at (the renderer stretches sprites, so one rounded sprite for every size would smear its
// corners), and the icons the scenes name: "LoadingCircle" (a ring), "Star", "Arrow" (pointing
// down), "NotificationBell" and "Disc" (round badges) and "Backdrop" (a dark vertical
// gradient). Nothing here can fail: sizes are clamped to at least one texel.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Texture2D.h"

namespace lurno {

class UiSprites {
public:
    // Registers the named icons with the SpriteLibrary. Safe to call more than once.
    static void Register();
    // The name of a white rounded rectangle of `size` canvas units with corners of `radius`,
    // registered the first time it is asked for.
    static std::string Rounded(glm::vec2 size, float radius);
    // A white mask of `size` x `size` texels: opaque where `inside` holds for a point of the
    // unit square (0, 0 lower left), with smoothed edges.
    static TextureRef Mask(int size, const std::function<bool(glm::vec2)>& inside);
};

}  // namespace lurno
