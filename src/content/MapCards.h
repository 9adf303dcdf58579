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
    static constexpr int kTexels = 160;

    // The sprite of the map's picture, painted unless it was already.
    static std::string Picture(std::string_view map);
    // `overview` painted into a new square texture of `texels` a side: the ground, the land
    // rising at the rim, the patches and then the roads, at least two texels wide, smoothed at
    // their edges.
    static TextureRef Paint(const MapOverview& overview, int texels);
};

}  // namespace lurno
