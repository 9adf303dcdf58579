// The decal painter's pictures, drawn in code: geometric shapes, racing stripes, curves,
// patterns, the digits and the letters in a bold face, a dozen made-up flags and clip-art.
// Each decal is a template at "TexturePainter/DecalPrefabs/" + category + "/" + name, drawn at
// 512 pixels on its long side the first time it is placed (crisp on a 1024 canvas up to the
// largest scale), and an icon of the same name in the sprite library for the interface.
//
// Names are the category's stem (the category without its last letter) and a number, so that
// the purchase panel finds the first five as stem + 1 to 5. Flags ("FLAG...") and clip-art
// ("CLIPART...") keep their own colours; everything else is white, to be tinted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"

namespace lurno {

struct DecalArtEntry {
    std::string category;
    std::string name;
};

class DecalArt {
public:
    // Pixels on the long side.
    static constexpr int kSpriteSide = 512;
    static constexpr int kIconSide = 96;

    // Every decal, category by category in the painter's order.
    static const std::vector<DecalArtEntry>& Catalogue();
    // The names of one category, in order.
    static std::vector<std::string> NamesOf(std::string_view category);
    // Registers every template and icon; cheap after the first call in a run.
    static void Register();
    // The picture of a decal with `side` pixels on its long side; null for an unknown decal.
    static TextureRef Draw(std::string_view category, std::string_view name, int side);
};

}  // namespace lurno
