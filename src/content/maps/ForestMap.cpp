/*
 * Generates a wooded valley map with an asphalt loop and two gravel tracks, plus its top-down
 * card. Both start from the same road layout, so the card matches the map. Heights pass down a
 * chain: the loop is fitted to the raw ground, the first track is pinned to the loop, and the spur
 * is pinned to the track and the loop. Only then is the land carved, levelled for parking, dug for
 * the pond and painted. Trees and boulders come afterwards, since they read the finished ground.
 */
#include "content/maps/ForestMap.h"

#include <cmath>
#include <numbers>
#include <random>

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
constexpr int kResolution = 401;

// Eases from 0 at edge0 to 1 at edge1 and holds those values outside the range. The edges must
// differ.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::vector<glm::vec2> WindingLoop() {
    // Bends in and out of the valley sides.
    return RoadPath::LoopWithStraight({0.0f, 0.0f}, {500.0f, 440.0f}, 500.0f, 16, [](float a) {
        // Three broad bulges round the loop, swinging the radius between 0.82 and 1.18 before
        // noise. The 3 has to stay a whole number for the sine to meet itself after a full turn.
        return 1.0f + 0.18f * std::sin(3.0f * a + 0.6f) +
               0.09f * MapNoise::Value({a * 2.0f, 0.5f}, 31u);
    });
}

// The three points are copies of loop samples where the tracks join, kept so that the builder can
// look up the loop's height there.
struct ValleyRoads {
    RoadPath road;
    RoadPath track;
    RoadPath spur;
    glm::vec2 start;
    glm::vec2 end;
    glm::vec2 start2;
};

ValleyRoads LayRoads() {
    RoadPath road(WindingLoop(), true, 10.0f);
    // The given point is only a rough spot. Snapping it to the nearest loop sample makes the track
    // end exactly on the loop.
    const glm::vec2 start = road.centre()[road.Nearest({-420.0f, -250.0f})];
    const glm::vec2 end = road.centre()[road.Nearest({380.0f, 330.0f})];
    // A gravel track over the hill in the middle, from one side of the loop to the other.
    RoadPath track(
        {start, {-200.0f, -120.0f}, {-40.0f, 60.0f}, {150.0f, 40.0f}, {230.0f, 220.0f}, end}, false,
        7.0f);
    const glm::vec2 start2 = road.centre()[road.Nearest({480.0f, -120.0f})];
    // A second track off the first, back down to the loop's south side.
    RoadPath spur({{-40.0f, 60.0f}, {160.0f, -60.0f}, {330.0f, -140.0f}, start2}, false, 7.0f);
    return {std::move(road), std::move(track), std::move(spur), start, end, start2};
}

constexpr glm::vec4 kGrass{0.3f, 0.47f, 0.2f, 1.0f};
constexpr glm::vec4 kGravel{0.56f, 0.52f, 0.46f, 1.0f};

}  // namespace

MapOverview ForestMap::Overview() {
    const ValleyRoads roads = LayRoads();
    MapOverview overview;
    overview.metresAcross = kSize;
    // Woods all over, the valley's sides rising at the edge.
    overview.ground = {0.2f, 0.36f, 0.16f, 1.0f};
    // The terrain's rim begins to climb at 600, so the card's edge colour starts a little way up
    // the slope.
    overview.rimFrom = 640.0f;
    overview.rim = {0.16f, 0.28f, 0.13f, 1.0f};
    overview.AddRoad(roads.road, {0.24f, 0.24f, 0.26f, 1.0f});
    overview.AddRoad(roads.track, kGravel);
    overview.AddRoad(roads.spur, kGravel);
    return overview;
}

MapLayout ForestMap::Build(GameObject& root) {
    ValleyRoads roads = LayRoads();
    RoadPath& road = roads.road;
    RoadPath& track = roads.track;
    RoadPath& spur = roads.spur;
    const glm::vec2 start = roads.start;
    const glm::vec2 end = roads.end;
    const glm::vec2 start2 = roads.start2;
    // The terrain is given pointers to the roads, so `roads` must stay put for as long as `land`
    // is in use.
    MapTerrain land(kSize, kResolution, {&road, &track, &spur});
    land.Shape([](glm::vec2 p, float roadDistance) {
        const float hills = 38.0f * MapNoise::Fractal(p / 330.0f, 4, 41u);
        // Ground climbs away from the roads, from nothing at 30 m to 20 m at 160 m, which leaves
        // them on a valley floor.
        const float rise = 20.0f * Smooth(30.0f, 160.0f, roadDistance);
        // A round hill in the middle of the map, 28 m high at the centre and about 10 m at a
        // distance of 260 m. The gravel track crosses it.
        const float centreHill = 28.0f * std::exp(-glm::dot(p, p) / (260.0f * 260.0f));
        const float rim = 110.0f * Smooth(600.0f, 790.0f, std::max(std::abs(p.x), std::abs(p.y)));
        return 40.0f + hills + rise + centreHill + rim;
    });
    auto raw = [&land](glm::vec2 p) { return land.RawHeight(p) + 0.4f; };
    // The loop must be fitted before the track, which takes its end heights from it.
    road.FitHeights(raw, 180.0f, 0.07f);
    const float startHeight = road.HeightOn(road.Nearest(start), 0.0f);
    const float endHeight = road.HeightOn(road.Nearest(end), 0.0f);
    track.FitHeights(raw, 100.0f, 0.12f, &startHeight, &endHeight, 60.0f);
    // Done before the fork height is read, so the spur starts from the track's lowered level.
    track.Lower(0.04f);
    // The spur starts on the track and ends on the loop.
    const float fork = track.HeightOn(track.Nearest({-40.0f, 60.0f}), 0.0f);
    const float join = road.HeightOn(road.Nearest(start2), 0.0f);
    spur.FitHeights(raw, 100.0f, 0.12f, &fork, &join, 60.0f);
    // Lowered further than the track, so the spur lies beneath the other road at both of its ends
    // and no two surfaces share a height.
    spur.Lower(0.06f);
    land.Carve(4.0f);
    const size_t spawn = road.StraightestStart(300.0f);
    MapLayout layout = road.SpawnAt(spawn);
    layout.parking = MapParking::Beside(layout);
    MapParking::Level(land, layout.parking);
    const MapWater::Pond pond =
        MapWater::DigBeside(land, road, spawn, 40.0f, 30.0f,
                            glm::vec2(layout.parking.origin.x, layout.parking.origin.z));
    land.Paint({{"Grass", kGrass},
                {"Dirt", {0.4f, 0.32f, 0.22f, 1.0f}},
                {"Gravel", {0.46f, 0.45f, 0.42f, 1.0f}}},
               [](const MapTerrain::Site& site, std::span<float> w) {
                   const float patches = MapNoise::Fractal(site.position / 45.0f, 3, 44u);
                   // Weights follow the list order: grass, dirt, gravel. Grass is constant, so
                   // every spot has some weight.
                   w[0] = 1.2f;
                   // Negative noise is cut to 0 so it cannot cancel the dirt beside the roads,
                   // which is full within 6 m and gone by 14 m.
                   w[1] = std::max(0.0f, patches) * 2.2f +
                          (1.0f - Smooth(6.0f, 14.0f, site.roadDistance)) * 1.2f;
                   w[2] = Smooth(0.2f, 0.35f, site.steepness) * 3.0f;
               });
    land.Emit(root, MapTerrain::TerrainMaterial(), MapMaterials::Grain(0.05f));

    RoadPath::Look asphalt;
    asphalt.surface = MapMaterials::Road(2);
    asphalt.ground = GroundFrictionTable::Material("DryAsphalt");
    asphalt.shoulderColor = {0.38f, 0.34f, 0.26f, 1.0f};
    asphalt.shoulderGround = GroundFrictionTable::Material("Dirt");
    road.Emit(root, "Valley Road", asphalt);
    RoadPath::Look gravel;
    gravel.surface = MapMaterials::Grain(0.05f);
    gravel.surfaceColor = kGravel;
    gravel.ground = GroundFrictionTable::Material("Gravel");
    gravel.shoulderColor = {0.4f, 0.34f, 0.25f, 1.0f};
    gravel.shoulderGround = GroundFrictionTable::Material("Dirt");
    gravel.shoulderWidth = 1.0f;
    gravel.shoulderDrop = 0.25f;
    track.Emit(root, "Gravel Track", gravel);
    spur.Emit(root, "Gravel Spur", gravel);

    // Woods in clumps, thinning on steep ground and kept off the roads.
    MeshBatch trees, colliders;
    // The boulders below go on drawing from this generator, so any change to the tree loop moves
    // them too.
    std::mt19937 random(4242u);
    UniformFloat unit(0.0f, 1.0f);
    const float reach = 0.5f * kSize - 20.0f;
    int planted = 0;
    // Stops at 4200 trees or 20000 tries, whichever comes first, so the loop ends even if few
    // spots are suitable.
    for (int attempt = 0; attempt < 20000 && planted < 4200; ++attempt) {
        const glm::vec2 p{(unit(random) * 2 - 1) * reach, (unit(random) * 2 - 1) * reach};
        const float clump = MapNoise::Fractal(p / 120.0f, 3, 45u);
        // The clump test draws a number only if the tests before it pass, so reordering them
        // changes the whole wood. With clump at 0.2, about 55 in 100 of the remaining points are
        // kept; at -0.35 or below, almost none.
        if (land.RoadDistance(p) < 11.0f || MapParking::Covers(layout.parking, p) ||
            land.InPond(p, 4.0f) || unit(random) > 0.35f + clump || land.Steepness(p) > 0.35f) {
            continue;
        }
        // Sunk 0.2 m so that the downhill side of a trunk does not hang over sloping ground.
        const glm::vec3 base{p.x, land.Height(p) - 0.2f, p.y};
        const float height = 11.0f + 10.0f * unit(random);
        if (unit(random) < 0.6f) {
            MapProps::Pine(trees, trees, base, height, static_cast<uint32_t>(attempt));
        } else {
            MapProps::Broadleaf(trees, trees, base, height * 0.8f, static_cast<uint32_t>(attempt));
        }
        // Only trees within 80 m of a road get a collider, which keeps the collider mesh small.
        if (land.RoadDistance(p) < 80.0f) {
            MapProps::Post(colliders, base, 0.6f, 4.0f);
        }
        ++planted;
    }
    trees.Emit(root, "Trees", MapMaterials::Plain(0.1f), true);
    colliders.EmitColliders(root, "Trunk Colliders", PhysicMaterialRef());

    MeshBatch stones;
    for (int i = 0; i < 250; ++i) {
        const glm::vec2 p{(unit(random) * 2 - 1) * reach, (unit(random) * 2 - 1) * reach};
        if (land.RoadDistance(p) < 12.0f || MapParking::Covers(layout.parking, p) ||
            land.InPond(p, 4.0f)) {
            continue;
        }
        const float r = 0.5f + 2.0f * unit(random);
        stones.Rock({p.x, land.Height(p), p.y}, {r * 1.2f, r * 0.8f, r}, 360.0f * unit(random),
                    {0.45f, 0.45f, 0.43f, 1.0f}, static_cast<uint32_t>(i) + 900u);
    }
    stones.Emit(root, "Boulders", MapMaterials::Plain(0.15f), true);
    // The height function borrows the local `land` and must not be used once this method has
    // returned.
    layout.water = &MapWater::Build(root, pond.centre, pond.radius,
                                    [&land](glm::vec2 p) { return land.Height(p); });
    return layout;
}

}  // namespace lurno
