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
#include <string_view>

#include <glm/vec3.hpp>

namespace lurno {

class GameObject;
class Scene;

class NavMeshSurface;

struct MapLayout {
    // On a road, in the right-hand lane, with a long clear stretch ahead; the car's origin
    // goes here (a few centimetres above the surface).
    glm::vec3 spawnPosition{0.0f};
    float spawnYawDegrees = 0.0f;  // about +y; 0 faces +z
    // The map's navigation mesh, set up over where people walk (the street grid, or the whole
    // terrain) but not built: the scene that loads the map builds it.
    NavMeshSurface* navigation = nullptr;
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
};

}  // namespace lurno
