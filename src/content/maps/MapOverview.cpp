/*
 * Gathers the data for a map's overview picture. Of picks the overview by map name, and AddRoad
 * turns a RoadPath into a line to draw.
 */
#include "content/maps/MapOverview.h"

#include <algorithm>

#include "content/maps/CityMap.h"
#include "content/maps/DesertMap.h"
#include "content/maps/ForestMap.h"
#include "content/maps/MapWorld.h"
#include "content/maps/RoadPath.h"
#include "content/maps/SnowyMountainsMap.h"
#include "engine/core/Log.h"

namespace lurno {

void MapOverview::AddRoad(const RoadPath& road, glm::vec4 colour, float width, bool edged) {
    Road drawn{road.centre(), width > 0.0f ? width : road.width(), colour, edged};
    // A loop's last segment runs back to its first sample.
    if (!drawn.centre.empty() && road.segmentCount() == drawn.centre.size()) {
        drawn.centre.push_back(drawn.centre.front());
    }
    roads.push_back(std::move(drawn));
}

MapOverview MapOverview::Of(std::string_view mapName) {
    if (mapName == "Desert") {
        return DesertMap::DunesOverview();
    }
    if (mapName == "Desert2") {
        return DesertMap::CanyonOverview();
    }
    if (mapName == "Forest") {
        return ForestMap::Overview();
    }
    if (mapName == "SnowyMountains") {
        return SnowyMountainsMap::Overview();
    }
    // City and unknown names both end up here, and only a name outside kMaps is logged. A map
    // added to kMaps without a branch above would show City silently.
    if (std::find(MapWorld::kMaps.begin(), MapWorld::kMaps.end(), mapName) ==
        MapWorld::kMaps.end()) {
        Log::Error("MapOverview: no map named \"{}\"; showing City", mapName);
    }
    return CityMap::Overview();
}

}  // namespace lurno
