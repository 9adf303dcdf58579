// Sprites by resource name, for interface images (Image::sprite) and content that names art.
// Content registers its textures when it builds its assets; an unknown name logs once and
// draws as a plain rectangle.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"

namespace lurno {

class SpriteLibrary {
public:
    static void Register(std::string name, TextureRef texture);
    // Null for an empty name; null with one log line per unknown name.
    static const TextureRef& Find(std::string_view name);
};

}  // namespace lurno
