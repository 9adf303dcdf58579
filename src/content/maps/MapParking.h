// Finds and prepares the parking site of a terrain map: an area beside the road a little ahead
// of the car's spawn, its land cut down to the road's level (a deck fills whatever lies lower),
// kept clear of trees and rocks; and the zone on the road just ahead of the spawn.
#pragma once

#include <glm/vec2.hpp>

#include "content/maps/MapWorld.h"

namespace lurno {

class MapTerrain;

class MapParking {
public:
    // Half the area's width (x) and length (z), metres; courses keep inside it.
    static constexpr glm::vec2 kHalfSize{14.0f, 24.0f};
    // Metres from the spawn lane to the area's near edge, and from the spawn to the zone.
    static constexpr float kRoadClearance = 12.0f;
    static constexpr float kZoneAhead = 45.0f;

    // The site beside the road at `spawn` (to its right), before the land is levelled.
    static ParkingSite Beside(const MapLayout& spawn);
    // The zone on the road ahead of `spawn`, for maps whose area lies elsewhere.
    static void PlaceZone(ParkingSite& site, const MapLayout& spawn);
    // Cuts the land inside the area (and a margin) down to the area's floor and sets how deep
    // its deck must reach. Call after the roads are carved, before painting.
    static void Level(MapTerrain& land, ParkingSite& site);
    // Whether `point` lies within `margin` metres of the area: scenery stays out.
    static bool Covers(const ParkingSite& site, glm::vec2 point, float margin = 6.0f);
};

}  // namespace lurno
