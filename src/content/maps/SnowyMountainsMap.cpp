/*
 * Builds a snowy valley with a loop road, a shore road across it and a frozen lake, using fixed
 * seeds. Overview and Build both take their roads from LayRoads, so the card and the driven map
 * share one plan. Build depends on its order: the raw land gives the road heights, Carve fits the
 * land to them, the parking place and the lake change it again, and only then is it painted,
 * emitted and planted.
 */
#include "content/maps/SnowyMountainsMap.h"

#include <cmath>
#include <numbers>
#include <random>

#include <glm/geometric.hpp>

#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapMaterials.h"
#include "content/maps/MapNoise.h"
#include "content/maps/MapParking.h"
#include "content/maps/MapProps.h"
#include "content/maps/MapTerrain.h"
#include "content/maps/MapWater.h"
#include "content/maps/MeshBatch.h"
#include "content/maps/RoadPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace lurno {

namespace {

constexpr float kSize = 1700.0f;
constexpr int kResolution = 426;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr glm::vec2 kLake{120.0f, 90.0f};
constexpr float kLakeRadius = 150.0f;

// Eases from 0 at edge0 to 1 at edge1 and stays flat outside: Smooth(25, 200, 112.5) is 0.5. The
// edges must differ. Callers take it from 1 for a falling ramp.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Sharp crests: noise folded at zero.
float Ridges(glm::vec2 p, uint32_t seed) {
    // The four weights add up to 0.9375, so noise within -1..1 keeps the sum between 0 and that.
    // Crests lie where the noise crosses zero.
    float sum = 0.0f;
    float amplitude = 0.5f;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * (1.0f - std::abs(MapNoise::Value(p, seed + static_cast<uint32_t>(i))));
        p = p * 2.1f + glm::vec2(5.3f, 1.7f);
        amplitude *= 0.5f;
    }
    return sum;
}

std::vector<glm::vec2> MountainLoop() {
    // The noise does not repeat after a full turn, but LoopWithStraight fades it out towards the
    // straight, so the loop still closes smoothly.
    return RoadPath::LoopWithStraight({0.0f, 0.0f}, {505.0f, 480.0f}, 480.0f, 14, [](float a) {
        return 1.0f + 0.14f * MapNoise::Value({a * 1.9f, 2.0f}, 61u);
    });
}

// The points west and east are samples of the loop where the shore road joins; Build reads the
// loop's heights there.
struct MountainRoads {
    RoadPath loop;
    RoadPath shore;
    glm::vec2 west;
    glm::vec2 east;
};

MountainRoads LayRoads() {
    // The loop comes first because the shore road's ends are snapped to its samples, which puts
    // them exactly on its centre line.
    RoadPath loop(MountainLoop(), true, 10.0f);
    // A shore road past the frozen lake, across the loop.
    const glm::vec2 west = loop.centre()[loop.Nearest({-500.0f, -150.0f})];
    const glm::vec2 east = loop.centre()[loop.Nearest({500.0f, 200.0f})];
    RoadPath shore(
        {west, {-250.0f, -60.0f}, {-60.0f, -90.0f}, {130.0f, -95.0f}, {300.0f, 60.0f}, east}, false,
        9.0f);
    return {std::move(loop), std::move(shore), west, east};
}

constexpr glm::vec4 kSnow{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 kIce{0.72f, 0.82f, 0.9f, 1.0f};

}  // namespace

MapOverview SnowyMountainsMap::Overview() {
    const MountainRoads roads = LayRoads();
    MapOverview overview;
    overview.metresAcross = kSize;
    overview.ground = kSnow;
    overview.rimFrom = 600.0f;
    overview.rim = {0.6f, 0.63f, 0.68f, 1.0f};
    overview.patches.push_back(
        {kLake - glm::vec2(kLakeRadius), kLake + glm::vec2(kLakeRadius), kIce, true});
    const glm::vec4 asphalt{0.3f, 0.31f, 0.34f, 1.0f};
    overview.AddRoad(roads.loop, asphalt);
    overview.AddRoad(roads.shore, asphalt);
    return overview;
}

MapLayout SnowyMountainsMap::Build(GameObject& root) {
    MountainRoads roads = LayRoads();
    RoadPath& loop = roads.loop;
    RoadPath& shore = roads.shore;
    const glm::vec2 west = roads.west;
    const glm::vec2 east = roads.east;
    // The terrain gets the roads by address before they have heights, and Carve uses them later,
    // so both must stay in place while the land is in use.
    MapTerrain land(kSize, kResolution, {&loop, &shore}, 200.0f);
    land.Shape([](glm::vec2 p, float road) {
        // Peaks keep 35 percent of their height within 25 m of a road and all of it from 200 m.
        // They vanish within 120 m of the lake's centre, leaving the base of 60, and the wall
        // closes the valley towards the map's edge.
        const float peaks = 150.0f * Ridges(p / 420.0f, 70u);
        const float wall = 230.0f * Smooth(560.0f, 840.0f, std::max(std::abs(p.x), std::abs(p.y)));
        const float valley = Smooth(25.0f, 200.0f, road);
        const float lake = Smooth(kLakeRadius * 0.8f, kLakeRadius * 1.8f, glm::length(p - kLake));
        return 60.0f + (peaks * 0.35f + peaks * 0.65f * valley) * lake + wall;
    });
    auto raw = [&land](glm::vec2 p) { return land.RawHeight(p) + 0.5f; };
    loop.FitHeights(raw, 220.0f, 0.08f);
    // The loop must be fitted by now: its heights at the two junctions become the pins of the
    // shore road.
    const float westHeight = loop.HeightOn(loop.Nearest(west), 0.0f);
    const float eastHeight = loop.HeightOn(loop.Nearest(east), 0.0f);
    shore.FitHeights(raw, 200.0f, 0.08f, &westHeight, &eastHeight);
    // Four centimetres put the loop on top where the roads overlap, since two surfaces at one
    // height would flicker.
    shore.Lower(0.04f);
    land.Carve();
    MapLayout layout = loop.SpawnAt(loop.StraightestStart(300.0f));
    layout.parking = MapParking::Beside(layout);
    MapParking::Level(land, layout.parking);
    // The lake freezes level, a little below the shore road.
    float lakeLevel = 1e9f;
    for (size_t i = 0; i < shore.centre().size(); ++i) {
        if (glm::length(shore.centre()[i] - kLake) < kLakeRadius + 80.0f) {
            lakeLevel = std::min(lakeLevel, shore.heights()[i]);
        }
    }
    // At least 1.5 m under the lowest part of the shore road within 230 m of the centre, and at
    // most 4 m above the land in the middle. The bed goes another 0.8 m down and reaches 7.5 m
    // past the ice.
    lakeLevel = std::min(lakeLevel - 1.5f, land.Height(kLake) + 4.0f);
    land.Flatten([](glm::vec2 p) { return glm::length(p - kLake) < kLakeRadius * 1.05f; },
                 lakeLevel - 0.8f);
    land.Paint({{"Snow", kSnow}, {"Ice", kIce}, {"Gravel", {0.42f, 0.42f, 0.45f, 1.0f}}},
               [lakeLevel](const MapTerrain::Site& site, std::span<float> w) {
                   // Snow weighs 1 everywhere. Ice weighs 3 up to half a metre above the lake and
                   // loses that by 3 m; rock reaches 3 at a steepness of 0.45.
                   w[0] = 1.0f;
                   // Frozen puddles on flat low ground, bare rock on the steep faces.
                   w[1] = (1.0f - Smooth(0.5f, 3.0f, site.height - lakeLevel)) * 3.0f +
                          std::max(0.0f, MapNoise::Fractal(site.position / 35.0f, 2, 63u) - 0.35f) *
                              (1.0f - Smooth(0.03f, 0.08f, site.steepness)) * 4.0f;
                   w[2] = Smooth(0.3f, 0.45f, site.steepness) * 3.0f;
               });
    land.Emit(root, MapTerrain::TerrainMaterial(), MapMaterials::Grain(0.25f));

    // The lake's ice: a flat disc that grips like ice.
    MeshBatch ice;
    constexpr int kSides = 48;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * kPi * i / kSides;
        const float a1 = 2.0f * kPi * (i + 1) / kSides;
        const glm::vec3 c{kLake.x, lakeLevel, kLake.y};
        const glm::vec3 p0 = c + glm::vec3(std::cos(a0), 0, std::sin(a0)) * kLakeRadius;
        const glm::vec3 p1 = c + glm::vec3(std::cos(a1), 0, std::sin(a1)) * kLakeRadius;
        // The centre is given twice, so each quad is a triangle, a slice of the disc.
        ice.Quad({c, p0, p1, c}, {0, 1, 0}, glm::vec4(1.0f));
    }
    const PhysicMaterialRef iceGround = GroundFrictionTable::Material("Ice");
    ice.Emit(root, "Frozen Lake", MapMaterials::Ice(), false, &iceGround);

    RoadPath::Look look;
    look.surface = MapMaterials::Road(2);
    look.ground = GroundFrictionTable::Material("WetAsphalt");
    look.shoulderColor = {0.85f, 0.87f, 0.9f, 1.0f};
    look.shoulderGround = GroundFrictionTable::Material("Snow");
    loop.Emit(root, "Mountain Road", look);
    shore.Emit(root, "Shore Road", look);

    MeshBatch trees, colliders;
    std::mt19937 random(8080u);
    UniformFloat unit(0.0f, 1.0f);
    const float reach = 0.5f * kSize - 20.0f;
    int planted = 0;
    // The limit on attempts ends the loop even when too few places pass the tests below.
    for (int attempt = 0; attempt < 16000 && planted < 2600; ++attempt) {
        const glm::vec2 p{(unit(random) * 2 - 1) * reach, (unit(random) * 2 - 1) * reach};
        const float h = land.Height(p);
        // Pines below the tree line, off the roads, the lake and the cliffs.
        if (land.RoadDistance(p) < 11.0f || MapParking::Covers(layout.parking, p) ||
            glm::length(p - kLake) < kLakeRadius + 8.0f || land.Steepness(p) > 0.3f || h > 260.0f ||
            unit(random) > 0.45f + MapNoise::Fractal(p / 150.0f, 2, 64u)) {
            continue;
        }
        const glm::vec3 base{p.x, h - 0.2f, p.y};
        MapProps::Pine(trees, trees, base, 9.0f + 11.0f * unit(random),
                       static_cast<uint32_t>(attempt), true);
        // Only trees within 80 m of a road can be hit; those further off are just drawn.
        if (land.RoadDistance(p) < 80.0f) {
            MapProps::Post(colliders, base, 0.6f, 4.0f);
        }
        ++planted;
    }
    trees.Emit(root, "Trees", MapMaterials::Plain(0.2f), true);
    colliders.EmitColliders(root, "Trunk Colliders", PhysicMaterialRef());
    // Surf mode floods the lake: the water lies just over the ice and over the ditch round
    // it, out to where the shore rises from under it.
    layout.water =
        &MapWater::Build(root, {kLake.x, lakeLevel + 0.04f, kLake.y}, kLakeRadius * 1.05f + 25.0f,
                         [&land](glm::vec2 p) { return land.Height(p); });
    return layout;
}

}  // namespace lurno
