// The five open maps, built in code: "City" (a street grid with buildings, pavements, a car
// park, street lights and parks), "Desert" (dunes crossed by long desert roads), "Desert2" (a
// canyon loop between mesas), "Forest" (a wooded valley with a winding road and gravel tracks)
// and "SnowyMountains" (mountain roads in snow round a frozen lake). Each is more than a
// kilometre across, its roads join into loops, and its grounds carry the physics materials of
// the wheels' friction table (terrains through their texture layers). Build also sets the
// map's sun, sky, ambient light and fog.
//
// Static scenery is merged into a few meshes per material and chunk. The map is built under
// one root object named after the map. The lead's scene adds the camera, cars and interface.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace lurno {

class GameObject;
class Scene;

class NavMeshSurface;

// Where a map's parking missions play: a flat area, its origin on the ground in its middle
// and its +z turned `yawDegrees` about +y, and the zone on a road that offers them.
struct ParkingSite {
    glm::vec3 origin{0.0f};
    float yawDegrees = 0.0f;
    // Metres the deck under the area reaches down to meet the land; 0 where the map's own
    // ground is the area's floor.
    float deckDepth = 0.0f;
    glm::vec3 zone{0.0f};
    float zoneYawDegrees = 0.0f;
};

struct MapLayout {
    // On a road, in the right-hand lane, with a long clear stretch ahead; the car's origin
    // goes here (a few centimetres above the surface).
    glm::vec3 spawnPosition{0.0f};
    float spawnYawDegrees = 0.0f;  // about +y; 0 faces +z
    // The map's navigation mesh, set up over where people walk (the street grid, or the whole
    // terrain) but not built: the scene that loads the map builds it, or reads it from the
    // file the build baked (BakedNavigationFile).
    NavMeshSurface* navigation = nullptr;
    ParkingSite parking;
    // The map's water, inactive: surf mode shows it.
    GameObject* water = nullptr;
};

class MapWorld {
public:
    // The layer of the city's buildings: the navigation mesh takes them as solid blocks, never
    // walked on or in. Layer 1, so that the tests for room beside a car door still meet them.
    static constexpr int kBuildingLayer = 1;

    static constexpr std::array<std::string_view, 5> kMaps{"City", "Desert", "Desert2", "Forest",
                                                           "SnowyMountains"};

    // Builds the map into `scene` (its objects are made in the scene being built). An unknown
    // name is logged and builds "City", so that a bad name still gives a place to drive.
    static MapLayout Build(Scene& scene, std::string_view mapName);

    // The map's navigation mesh file, "<map>.navmesh", in `folder`.
    static std::filesystem::path NavigationFile(const std::filesystem::path& folder,
                                                std::string_view mapName);
    // The folder of the build where the build bakes every map's navigation mesh, and where a
    // map's surface looks for its own.
    static std::filesystem::path BakedNavigationFolder();
};

}  // namespace lurno
