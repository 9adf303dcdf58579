#include "content/maps/CityMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>

#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapMaterials.h"
#include "content/maps/MapParking.h"
#include "content/maps/MapProps.h"
#include "content/maps/MapWater.h"
#include "content/maps/MeshBatch.h"
#include "content/maps/RoadPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace lurno {

namespace {

// Nine streets each way, 150 m apart: an 8 x 8 grid of blocks 1.2 km across.
constexpr int kStreets = 9;
constexpr float kSpacing = 150.0f;
constexpr float kHalfSpan = 0.5f * kSpacing * (kStreets - 1);
constexpr float kRoadWidth = 14.0f;  // four lanes
constexpr float kHalfRoad = 0.5f * kRoadWidth;
constexpr float kPavement = 4.5f;
// The pavements stand a kerb above the road. Its edge is bevelled all the way down, as a
// mountable kerb is: a wheel's suspension ray climbs the slope instead of meeting a step it
// would take all at once, and the bevel keeps the kerb's edge out from under the body of a low
// car whose front wheels are still on the road.
constexpr float kKerb = 0.12f;       // m, the pavement's height above the road
constexpr float kKerbBevel = 0.40f;  // m, how far the bevel reaches in from the road
constexpr float kOuter = 1500.0f;    // the fields round the city reach this far
constexpr float kChunk = 400.0f;
// The fields round the city are seen from afar or not at all: fewer, larger pieces.
constexpr float kFarChunk = 1000.0f;
// Street props (posts, lamps, trees) in small chunks, each left out of the frame a few blocks
// away; the copses round the city in larger ones, left out once the fog has all but hidden
// them.
constexpr float kPropChunk = 100.0f;
constexpr float kPropCullDistance = 250.0f;
constexpr float kCopseChunk = 250.0f;
constexpr float kCopseCullDistance = 500.0f;

// A pond in the fields just south of the city, behind the spawn: surf mode's water.
constexpr glm::vec3 kPondCentre{0.0f, 0.06f, -700.0f};
constexpr float kPondRadius = 70.0f;

// The block east of the spawn street's south end is the car park; a few others are parks.
constexpr int kParkingBlock[2] = {4, 0};

float Street(int i) {
    return -kHalfSpan + kSpacing * static_cast<float>(i);
}

enum class BlockUse { Buildings, Park, Parking };

BlockUse UseOf(int bx, int bz) {
    if (bx == kParkingBlock[0] && bz == kParkingBlock[1]) {
        return BlockUse::Parking;
    }
    if ((bx == 2 && bz == 5) || (bx == 6 && bz == 3) || (bx == 1 && bz == 1) ||
        (bx == 5 && bz == 6)) {
        return BlockUse::Park;
    }
    return BlockUse::Buildings;
}

struct Batches {
    MeshBatch roads{kChunk};
    MeshBatch junctions{kChunk};
    MeshBatch pavements{kChunk};
    MeshBatch grass{kChunk};
    MeshBatch facades{kChunk};
    MeshBatch roofs{kChunk};
    MeshBatch poles{kPropChunk, kPropCullDistance};
    MeshBatch lamps{kPropChunk, kPropCullDistance};
    MeshBatch paint{kChunk};
    MeshBatch trees{kPropChunk, kPropCullDistance};
    MeshBatch trunkColliders{kChunk};
    MeshBatch floor{kChunk};
    MeshBatch fields{kFarChunk};
    MeshBatch farTrees{kCopseChunk, kCopseCullDistance};
};

// Flat tiles of at most 100 m: wheel rays stay exact on meshes of that size.
void Tiles(MeshBatch& batch, glm::vec2 from, glm::vec2 to, float y, glm::vec4 colour,
           float uvMetres) {
    const int nx = std::max(1, static_cast<int>(std::ceil((to.x - from.x) / 100.0f)));
    const int nz = std::max(1, static_cast<int>(std::ceil((to.y - from.y) / 100.0f)));
    const glm::vec2 step = (to - from) / glm::vec2(nx, nz);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const glm::vec2 a = from + step * glm::vec2(i, j);
            const glm::vec2 b = a + step;
            batch.Quad({{a.x, y, a.y}, {a.x, y, b.y}, {b.x, y, b.y}, {b.x, y, a.y}}, {0, 1, 0},
                       colour,
                       {{a.x / uvMetres, a.y / uvMetres},
                        {a.x / uvMetres, b.y / uvMetres},
                        {b.x / uvMetres, b.y / uvMetres},
                        {b.x / uvMetres, a.y / uvMetres}});
        }
    }
}

// The streets between junctions carry lane markings; the junctions are plain, with zebra
// crossings on every side.
void LayStreets(Batches& b) {
    const float y = 0.0f;
    for (int line = 0; line < kStreets; ++line) {
        const float c = Street(line);
        for (int seg = 0; seg + 1 < kStreets; ++seg) {
            const float from = Street(seg) + kHalfRoad;
            const float to = Street(seg + 1) - kHalfRoad;
            RoadPath northSouth({{c, from}, {c, to}}, false, kRoadWidth);
            RoadPath eastWest({{from, c}, {to, c}}, false, kRoadWidth);
            northSouth.SetFlat(y + 0.005f);
            eastWest.SetFlat(y + 0.005f);
            northSouth.Build(b.roads);
            eastWest.Build(b.roads);
        }
        for (int other = 0; other < kStreets; ++other) {
            const float d = Street(other);
            Tiles(b.junctions, {c - kHalfRoad, d - kHalfRoad}, {c + kHalfRoad, d + kHalfRoad},
                  y + 0.005f, glm::vec4(1.0f), 8.0f);
            const glm::vec4 white{0.92f, 0.92f, 0.9f, 1.0f};
            // Stripes across each street that leaves the junction, 3 m from its edge.
            for (int side = 0; side < 4; ++side) {
                const glm::vec2 axis = side < 2 ? glm::vec2(0, 1) : glm::vec2(1, 0);
                const float sign = side % 2 == 0 ? 1.0f : -1.0f;
                const glm::vec2 across{axis.y, axis.x};
                const glm::vec2 centre = glm::vec2(c, d) + axis * sign * (kHalfRoad + 2.6f);
                if (std::abs(centre.x) > kHalfSpan + 1 || std::abs(centre.y) > kHalfSpan + 1) {
                    continue;
                }
                for (float s = -kHalfRoad + 1.0f; s < kHalfRoad - 0.5f; s += 1.2f) {
                    const glm::vec2 p = centre + across * s;
                    const glm::vec2 h = axis * 1.6f + across * 0.3f;
                    const glm::vec2 q = axis * 1.6f - across * 0.3f;
                    const float py = y + 0.025f;
                    b.paint.Quad({{p.x - h.x, py, p.y - h.y},
                                  {p.x - q.x, py, p.y - q.y},
                                  {p.x + h.x, py, p.y + h.y},
                                  {p.x + q.x, py, p.y + q.y}},
                                 {0, 1, 0}, white);
                }
            }
        }
    }
}

glm::vec4 WallColour(std::mt19937& random) {
    static constexpr std::array<glm::vec4, 9> kWalls{{
        {0.85f, 0.8f, 0.7f, 1.0f},
        {0.72f, 0.42f, 0.33f, 1.0f},
        {0.62f, 0.64f, 0.68f, 1.0f},
        {0.92f, 0.9f, 0.86f, 1.0f},
        {0.5f, 0.58f, 0.68f, 1.0f},
        {0.78f, 0.66f, 0.5f, 1.0f},
        {0.45f, 0.47f, 0.5f, 1.0f},
        {0.66f, 0.74f, 0.7f, 1.0f},
        {0.82f, 0.58f, 0.44f, 1.0f},
    }};
    return kWalls[static_cast<size_t>(UniformInt(0, static_cast<int>(kWalls.size()) - 1)(random))];
}

void Buildings(Batches& b, glm::vec2 lo, glm::vec2 hi, std::mt19937& random) {
    UniformFloat unit(0.0f, 1.0f);
    const int lotsX = 2 + static_cast<int>(unit(random) * 2.0f);
    const int lotsZ = 2 + static_cast<int>(unit(random) * 2.0f);
    const glm::vec2 lot = (hi - lo) / glm::vec2(lotsX, lotsZ);
    const glm::vec2 mid = 0.5f * (lo + hi);
    // Towers gather in the middle of the city; the edges are low.
    const float centrality = 1.0f - std::min(1.0f, glm::length(mid) / 700.0f);
    for (int i = 0; i < lotsX; ++i) {
        for (int j = 0; j < lotsZ; ++j) {
            if (unit(random) < 0.08f) {
                continue;
            }
            const float gapX = 3.0f + unit(random) * 8.0f;
            const float gapZ = 3.0f + unit(random) * 8.0f;
            const glm::vec2 size = lot - glm::vec2(gapX, gapZ);
            const glm::vec2 centre = lo + lot * glm::vec2(i + 0.5f, j + 0.5f);
            float storeys = 3.0f + unit(random) * (4.0f + 20.0f * centrality * centrality);
            if (unit(random) < 0.12f * centrality) {
                storeys += 10.0f + unit(random) * 12.0f;
            }
            const float height = std::round(storeys) * MapMaterials::kWindowBayHeight;
            const glm::vec4 wall = WallColour(random);
            const glm::vec3 base{centre.x, kKerb, centre.y};
            b.facades.Box(base, {size.x, height, size.y}, 0.0f, wall,
                          {MapMaterials::kWindowBayWidth, MapMaterials::kWindowBayHeight});
            const glm::vec4 roof = glm::vec4(glm::vec3(wall) * 0.55f, 1.0f);
            b.roofs.Box(base + glm::vec3(0, height, 0), {size.x + 0.3f, 0.6f, size.y + 0.3f}, 0.0f,
                        roof);
            // Plant rooms and water tanks on the larger roofs.
            if (size.x > 20.0f && size.y > 20.0f) {
                b.roofs.Box(base + glm::vec3(size.x * 0.15f, height + 0.6f, -size.y * 0.1f),
                            {size.x * 0.3f, 3.0f, size.y * 0.25f}, 0.0f,
                            {0.55f, 0.55f, 0.56f, 1.0f});
            }
            // A tall building steps back: a narrower top.
            if (height > 45.0f) {
                const float top =
                    std::round(3.0f + unit(random) * 6.0f) * MapMaterials::kWindowBayHeight;
                b.facades.Box(base + glm::vec3(0, height + 0.6f, 0),
                              {size.x * 0.6f, top, size.y * 0.6f}, 0.0f, wall,
                              {MapMaterials::kWindowBayWidth, MapMaterials::kWindowBayHeight});
                b.roofs.Box(base + glm::vec3(0, height + 0.6f + top, 0),
                            {size.x * 0.6f + 0.3f, 0.6f, size.y * 0.6f + 0.3f}, 0.0f, roof);
            }
        }
    }
}

void Park(Batches& b, glm::vec2 lo, glm::vec2 hi, std::mt19937& random) {
    UniformFloat unit(0.0f, 1.0f);
    const glm::vec2 mid = 0.5f * (lo + hi);
    const glm::vec2 half = 0.5f * (hi - lo);
    // Four lawns parted by two paths crossing in the middle.
    for (int qx = 0; qx < 2; ++qx) {
        for (int qz = 0; qz < 2; ++qz) {
            const glm::vec2 a{qx == 0 ? lo.x : mid.x + 2.5f, qz == 0 ? lo.y : mid.y + 2.5f};
            const glm::vec2 c{qx == 0 ? mid.x - 2.5f : hi.x, qz == 0 ? mid.y - 2.5f : hi.y};
            b.grass.Box({0.5f * (a.x + c.x), 0.0f, 0.5f * (a.y + c.y)},
                        {c.x - a.x, kKerb + 0.08f, c.y - a.y}, 0.0f, {0.33f, 0.52f, 0.22f, 1.0f},
                        {8.0f, 8.0f});
        }
    }
    for (int t = 0; t < 26; ++t) {
        const glm::vec2 p = mid + glm::vec2((unit(random) * 2 - 1) * (half.x - 4),
                                            (unit(random) * 2 - 1) * (half.y - 4));
        if (std::abs(p.x - mid.x) < 5.0f || std::abs(p.y - mid.y) < 5.0f) {
            continue;
        }
        const glm::vec3 base{p.x, kKerb + 0.08f, p.y};
        const float height = 7.0f + unit(random) * 6.0f;
        MapProps::Broadleaf(b.trees, b.trees, base, height, static_cast<uint32_t>(t * 31 + 7));
        MapProps::Post(b.trunkColliders, base, 0.6f, 3.0f);
    }
}

// The parking missions' area: the west end of the car park, level with the spawn's zone; the
// spawn street runs past it.
ParkingSite MissionSite() {
    ParkingSite site;
    const float west = Street(kParkingBlock[0]) + kHalfRoad + kPavement + 2.0f;
    const float south = Street(kParkingBlock[1]) + kHalfRoad + kPavement + 2.0f;
    site.origin = {west + MapParking::kHalfSize.x, kKerb, south + MapParking::kHalfSize.y + 20.0f};
    return site;
}

void Parking(Batches& b, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec4 white{0.92f, 0.92f, 0.9f, 1.0f};
    const float y = kKerb + 0.03f;
    const glm::vec2 ground = lo;
    // The missions' area paints its own bays.
    lo.x = std::max(lo.x, MissionSite().origin.x + MapParking::kHalfSize.x + 4.0f);
    // Rows of bays 2.6 m wide and 5 m deep, back to back, with 7 m aisles.
    for (float z = lo.y + 8.0f; z + 10.0f < hi.y - 6.0f; z += 17.0f) {
        for (float x = lo.x + 6.0f; x < hi.x - 6.0f; x += 2.6f) {
            b.paint.Quad({{x - 0.06f, y, z},
                          {x - 0.06f, y, z + 10.0f},
                          {x + 0.06f, y, z + 10.0f},
                          {x + 0.06f, y, z}},
                         {0, 1, 0}, white);
        }
        b.paint.Quad({{lo.x + 6.0f, y, z + 4.94f},
                      {lo.x + 6.0f, y, z + 5.06f},
                      {hi.x - 6.0f, y, z + 5.06f},
                      {hi.x - 6.0f, y, z + 4.94f}},
                     {0, 1, 0}, white);
    }
    Tiles(b.junctions, ground, hi, kKerb + 0.01f, glm::vec4(1.0f), 8.0f);
}

// A raised block from `lo` to `hi`: its edge is the kerb, its top the pavement.
void PavedBlock(MeshBatch& batch, glm::vec2 lo, glm::vec2 hi, glm::vec4 colour) {
    const glm::vec2 inLo = lo + kKerbBevel;
    const glm::vec2 inHi = hi - kKerbBevel;
    // Each side of the bevel: its corners along the road and along the top, and its outward
    // direction.
    struct Side {
        glm::vec2 a, b, topA, topB, out;
    };
    const Side sides[4] = {
        {{lo.x, lo.y}, {hi.x, lo.y}, {inLo.x, inLo.y}, {inHi.x, inLo.y}, {0, -1}},
        {{hi.x, lo.y}, {hi.x, hi.y}, {inHi.x, inLo.y}, {inHi.x, inHi.y}, {1, 0}},
        {{hi.x, hi.y}, {lo.x, hi.y}, {inHi.x, inHi.y}, {inLo.x, inHi.y}, {0, 1}},
        {{lo.x, hi.y}, {lo.x, lo.y}, {inLo.x, inHi.y}, {inLo.x, inLo.y}, {-1, 0}}};
    for (const Side& side : sides) {
        const glm::vec3 normal =
            glm::normalize(glm::vec3(side.out.x * kKerb, kKerbBevel, side.out.y * kKerb));
        batch.Quad({{side.a.x, 0.0f, side.a.y},
                    {side.b.x, 0.0f, side.b.y},
                    {side.topB.x, kKerb, side.topB.y},
                    {side.topA.x, kKerb, side.topA.y}},
                   normal, colour);
    }
    Tiles(batch, inLo, inHi, kKerb, colour, 4.0f);
}

void Blocks(Batches& b) {
    std::mt19937 random(2024u);
    UniformFloat unit(0.0f, 1.0f);
    const glm::vec4 slab{1.0f, 1.0f, 1.0f, 1.0f};
    for (int bx = 0; bx + 1 < kStreets; ++bx) {
        for (int bz = 0; bz + 1 < kStreets; ++bz) {
            const glm::vec2 lo{Street(bx) + kHalfRoad, Street(bz) + kHalfRoad};
            const glm::vec2 hi{Street(bx + 1) - kHalfRoad, Street(bz + 1) - kHalfRoad};
            const glm::vec2 mid = 0.5f * (lo + hi);
            PavedBlock(b.pavements, lo, hi, slab);
            const glm::vec2 inLo = lo + kPavement;
            const glm::vec2 inHi = hi - kPavement;
            switch (UseOf(bx, bz)) {
                case BlockUse::Buildings:
                    Buildings(b, inLo, inHi, random);
                    break;
                case BlockUse::Park:
                    Park(b, inLo, inHi, random);
                    break;
                case BlockUse::Parking:
                    Parking(b, inLo, inHi);
                    break;
            }
            // Street lights along the kerb every 35 m, arms over the road; a few trees between.
            for (int side = 0; side < 4; ++side) {
                for (float s = 12.0f; s < (hi.x - lo.x) - 8.0f; s += 35.0f) {
                    glm::vec2 p;
                    float yaw = 0.0f;
                    switch (side) {
                        case 0:
                            p = {lo.x + s, lo.y + 0.8f};
                            yaw = 180.0f;
                            break;
                        case 1:
                            p = {lo.x + s, hi.y - 0.8f};
                            yaw = 0.0f;
                            break;
                        case 2:
                            p = {lo.x + 0.8f, lo.y + s};
                            yaw = 270.0f;
                            break;
                        default:
                            p = {hi.x - 0.8f, lo.y + s};
                            yaw = 90.0f;
                            break;
                    }
                    const glm::vec3 base{p.x, kKerb, p.y};
                    MapProps::StreetLight(b.poles, b.lamps, base, yaw);
                    MapProps::Post(b.trunkColliders, base, 0.25f, 3.0f);
                    if (unit(random) < 0.35f && UseOf(bx, bz) == BlockUse::Buildings) {
                        const glm::vec2 inward = glm::normalize(mid - p);
                        const glm::vec2 t =
                            p + glm::vec2(-inward.y, inward.x) * 17.0f + inward * 1.4f;
                        const glm::vec3 tree{t.x, kKerb, t.y};
                        MapProps::Broadleaf(b.trees, b.trees, tree, 6.0f + unit(random) * 2.5f,
                                            static_cast<uint32_t>(bx * 97 + bz * 13 + side * 3) +
                                                static_cast<uint32_t>(s));
                        MapProps::Post(b.trunkColliders, tree, 0.5f, 3.0f);
                    }
                }
            }
        }
    }
}

// Fields and copses round the city, out to where the fog closes in.
void Outskirts(Batches& b) {
    const float edge = kHalfSpan + kHalfRoad;
    const glm::vec4 field{0.36f, 0.5f, 0.24f, 1.0f};
    Tiles(b.fields, {-kOuter, -kOuter}, {kOuter, -edge}, 0.0f, field, 8.0f);
    Tiles(b.fields, {-kOuter, edge}, {kOuter, kOuter}, 0.0f, field, 8.0f);
    Tiles(b.fields, {-kOuter, -edge}, {-edge, edge}, 0.0f, field, 8.0f);
    Tiles(b.fields, {edge, -edge}, {kOuter, edge}, 0.0f, field, 8.0f);
    std::mt19937 random(77u);
    UniformFloat unit(0.0f, 1.0f);
    // Copses in a ring round the city, out to where the fog hides them.
    constexpr float kCopses = 1050.0f;
    for (int t = 0; t < 900; ++t) {
        const glm::vec2 p{(unit(random) * 2 - 1) * kCopses, (unit(random) * 2 - 1) * kCopses};
        if (std::max(std::abs(p.x), std::abs(p.y)) < edge + 25.0f ||
            glm::length(p - glm::vec2(kPondCentre.x, kPondCentre.z)) < kPondRadius + 8.0f) {
            continue;
        }
        const glm::vec3 base{p.x, 0.0f, p.y};
        if (unit(random) < 0.5f) {
            MapProps::Pine(b.farTrees, b.farTrees, base, 10.0f + unit(random) * 8.0f,
                           static_cast<uint32_t>(t));
        } else {
            MapProps::Broadleaf(b.farTrees, b.farTrees, base, 8.0f + unit(random) * 6.0f,
                                static_cast<uint32_t>(t));
        }
        MapProps::Post(b.trunkColliders, base, 0.6f, 3.0f);
    }
}

}  // namespace

glm::vec2 CityMap::CarParkWestKerb() {
    const int bx = kParkingBlock[0];
    const int bz = kParkingBlock[1];
    return {Street(bx) + kHalfRoad, 0.5f * (Street(bz) + Street(bz + 1))};
}

MapOverview CityMap::Overview() {
    MapOverview overview;
    overview.metresAcross = 2.0f * kHalfSpan + 200.0f;
    // The fields round the city, its pavements, and on them the blocks' roofs and lawns.
    overview.ground = {0.36f, 0.5f, 0.26f, 1.0f};
    const float edge = kHalfSpan + kHalfRoad + kPavement;
    overview.patches.push_back({{-edge, -edge}, {edge, edge}, {0.6f, 0.6f, 0.62f, 1.0f}});
    for (int bx = 0; bx + 1 < kStreets; ++bx) {
        for (int bz = 0; bz + 1 < kStreets; ++bz) {
            const glm::vec2 lo{Street(bx) + kHalfRoad + kPavement,
                               Street(bz) + kHalfRoad + kPavement};
            const glm::vec2 hi{Street(bx + 1) - kHalfRoad - kPavement,
                               Street(bz + 1) - kHalfRoad - kPavement};
            const BlockUse use = UseOf(bx, bz);
            const glm::vec4 colour = use == BlockUse::Park      ? glm::vec4(0.33f, 0.52f, 0.22f, 1)
                                     : use == BlockUse::Parking ? glm::vec4(0.42f, 0.43f, 0.46f, 1)
                                                                : glm::vec4(0.46f, 0.4f, 0.38f, 1);
            overview.patches.push_back({lo, hi, colour});
        }
    }
    const glm::vec4 asphalt{0.22f, 0.23f, 0.26f, 1.0f};
    for (int line = 0; line < kStreets; ++line) {
        const float c = Street(line);
        overview.roads.push_back({{{c, -kHalfSpan}, {c, kHalfSpan}}, kRoadWidth, asphalt});
        overview.roads.push_back({{{-kHalfSpan, c}, {kHalfSpan, c}}, kRoadWidth, asphalt});
    }
    return overview;
}

MapLayout CityMap::Build(GameObject& root) {
    Batches b;
    LayStreets(b);
    Blocks(b);
    Outskirts(b);
    const float edge = kHalfSpan + kHalfRoad;
    Tiles(b.floor, {-edge, -edge}, {edge, edge}, 0.0f, glm::vec4(1.0f), 8.0f);

    const PhysicMaterialRef asphalt = GroundFrictionTable::Material("DryAsphalt");
    const PhysicMaterialRef grass = GroundFrictionTable::Material("Grass");
    const PhysicMaterialRef none;
    // The whole street grid collides as one flat asphalt floor under the drawn streets.
    b.floor.EmitColliders(root, "Street Floor", asphalt);
    b.roads.Emit(root, "Streets", MapMaterials::Road(4), false);
    b.junctions.Emit(root, "Junctions", MapMaterials::PlainAsphalt(), false);
    b.paint.Emit(root, "Road Paint", MapMaterials::Plain(0.3f), false);
    b.pavements.Emit(root, "Pavements", MapMaterials::Pavement(), false, &asphalt);
    b.grass.Emit(root, "Lawns", MapMaterials::Grain(), false, &grass);
    b.fields.Emit(root, "Fields", MapMaterials::Grain(), false, &grass);
    b.facades.Emit(root, "Buildings", MapMaterials::Facade(), true, &none);
    b.roofs.Emit(root, "Roofs", MapMaterials::Plain(0.2f), true);
    b.poles.Emit(root, "Lamp Posts", MapMaterials::Plain(0.5f), true);
    b.lamps.Emit(root, "Lamps", MapMaterials::Glow({1.0f, 0.9f, 0.7f}), false);
    b.trees.Emit(root, "Trees", MapMaterials::Plain(0.1f), true);
    b.farTrees.Emit(root, "Copses", MapMaterials::Plain(0.1f), true);
    b.trunkColliders.EmitColliders(root, "Post Colliders", none);

    // Heading north up the middle street from the south edge: 1.15 km of straight ahead.
    MapLayout layout;
    layout.spawnPosition = {Street(kStreets / 2) + kHalfRoad * 0.5f, 0.05f,
                            Street(0) + kHalfRoad + 12.0f};
    layout.spawnYawDegrees = 0.0f;
    layout.parking = MissionSite();
    MapParking::PlaceZone(layout.parking, layout);
    layout.water = &MapWater::Build(root, kPondCentre, kPondRadius);
    return layout;
}

}  // namespace lurno
