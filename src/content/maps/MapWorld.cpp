/*
 * Builds a whole map by name: its root object, its sky, fog and sun, its content, and its
 * navigation surface. Build first settles the name, then clears the shared ground table, and only
 * then lets the map's own builder run, because a terrain fills that table as it is emitted.
 * Navigation comes last, since it looks through the objects the builder made. The render settings
 * and the ground table are shared state that outlives a map's objects, so they are reset on each
 * build.
 */
#include "content/maps/MapWorld.h"

#include <algorithm>

#include "content/maps/CityMap.h"
#include "content/maps/DesertMap.h"
#include "content/maps/ForestMap.h"
#include "content/maps/SnowyMountainsMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/car/GroundMaterials.h"

namespace lurno {

namespace {

// LookOf fills this by position, and several neighbours share a type, so reordering the fields
// would swap colours without a compile error.
struct Look {
    glm::vec3 sunAngles;  // Euler degrees: height, then compass
    glm::vec3 sunColor;
    float sunIntensity;
    glm::vec3 skyTop;
    glm::vec3 skyHorizon;
    glm::vec3 ground;
    glm::vec3 ambient;
    float fogStart;
    float fogEnd;
};

// A city afternoon, a hot desert noon, a red evening in the canyon, a green forest morning and
// a cold bright day in the snow.
Look LookOf(std::string_view map) {
    if (map == "Desert") {
        return {{58, 210, 0},
                {1.0f, 0.93f, 0.8f},
                1.6f,
                {0.3f, 0.52f, 0.85f},
                {0.86f, 0.8f, 0.68f},
                {0.6f, 0.5f, 0.38f},
                {0.5f, 0.46f, 0.4f},
                250.0f,
                1400.0f};
    }
    if (map == "Desert2") {
        return {{32, 245, 0},
                {1.0f, 0.8f, 0.6f},
                1.55f,
                {0.26f, 0.42f, 0.75f},
                {0.92f, 0.7f, 0.52f},
                {0.5f, 0.32f, 0.22f},
                {0.5f, 0.4f, 0.36f},
                220.0f,
                1300.0f};
    }
    if (map == "Forest") {
        return {{44, 130, 0},
                {1.0f, 0.95f, 0.84f},
                1.35f,
                {0.33f, 0.52f, 0.78f},
                {0.72f, 0.8f, 0.78f},
                {0.25f, 0.32f, 0.2f},
                {0.36f, 0.42f, 0.36f},
                150.0f,
                1000.0f};
    }
    if (map == "SnowyMountains") {
        return {{36, 160, 0},
                {0.95f, 0.97f, 1.0f},
                1.3f,
                {0.32f, 0.5f, 0.8f},
                {0.82f, 0.87f, 0.93f},
                {0.7f, 0.72f, 0.78f},
                {0.46f, 0.5f, 0.6f},
                200.0f,
                1300.0f};
    }
    // City's look, also used for a name that matches none above.
    return {{46, 235, 0},
            {1.0f, 0.9f, 0.76f},
            1.45f,
            {0.3f, 0.5f, 0.82f},
            {0.8f, 0.82f, 0.84f},
            {0.38f, 0.36f, 0.33f},
            {0.42f, 0.43f, 0.47f},
            180.0f,
            1100.0f};
}

void ApplyLook(GameObject& root, const Look& look) {
    RenderSettings& settings = RenderSettings::Current();
    // Back to defaults before anything is set, so nothing that an earlier map changed carries
    // over.
    settings = RenderSettings{};
    settings.skyTopColor = look.skyTop;
    settings.skyHorizonColor = look.skyHorizon;
    settings.groundColor = look.ground;
    settings.ambientColor = look.ambient;
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    // The same colour as the horizon, so distant land melts into the sky instead of ending in an
    // edge.
    settings.fogColor = look.skyHorizon;
    // The fog is linear: with Desert's 250 and 1400 it begins at 250 m, is half full at 825 m and
    // hides everything from 1400 m.
    settings.fogStartDistance = look.fogStart;
    settings.fogEndDistance = look.fogEnd;

    GameObject& sun = root.CreateChild("Sun");
    Light& light = sun.AddComponent<Light>();
    light.type = Light::Type::Directional;
    light.color = look.sunColor;
    light.intensity = look.sunIntensity;
    sun.transform().SetEulerAngles(look.sunAngles);
}

// The city's navigation mesh ends a little past its street grid: the fields beyond reach
// to the fog and nobody walks there.
constexpr float kCityNavigationHalfSpan = 650.0f;

// Must run after BuildMap, because it finds the buildings by name among the root's direct
// children. A builder that wants its objects treated as solid has to give them a name beginning
// with "Buildings" and put them directly under the root.
NavMeshSurface& AddNavigation(GameObject& root, std::string_view map) {
    for (const auto& child : root.children()) {
        if (child->name().starts_with("Buildings")) {
            child->SetLayer(MapWorld::kBuildingLayer);
        }
    }
    auto& surface = root.AddComponent<NavMeshSurface>();
    // A bit mask, not a layer number: the one bit set is that of the building layer.
    surface.solidLayers = 1u << MapWorld::kBuildingLayer;
    surface.bakedFile = MapWorld::NavigationFile(MapWorld::BakedNavigationFolder(), map);
    if (map == "City") {
        surface.settings.bounds = {{0.0f, 0.0f, 0.0f},
                                   {kCityNavigationHalfSpan, 50.0f, kCityNavigationHalfSpan}};
    }
    return surface;
}

// The names are spelled out here, in LookOf and in kMaps. A name added to kMaps alone would pass
// Build's check and still get City's content and look, under its own root name.
MapLayout BuildMap(GameObject& root, std::string_view mapName) {
    if (mapName == "Desert") {
        return DesertMap::BuildDunes(root);
    }
    if (mapName == "Desert2") {
        return DesertMap::BuildCanyon(root);
    }
    if (mapName == "Forest") {
        return ForestMap::Build(root);
    }
    if (mapName == "SnowyMountains") {
        return SnowyMountainsMap::Build(root);
    }
    return CityMap::Build(root);
}

}  // namespace

// "Forest" gives "Forest.navmesh" in `folder`; whatever writes the baked files must use the same
// naming.
std::filesystem::path MapWorld::NavigationFile(const std::filesystem::path& folder,
                                               std::string_view mapName) {
    return folder / (std::string(mapName) + ".navmesh");
}

std::filesystem::path MapWorld::BakedNavigationFolder() {
    // Fixed when the program is compiled, so pointing it at another folder takes a rebuild.
    return LURNO_BAKED_NAVMESH_DIR;
}

MapLayout MapWorld::Build(Scene& scene, std::string_view mapName) {
    // The name is replaced before its first use, so the root, the look, the content and the
    // navigation file all agree on City.
    if (std::find(kMaps.begin(), kMaps.end(), mapName) == kMaps.end()) {
        Log::Error("MapWorld: no map named \"{}\"; building City", mapName);
        mapName = "City";
    }
    // The previous map's terrain layers mean nothing here; a terrain of this map sets its own.
    auto grounds = GroundMaterials::Shared();
    grounds->useTerrainSplatMapForGroundFrictions = false;
    grounds->terrainPhysicMaterial.reset();
    grounds->terrainSplatMapIndex.clear();
    GameObject& root = scene.CreateObject(std::string(mapName));
    ApplyLook(root, LookOf(mapName));
    MapLayout layout = BuildMap(root, mapName);
    // Points to a component on the root, so it is valid only as long as the root exists.
    layout.navigation = &AddNavigation(root, mapName);
    return layout;
}

}  // namespace lurno
