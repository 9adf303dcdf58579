// Packs textures into one, for meshes merged into a single draw: rows of textures, tallest
// first, side by side with no gap. The atlas starts at the given size and doubles (width
// first, then height) until everything fits or the largest size is reached.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Texture2D.h"

namespace lurno {

// A packed texture's place in the atlas, in 0..1 texture coordinates.
struct AtlasRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 1.0f;
    float yMax = 1.0f;
};

struct PackedAtlas {
    TextureRef texture;
    std::vector<AtlasRect> rects;  // one per input, in input order
};

class TextureAtlas {
public:
    static constexpr int kStartSize = 128;
    static constexpr int kLargestSize = 4096;

    // Packs `textures` (none null); each texel is multiplied by the matching `tints` entry
    // (white when `tints` is shorter). Textures that do not fit at the largest size are logged
    // and given the atlas's first texel.
    static PackedAtlas Pack(const std::vector<const Texture2D*>& textures,
                            const std::vector<glm::vec4>& tints, int startSize = kStartSize);
};

}  // namespace lurno
