/*
 * Places a parking area next to the spawn, fits the land to it and tells which points it covers.
 * Beside fixes the area's origin and yaw and, through PlaceZone, the zone on the road. Level reads
 * that origin and yaw, so it comes afterwards, and fills in the deck's depth. Covers serves both
 * Level and callers that keep scenery away.
 */
#include "content/maps/MapParking.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/maps/MapTerrain.h"

namespace lurno {
namespace {

// The point in the area's own frame.
glm::vec2 Local(const ParkingSite& site, glm::vec2 point) {
    const float yaw = glm::radians(site.yawDegrees);
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
    const glm::vec2 right{forward.y, -forward.x};
    const glm::vec2 d = point - glm::vec2(site.origin.x, site.origin.z);
    // x is metres to the right, y metres forward. At a yaw of 90 degrees, a point 10 m along +x
    // from the origin gives (0, 10).
    return {glm::dot(d, right), glm::dot(d, forward)};
}

}  // namespace

void MapParking::PlaceZone(ParkingSite& site, const MapLayout& spawn) {
    const float yaw = glm::radians(spawn.spawnYawDegrees);
    const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    site.zone = spawn.spawnPosition + forward * kZoneAhead;
    site.zoneYawDegrees = spawn.spawnYawDegrees;
}

ParkingSite MapParking::Beside(const MapLayout& spawn) {
    const float yaw = glm::radians(spawn.spawnYawDegrees);
    const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    ParkingSite site;
    // Beside the zone, so that the mission starts and ends near where it was offered.
    site.origin = spawn.spawnPosition + forward * kZoneAhead +
                  right * (kRoadClearance + kHalfSize.x) - glm::vec3(0.0f, 0.05f, 0.0f);
    site.yawDegrees = spawn.spawnYawDegrees;
    PlaceZone(site, spawn);
    return site;
}

void MapParking::Level(MapTerrain& land, ParkingSite& site) {
    const float floor = site.origin.y - 0.3f;
    land.Flatten([&site](glm::vec2 p) { return Covers(site, p, 2.0f); }, floor);
    float lowest = floor;
    // Samples every 2 m, both edges included, after the flattening, to find hollows that still lie
    // below the floor.
    for (float x = -kHalfSize.x; x <= kHalfSize.x; x += 2.0f) {
        for (float z = -kHalfSize.y; z <= kHalfSize.y; z += 2.0f) {
            const float yaw = glm::radians(site.yawDegrees);
            const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
            const glm::vec2 right{forward.y, -forward.x};
            const glm::vec2 p = glm::vec2(site.origin.x, site.origin.z) + right * x + forward * z;
            lowest = std::min(lowest, land.Height(p));
        }
    }
    // The extra 0.5 m sinks the deck into the ground. Land 1.2 m below the origin gives 1.7; the
    // least is 0.8, since the search starts at the floor.
    site.deckDepth = site.origin.y - lowest + 0.5f;
}

bool MapParking::Covers(const ParkingSite& site, glm::vec2 point, float margin) {
    const glm::vec2 local = Local(site, point);
    // The margin widens the rectangle on all sides and keeps its corners square; a point right on
    // the edge counts as covered.
    return std::abs(local.x) <= kHalfSize.x + margin && std::abs(local.y) <= kHalfSize.y + margin;
}

}  // namespace lurno
