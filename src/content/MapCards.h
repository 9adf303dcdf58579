// The pictures on the map choice's cards: each map's overview (MapOverview) painted into a
// small texture, north up, registered as the sprite "MapCard/<map>". A map is painted once per
// run, the first time a garage asks for its picture; painting all five takes a few milliseconds
// (bench: lurno-bench map-cards).
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"

namespace lurno {

struct MapOverview;

class MapCards {
public:
    static constexpr int kTexels = 128;
    static constexpr float kMinRoadTexels = 4.0f;

    // The sprite of the map's picture, painted unless it was already.
    static std::string Picture(std::string_view map);
    // `overview` painted into a new square texture of `texels` a side: the ground, the land
    // rising at the rim, the patches and then the roads, each at least kMinRoadTexels wide and
    // edged in a pale line a texel wide, so that they read at the size of a card.
    static TextureRef Paint(const MapOverview& overview, int texels);
};

}  // namespace lurno
