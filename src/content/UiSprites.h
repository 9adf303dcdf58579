// The interface's own art, drawn in code: rounded panels made to the exact size they are shown
// at (the renderer stretches sprites, so one rounded sprite for every size would smear its
// corners), and the icons the scenes name: "LoadingCircle" (a ring), "Star", "Arrow" (pointing
// down), "NotificationBell" and "Disc" (round badges) and "Backdrop" (a dark vertical
// gradient). Nothing here can fail: sizes are clamped to at least one texel.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace lurno {

class UiSprites {
public:
    // Registers the named icons with the SpriteLibrary. Safe to call more than once.
    static void Register();
    // The name of a white rounded rectangle of `size` canvas units with corners of `radius`,
    // registered the first time it is asked for.
    static std::string Rounded(glm::vec2 size, float radius);
};

}  // namespace lurno
