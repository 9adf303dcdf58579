// The showcase: a tool scene that puts everything the renderer and the interface can draw into
// one picture, to be looked at by people and checked by the window tests. Five car-sized
// bodies in the paint finishes and a chrome one, a pillar casting its shadow on the ground,
// fog, a particle effect, a trail, a line, a sprite, a point light, a second orthographic view
// in a corner viewport, and a canvas with every kind of interface element. Reached with `lurno --showcase`.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/ui/UiRect.h"

namespace lurno {

class Showcase {
public:
    static constexpr std::string_view kSceneName = "Showcase";
    // The plain red panel, in window pixels of a 1280 x 720 window (origin lower-left).
    static constexpr UiRect kRedPanel{{20.0f, 600.0f}, {200.0f, 100.0f}};

    // Registers the scene under kSceneName and its sprite.
    static void Register();

    // A ground point inside the pillar's shadow, and one in full sun, both in view.
    static glm::vec3 ShadowProbe();
    static glm::vec3 LitProbe();
};

}  // namespace lurno
