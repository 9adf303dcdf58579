/*
 * Generates two 1600 m square desert maps and the top-down card for each. A map's card and its
 * builder call the same road function with fixed noise seeds, so the card shows the roads that get
 * built. The build order matters: raw ground is shaped, road heights are fitted to it, the ground
 * is carved to the roads, parking is levelled and the pond dug, and only then is the surface
 * painted, emitted and dressed with props. These steps share one local terrain object, and the
 * returned layout carries the spawn, parking and water.
 */
#include "content/maps/DesertMap.h"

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

constexpr float kSize = 1600.0f;
constexpr int kResolution = 401;  // 4 m between samples
constexpr float kPi = std::numbers::pi_v<float>;

// Eases from 0 at edge0 to 1 at edge1, flat at both ends so slopes built from it have no crease.
// The edges must differ, or the division breaks down. Smooth(8, 110, 59) has t = 0.5 and gives
// 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A loop's radius pushed in and out by noise round the compass.
float Wobble(float angle, float amount, uint32_t seed) {
    return 1.0f + amount * MapNoise::Value({angle * 2.2f, 3.1f}, seed);
}

// Takes the larger of |x| and |y|, so the rise follows the square border rather than a circle.
// With from 640 and to 790, the point (700, 100) has t = 0.4 and gives about 0.35.
float EdgeRise(glm::vec2 p, float from, float to) {
    return Smooth(from, to, std::max(std::abs(p.x), std::abs(p.y)));
}

RoadPath::Look Asphalt(int lanes, glm::vec4 verge, std::string_view vergeGround) {
    RoadPath::Look look;
    look.surface = MapMaterials::Road(lanes);
    look.ground = GroundFrictionTable::Material("DryAsphalt");
    look.shoulderColor = verge;
    look.shoulderGround = GroundFrictionTable::Material(vergeGround);
    return look;
}

// Where a cross road joins a loop: the loop sample nearest to `near`.
glm::vec2 OnLoop(const RoadPath& loop, glm::vec2 near) {
    // Returns an actual centre sample, so a road that ends here shares a point with the loop
    // instead of stopping near it.
    return loop.centre()[loop.Nearest(near)];
}

// Rocks and cacti scattered away from the roads.
void Scatter(GameObject& root, const MapTerrain& land, const ParkingSite& parking, int rocks,
             int cacti, glm::vec4 rockColour, uint32_t seed) {
    // Shapes gather in three batches that are emitted once after the loop. Colliders have their
    // own batch because they use plain posts instead of the visible shapes.
    MeshBatch stones;
    MeshBatch plants;
    MeshBatch colliders;
    // A fixed seed repeats the same layout on every build. Adding or removing a draw anywhere in
    // the loop moves everything placed after it.
    std::mt19937 random(seed);
    UniformFloat unit(0.0f, 1.0f);
    const float reach = 0.5f * kSize - 40.0f;
    // The counts are tries, not totals: a point that fails a test is dropped and not drawn again,
    // so fewer props may appear than were asked for.
    for (int i = 0; i < rocks + cacti; ++i) {
        const glm::vec2 p{(unit(random) * 2 - 1) * reach, (unit(random) * 2 - 1) * reach};
        if (land.RoadDistance(p) < 16.0f || MapParking::Covers(parking, p) ||
            land.InPond(p, 4.0f)) {
            continue;
        }
        const glm::vec3 base{p.x, land.Height(p), p.y};
        if (i < rocks) {
            // Multiplying two draws favours small rocks: r runs from 0.6 to 4.1, but averages
            // about 1.5.
            const float r = 0.6f + 3.5f * unit(random) * unit(random);
            // The factor scales alpha along with the colour, which is why alpha is set back to 1
            // when the rock is added.
            const glm::vec4 shade = rockColour * (0.85f + 0.25f * unit(random));
            stones.Rock(base + glm::vec3(0, r * 0.15f, 0), {r * 1.3f, r, r * 1.1f},
                        360.0f * unit(random), glm::vec4(glm::vec3(shade), 1.0f),
                        static_cast<uint32_t>(i) * 13u + seed);
            // Rocks with r of 1.2 or less add nothing to the collider batch.
            if (r > 1.2f) {
                MapProps::Post(colliders, base, r * 1.4f, r * 0.9f);
            }
        } else if (land.Steepness(p) < 0.2f) {
            MapProps::Cactus(plants, base, 2.5f + 4.0f * unit(random),
                             static_cast<uint32_t>(i) * 7u + seed);
            MapProps::Post(colliders, base, 0.5f, 2.0f);
        }
    }
    stones.Emit(root, "Rocks", MapMaterials::Plain(0.15f), true);
    plants.Emit(root, "Cacti", MapMaterials::Plain(0.2f), true);
    colliders.EmitColliders(root, "Prop Colliders", PhysicMaterialRef());
}

// Telegraph poles along a road, a short way off its right side.
void Poles(GameObject& root, const RoadPath& road, const MapTerrain& land) {
    MeshBatch poles;
    const glm::vec4 wood{0.36f, 0.27f, 0.19f, 1.0f};
    // Steps by centre samples, not metres, so the spacing of the poles follows the spacing of the
    // road's points.
    for (size_t i = 0; i < road.centre().size(); i += 12) {
        // Up crossed with forward gives the right-hand side and stays level on a slope. A road
        // heading along +z gives a side of +x.
        const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), road.Forward(i));
        const glm::vec3 at = road.Point(i) + side * (road.width() * 0.5f + 7.0f);
        // Height comes from the land, not the road, because the pole stands off the carriageway.
        // The land must therefore be finished before this runs.
        const glm::vec3 base{at.x, land.Height({at.x, at.z}), at.z};
        poles.Prism(base, 0.14f, 7.5f, 6, wood);
        // The crossbar sits 0.7 m below the top of the pole. Its long side is x, so the side's
        // heading needs a further quarter turn: a side of +x has heading 90, and a turn of 180
        // lays the bar along x, across the road.
        poles.Box(base + glm::vec3(0, 6.8f, 0), {1.8f, 0.12f, 0.12f},
                  glm::degrees(std::atan2(side.x, side.z)) + 90.0f, wood);
    }
    poles.Emit(root, "Telegraph Poles", MapMaterials::Plain(0.1f), true);
}

// A loop and the road across it, joining it at `ends`.
struct LoopRoads {
    RoadPath loop;
    RoadPath across;
    // In the order of the points of `across`: ends[0] is its first point and ends[1] its last. The
    // builders rely on this when they pass the two end heights.
    glm::vec2 ends[2];
};

// A wide loop with a long straight, and an S-shaped road across it, joining it on both sides.
LoopRoads DunesRoads() {
    RoadPath loop(RoadPath::LoopWithStraight({0.0f, 0.0f}, {600.0f, 480.0f}, 640.0f, 14,
                                             [](float a) { return Wobble(a, 0.09f, 5u); }),
                  true, 10.0f);
    // The wobble moves the loop, so the join is given as a rough spot and snapped to the loop. The
    // loop has to exist before the cross road can be laid.
    const glm::vec2 south = OnLoop(loop, {-620.0f, 40.0f});
    const glm::vec2 north = OnLoop(loop, {620.0f, -20.0f});
    RoadPath cross({south, {-260.0f, -140.0f}, {60.0f, 110.0f}, {330.0f, -70.0f}, north}, false,
                   10.0f);
    return {std::move(loop), std::move(cross), {south, north}};
}

// A loop down a winding canyon and a cut across the middle between its two sides.
LoopRoads CanyonRoads() {
    RoadPath loop(RoadPath::LoopWithStraight({10.0f, -20.0f}, {560.0f, 520.0f}, 560.0f, 16,
                                             [](float a) { return Wobble(a, 0.14f, 8u); }),
                  true, 10.0f);
    const glm::vec2 west = OnLoop(loop, {-560.0f, 30.0f});
    const glm::vec2 east = OnLoop(loop, {560.0f, -60.0f});
    RoadPath cut({west, {-250.0f, 80.0f}, {0.0f, -40.0f}, {260.0f, 20.0f}, east}, false, 10.0f);
    return {std::move(loop), std::move(cut), {west, east}};
}

constexpr glm::vec4 kDunesSand{0.86f, 0.72f, 0.5f, 1.0f};
constexpr glm::vec4 kCanyonSand{0.84f, 0.6f, 0.42f, 1.0f};
constexpr glm::vec4 kAsphalt{0.24f, 0.24f, 0.26f, 1.0f};

}  // namespace

MapOverview DesertMap::DunesOverview() {
    const LoopRoads roads = DunesRoads();
    MapOverview overview;
    overview.metresAcross = kSize;
    overview.ground = kDunesSand;
    // Slightly inside the start of the terrain's own edge rise, which begins at 640 and is only
    // about 4 m high here.
    overview.rimFrom = 660.0f;
    overview.rim = {0.74f, 0.58f, 0.38f, 1.0f};
    overview.AddRoad(roads.loop, kAsphalt);
    overview.AddRoad(roads.across, kAsphalt);
    return overview;
}

MapOverview DesertMap::CanyonOverview() {
    const LoopRoads roads = CanyonRoads();
    MapOverview overview;
    overview.metresAcross = kSize;
    // The canyon floor along the roads; the mesas' tops, red rock, everywhere else.
    overview.ground = {0.66f, 0.36f, 0.24f, 1.0f};
    overview.rimFrom = 700.0f;
    overview.rim = {0.52f, 0.28f, 0.2f, 1.0f};
    // The wide sand bands go in for both roads before the asphalt of either, so that at a join one
    // road's band is not added after the other's asphalt.
    for (const RoadPath* road : {&roads.loop, &roads.across}) {
        overview.AddRoad(*road, kCanyonSand, 70.0f, false);
    }
    overview.AddRoad(roads.loop, kAsphalt);
    overview.AddRoad(roads.across, kAsphalt);
    return overview;
}

MapLayout DesertMap::BuildDunes(GameObject& root) {
    // Must outlive `land`, which is given pointers to the paths inside it. Do not move or copy the
    // roads out while the terrain is in use.
    LoopRoads roads = DunesRoads();
    RoadPath& loop = roads.loop;
    RoadPath& cross = roads.across;
    const glm::vec2 south = roads.ends[0];
    const glm::vec2 north = roads.ends[1];
    MapTerrain land(kSize, kResolution, {&loop, &cross});
    land.Shape([](glm::vec2 p, float road) {
        const glm::vec2 wind = glm::normalize(glm::vec2(1.0f, 0.35f));
        // One dune crest per 85 m along the wind. The noise shifts the phase, so the crest lines
        // bend instead of running straight.
        const float u = glm::dot(p, wind) / 85.0f + 1.6f * MapNoise::Fractal(p / 260.0f, 2, 3u);
        // Squaring narrows the crests and widens the troughs: where the sine is 0, halfway up the
        // wave, the result is 0.25 rather than 0.5.
        const float crest = std::pow(0.5f + 0.5f * std::sin(u * 2.0f * kPi), 2.0f);
        const float dunes = 13.0f * crest * (0.6f + 0.4f * MapNoise::Fractal(p / 380.0f, 2, 4u));
        const float swell = 9.0f * MapNoise::Fractal(p / 300.0f, 3, 5u);
        // Dunes grow away from the roads, and tall ones wall the map in.
        return 30.0f + swell + dunes * Smooth(8.0f, 110.0f, road) +
               90.0f * EdgeRise(p, 640.0f, 790.0f);
    });
    // Reads the ground as shaped, before any carving, and lifts it 0.6 m so the fitted road tends
    // to lie above its surroundings.
    auto raw = [&land](glm::vec2 p) { return land.RawHeight(p) + 0.6f; };
    loop.FitHeights(raw, 220.0f, 0.06f);
    // The loop is fitted first, because its finished heights at the two joins become the fixed
    // ends of the cross road. Fitting the cross road earlier would leave a step at the joins.
    const float southHeight = loop.HeightOn(loop.Nearest(south), 0.0f);
    const float northHeight = loop.HeightOn(loop.Nearest(north), 0.0f);
    cross.FitHeights(raw, 220.0f, 0.06f, &southHeight, &northHeight);
    // Where it meets the loop, the cross road lies just under it.
    cross.Lower(0.04f);
    // Comes after both roads have their final heights, including the lowering, since the ground is
    // cut to match them.
    land.Carve();
    // The same sample serves the spawn and the pond, which keeps the water near the place where
    // the player starts.
    const size_t start = loop.StraightestStart(400.0f);
    MapLayout layout = loop.SpawnAt(start);
    layout.parking = MapParking::Beside(layout);
    // Parking is levelled before the pond is dug. The pond call is also given the parking's
    // origin, with world x and z as its two coordinates.
    MapParking::Level(land, layout.parking);
    const MapWater::Pond pond =
        MapWater::DigBeside(land, loop, start, 45.0f, 35.0f,
                            glm::vec2(layout.parking.origin.x, layout.parking.origin.z));
    land.Paint({{"Sand", kDunesSand},
                {"Dirt", {0.66f, 0.52f, 0.38f, 1.0f}},
                {"Gravel", {0.58f, 0.52f, 0.46f, 1.0f}}},
               [](const MapTerrain::Site& site, std::span<float> w) {
                   const float patches = MapNoise::Fractal(site.position / 70.0f, 3, 9u);
                   // Weights follow the order of the list above: sand, dirt, gravel. Sand is a
                   // constant base, so no spot is left without weight.
                   w[0] = 1.0f;
                   // Dirt has weight 2 within 9 m of a road and fades out by 22 m. Further away it
                   // appears only where the patch noise passes 0.25.
                   w[1] = 2.0f * (1.0f - Smooth(9.0f, 22.0f, site.roadDistance)) +
                          std::max(0.0f, patches - 0.25f) * 3.0f;
                   w[2] = Smooth(0.12f, 0.25f, site.steepness) * 2.0f;
               });
    land.Emit(root, MapTerrain::TerrainMaterial(), MapMaterials::Grain(0.05f));
    const glm::vec4 verge{0.72f, 0.6f, 0.44f, 1.0f};
    loop.Emit(root, "Desert Loop", Asphalt(2, verge, "Sand"));
    cross.Emit(root, "Desert Cross Road", Asphalt(2, verge, "Sand"));
    Scatter(root, land, layout.parking, 380, 520, {0.62f, 0.5f, 0.4f, 1.0f}, 41u);
    Poles(root, cross, land);
    // The layout keeps a pointer to the water that was built. The height function borrows the
    // local `land`, so it is valid only until this method returns.
    layout.water = &MapWater::Build(root, pond.centre, pond.radius,
                                    [&land](glm::vec2 p) { return land.Height(p); });
    return layout;
}

MapLayout DesertMap::BuildCanyon(GameObject& root) {
    LoopRoads roads = CanyonRoads();
    RoadPath& loop = roads.loop;
    RoadPath& cut = roads.across;
    const glm::vec2 west = roads.ends[0];
    const glm::vec2 east = roads.ends[1];
    MapTerrain land(kSize, kResolution, {&loop, &cut}, 200.0f);
    constexpr float kFloor = 12.0f;
    constexpr float kPlateau = 78.0f;
    land.Shape([](glm::vec2 p, float road) {
        // Shifts the distance to the road before the wall is worked out, so the foot of the canyon
        // wall wavers instead of running parallel to the road.
        const float wander = 14.0f * MapNoise::Fractal(p / 90.0f, 3, 21u);
        const float wall = Smooth(34.0f, 95.0f, road + wander);
        // Terraced walls: the rock breaks into ledges as it climbs.
        const float ledges = std::floor(wall * 6.0f) / 6.0f;
        const float terraced = wall * 0.55f + ledges * 0.45f;
        const float mesas = 22.0f * Smooth(0.1f, 0.3f, MapNoise::Fractal(p / 240.0f, 3, 22u));
        const float floor = kFloor + 3.0f * MapNoise::Fractal(p / 120.0f, 2, 23u);
        return floor + (kPlateau - kFloor + mesas) * terraced + 40.0f * EdgeRise(p, 680.0f, 790.0f);
    });
    auto raw = [&land](glm::vec2 p) { return land.RawHeight(p) + 0.5f; };
    loop.FitHeights(raw, 160.0f, 0.05f);
    const float westHeight = loop.HeightOn(loop.Nearest(west), 0.0f);
    const float eastHeight = loop.HeightOn(loop.Nearest(east), 0.0f);
    cut.FitHeights(raw, 160.0f, 0.05f, &westHeight, &eastHeight);
    // Keeps the cut 4 cm under the loop where they overlap. Two surfaces at one height would
    // flicker.
    cut.Lower(0.04f);
    land.Carve();
    const size_t start = loop.StraightestStart(400.0f);
    MapLayout layout = loop.SpawnAt(start);
    layout.parking = MapParking::Beside(layout);
    MapParking::Level(land, layout.parking);
    const MapWater::Pond pond =
        MapWater::DigBeside(land, loop, start, 40.0f, 30.0f,
                            glm::vec2(layout.parking.origin.x, layout.parking.origin.z));
    land.Paint({{"Sand", kCanyonSand},
                {"Gravel", {0.66f, 0.36f, 0.24f, 1.0f}},
                {"Dirt", {0.72f, 0.5f, 0.34f, 1.0f}}},
               [](const MapTerrain::Site& site, std::span<float> w) {
                   // Stripes by height: the sine repeats about every 14 m, swinging the gravel
                   // weight on steep rock between 1.5 and 2.5.
                   const float banding = 0.5f + 0.5f * std::sin(site.height * 0.45f);
                   // Sand fades out by 40 m, while the dirt below starts at 30 m. The overlap
                   // matters: without it, flat ground between the two would have no weight at all.
                   w[0] = 1.0f - Smooth(25.0f, 40.0f, site.height);
                   w[1] = Smooth(0.15f, 0.3f, site.steepness) * (1.5f + banding);
                   w[2] = Smooth(30.0f, 50.0f, site.height) * 0.9f;
               });
    land.Emit(root, MapTerrain::TerrainMaterial(), MapMaterials::Grain(0.05f));
    const glm::vec4 verge{0.7f, 0.5f, 0.36f, 1.0f};
    loop.Emit(root, "Canyon Loop", Asphalt(2, verge, "Sand"));
    cut.Emit(root, "Canyon Cut", Asphalt(2, verge, "Sand"));
    // Runs after carving, levelling and digging, because props take their height from the finished
    // land and avoid the parking and the pond.
    Scatter(root, land, layout.parking, 700, 160, {0.6f, 0.36f, 0.26f, 1.0f}, 57u);
    layout.water = &MapWater::Build(root, pond.centre, pond.radius,
                                    [&land](glm::vec2 p) { return land.Height(p); });
    return layout;
}

}  // namespace lurno
