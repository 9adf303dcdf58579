/*
 * Builds a walkable surface from triangles with Recast, tile by tile, and answers position and
 * path queries on it with Detour. Prepare checks the settings, lays out the grid and sorts the
 * triangles into tiles; Build then makes every tile from them, while FromTiles takes finished
 * tiles as bytes, the form TileData gives out. Adding or removing an obstacle only marks the tiles
 * it touches, and queries go on seeing the old surface until Update rebuilds those tiles. Tiles
 * are built on several threads but enter the mesh on the calling thread alone.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshTileCheck.h"

namespace lurno {

namespace {

// The one polygon flag in use: BuildTile sets it on walkable polygons and the query filter asks
// for it, so a polygon without it is never entered.
constexpr unsigned short kWalkableFlag = 1;
// Longest polygon chain a path query takes; a longer route comes back cut short and CalculatePath
// reports it as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
constexpr int kQueryNodes = 4096;
// Detour's 32-bit polygon references share 22 bits between the tile and the polygon index.
constexpr int kReferenceBits = 22;

// What went wrong in a build, gathered from every thread; the log itself is only written on the
// thread that asked for the build. A message repeated by many tiles is kept once.
class Problems {
public:
    void Add(std::string message) {
        const std::lock_guard lock(mutex_);
        if (std::find(lines_.begin(), lines_.end(), message) == lines_.end()) {
            lines_.push_back(std::move(message));
        }
    }
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex_);
        return std::move(lines_);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Recast's errors go to the build's problems; its timers stay off.
class BuildContext final : public rcContext {
public:
    // rcContext(true) turns logging and timers on together, so the timers are switched off again
    // here.
    explicit BuildContext(Problems& problems) : rcContext(true), problems_(problems) {
        enableTimer(false);
    }

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        if (category == RC_LOG_ERROR) {
            problems_.Add(fmt::format("NavMesh: {}", message));
        }
    }

private:
    Problems& problems_;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// A box cut out of the mesh: its corners across (counter-clockwise from above) and its heights.
struct Obstacle {
    std::array<glm::vec3, 4> corners;
    float bottom = 0.0f, top = 0.0f;
    glm::vec2 low{0.0f}, high{0.0f};  // across, x and z
};

// A tile's navigation data, built on a worker thread and handed to the mesh on the caller's.
struct NavTile {
    // Allocated by Detour and not freed by this struct: it has to reach addTile or dtFree.
    unsigned char* data = nullptr;
    int size = 0;
};

// Runs `work(index)` for every index below `count` on `threads` threads.
template <typename Work>
void Parallel(int count, int threads, Work work) {
    // Threads draw the next index from one counter, so a slow tile holds up only the thread that
    // has it. The calling thread works too: `threads` of 1 starts no thread at all, and with 4,
    // three are started. `work` runs at the same time for different indices and must write only to
    // what belongs to its own.
    std::atomic<int> next{0};
    auto run = [&] {
        for (int i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(run);
    }
    run();
    for (std::thread& thread : pool) {
        thread.join();
    }
}

// Says what went wrong at the end of a build or a load, on this thread or by the caller.
struct Report {
    Problems problems;
    std::vector<std::string>* out;
    // Runs on each way out of the function that holds the report, early returns included, so a
    // failure is told without a call at every return.
    ~Report() {
        for (std::string& line : problems.Take()) {
            if (out != nullptr) {
                out->push_back(std::move(line));
            } else {
                Log::Error("{}", line);
            }
        }
    }
};

}  // namespace

// Every tile keeps the triangles that touch it, so that the tiles under an obstacle can be built
// again from the geometry with the obstacle cut out.
struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    NavMeshGeometry geometry;
    rcConfig config{};
    glm::vec3 low{0.0f}, high{0.0f};
    float tileWidth = 0.0f;
    int tilesX = 0, tilesZ = 0;
    int threads = 1;
    // Triangle numbers per tile, at z * tilesX + x. A triangle that reaches into several bordered
    // tiles is listed in each.
    std::vector<std::vector<int>> binned;
    std::map<NavMeshObstacleId, Obstacle> obstacles;
    // Starts at 1, as AddObstacle returns 0 when it adds nothing.
    NavMeshObstacleId nextObstacle = 1;
    // Tiles waiting for Update; a set, so two obstacles on one tile cost one rebuild.
    std::set<int> dirty;
    // Declared before `query` so that it is destroyed after it: the query holds a pointer to the
    // mesh.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    // One query with one node pool serves the whole mesh, and searching writes to it even from
    // const methods, so calls on the same NavMesh must not overlap in time.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    unsigned version = 1;
    int tiles = 0;
    int maxPolysPerTile = 0;

    // Checks the settings, lays out the tile grid, bins the triangles and sets Detour up, with
    // no tile in the mesh yet; nullptr (said in `problems`) when the mesh cannot be made.
    static std::unique_ptr<Impl> Prepare(const NavMeshGeometry& geometry,
                                         const NavMeshBuildSettings& settings, Problems& problems);

    // Marks each tile whose bordered square meets the rectangle, not just the tiles it lies in,
    // since an obstacle in the border changes a tile's build too. With tiles 16 wide from 0 and a
    // border of 1.5, a box from 14.8 to 15.2 gives floor(13.3 / 16) = 0 and floor(16.7 / 16) = 1,
    // so tiles 0 and 1 are marked. The y of both arguments is a world z. A rectangle well off the
    // grid leaves the loops empty.
    void MarkDirty(glm::vec2 lo, glm::vec2 hi) {
        const float border = static_cast<float>(config.borderSize) * config.cs;
        const int x0 =
            std::max(0, static_cast<int>(std::floor((lo.x - border - low.x) / tileWidth)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((lo.y - border - low.z) / tileWidth)));
        const int x1 =
            std::min(tilesX - 1, static_cast<int>(std::floor((hi.x + border - low.x) / tileWidth)));
        const int z1 =
            std::min(tilesZ - 1, static_cast<int>(std::floor((hi.y + border - low.z) / tileWidth)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                dirty.insert(z * tilesX + x);
            }
        }
    }

    // Solid-only geometry stands for closed volumes (buildings): the columns under its upward
    // faces are filled down to the bottom, so the floor inside a building is not walkable.
    static void FillUnderSolids(const NavMeshGeometry& geometry, const std::vector<int>& triangles,
                                rcContext& context, rcHeightfield& field, int mergeThreshold) {
        const auto& vertices = geometry.vertices();
        for (const int t : triangles) {
            if (geometry.walkable()[static_cast<size_t>(t)]) {
                continue;
            }
            const std::uint32_t* tri = &geometry.triangles()[static_cast<size_t>(t) * 3];
            const glm::vec3 a = vertices[tri[0]], b = vertices[tri[1]], c = vertices[tri[2]];
            const glm::vec3 normal = glm::cross(b - a, c - a);
            // Counter-clockwise winding from above gives a positive y. Walls, undersides and
            // slivers fall out here, which also keeps the division by normal.y below away from
            // zero.
            if (normal.y <= 1e-6f) {
                continue;
            }
            const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            const int x0 = std::max(0, static_cast<int>((lo.x - field.bmin[0]) / field.cs));
            const int z0 = std::max(0, static_cast<int>((lo.z - field.bmin[2]) / field.cs));
            const int x1 =
                std::min(field.width - 1, static_cast<int>((hi.x - field.bmin[0]) / field.cs));
            const int z1 =
                std::min(field.height - 1, static_cast<int>((hi.z - field.bmin[2]) / field.cs));
            const auto side = [](glm::vec3 p, glm::vec3 q, float x, float z) {
                return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x);
            };
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = field.bmin[0] + (static_cast<float>(x) + 0.5f) * field.cs;
                    const float pz = field.bmin[2] + (static_cast<float>(z) + 0.5f) * field.cs;
                    const float u = side(a, b, px, pz), v = side(b, c, px, pz),
                                w = side(c, a, px, pz);
                    // The centre is inside when the three edge tests agree in sign; either sign is
                    // taken, and a centre on an edge counts, so neighbouring triangles leave no
                    // gap between them.
                    if (!((u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0))) {
                        continue;
                    }
                    // The face's height over the cell's centre, from its plane.
                    const float y =
                        a.y - (normal.x * (px - a.x) + normal.z * (pz - a.z)) / normal.y;
                    // Height in cells above the field's bottom: with y at 3, the bottom at -1 and
                    // cells 0.25 high, floor(4 / 0.25) = 16, so the column is solid from 0 to 16.
                    // A result of 0 or less has nothing to fill.
                    const int top = static_cast<int>(std::floor((y - field.bmin[1]) / field.ch));
                    if (top > 0) {
                        rcAddSpan(&context, field, x, z, 0,
                                  static_cast<unsigned short>(std::min(top, RC_SPAN_MAX_HEIGHT)),
                                  RC_NULL_AREA, mergeThreshold);
                    }
                }
            }
        }
    }

    // The navigation data of tile `index` from its triangles, with the obstacles cut out;
    // empty when nothing in it is walkable.
    NavTile BuildTile(int index, Problems& problems) const {
        const std::vector<int>& triangles = binned[static_cast<size_t>(index)];
        if (triangles.empty()) {
            return {};
        }
        const int tx = index % tilesX, tz = index / tilesX;
        BuildContext context(problems);
        rcConfig tile = config;
        const float border = static_cast<float>(tile.borderSize) * tile.cs;
        // The box is the tile's square widened by the border on all four sides. Erosion and region
        // building near the edge then see the neighbouring geometry, so that the surfaces of two
        // tiles meet at their seam.
        tile.bmin[0] = low.x + static_cast<float>(tx) * tileWidth - border;
        tile.bmin[1] = low.y;
        tile.bmin[2] = low.z + static_cast<float>(tz) * tileWidth - border;
        tile.bmax[0] = low.x + static_cast<float>(tx + 1) * tileWidth + border;
        tile.bmax[1] = high.y;
        tile.bmax[2] = low.z + static_cast<float>(tz + 1) * tileWidth + border;

        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* compact = rcAllocCompactHeightfield();
        rcContourSet* contours = rcAllocContourSet();
        rcPolyMesh* polys = rcAllocPolyMesh();
        rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
        NavTile built;
        // Frees the five Recast objects and returns `built`, which stays empty until the last
        // step. The returns below go through it, since these pointers have no owner. The rcFree
        // functions take null, so a failed allocation needs no case of its own.
        const auto done = [&] {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(compact);
            rcFreeContourSet(contours);
            rcFreePolyMesh(polys);
            rcFreePolyMeshDetail(detail);
            return built;
        };
        if (solid == nullptr || compact == nullptr || contours == nullptr || polys == nullptr ||
            detail == nullptr ||
            !rcCreateHeightfield(&context, *solid, tile.width, tile.height, tile.bmin, tile.bmax,
                                 tile.cs, tile.ch)) {
            return done();
        }
        std::vector<int> indices;
        std::vector<unsigned char> areas;
        indices.reserve(triangles.size() * 3);
        areas.reserve(triangles.size());
        const float minUp = std::cos(glm::radians(tile.walkableSlopeAngle));
        const auto& vertices = geometry.vertices();
        for (const int t : triangles) {
            const std::uint32_t* tri = &geometry.triangles()[static_cast<size_t>(t) * 3];
            const glm::vec3 a = vertices[tri[0]], b = vertices[tri[1]], c = vertices[tri[2]];
            const glm::vec3 normal = glm::cross(b - a, c - a);
            const float length = glm::length(normal);
            // A triangle without area has length 0; testing that first avoids dividing by it, and
            // such a triangle counts as not walkable.
            const bool flat = length > 0.0f && normal.y / length > minUp;
            indices.insert(indices.end(), {int(tri[0]), int(tri[1]), int(tri[2])});
            areas.push_back(flat && geometry.walkable()[static_cast<size_t>(t)] ? RC_WALKABLE_AREA
                                                                                : RC_NULL_AREA);
        }
        if (!rcRasterizeTriangles(&context, reinterpret_cast<const float*>(vertices.data()),
                                  static_cast<int>(vertices.size()), indices.data(), areas.data(),
                                  static_cast<int>(areas.size()), *solid, tile.walkableClimb)) {
            return done();
        }
        // Has to come after rasterizing and before the filters, which judge each column by its
        // finished spans; a floor inside a building would otherwise still have open space above
        // it.
        FillUnderSolids(geometry, triangles, context, *solid, tile.walkableClimb);
        // The order matters: the first filter turns low steps back to walkable, and the next two
        // then take away ledges and spans without headroom, so they have to see its result.
        rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid);
        rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid);
        // Erosion pulls the walkable area back from walls and drops by the agent's radius, so that
        // a path can be planned for a point.
        if (!rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb, *solid,
                                       *compact) ||
            !rcErodeWalkableArea(&context, tile.walkableRadius, *compact)) {
            return done();
        }
        // Obstacles are marked after the erosion, which therefore does not widen them; AddObstacle
        // has already grown them by the radius. Marking needs only the compact field, so an
        // obstacle adds no triangles.
        for (const auto& [id, obstacle] : obstacles) {
            if (obstacle.high.x < tile.bmin[0] || obstacle.low.x > tile.bmax[0] ||
                obstacle.high.y < tile.bmin[2] || obstacle.low.y > tile.bmax[2]) {
                continue;
            }
            rcMarkConvexPolyArea(&context, &obstacle.corners[0].x, 4, obstacle.bottom, obstacle.top,
                                 RC_NULL_AREA, *compact);
        }
        // The chain stops at the first step that fails or yields nothing. No contours or no
        // polygons simply means that nothing here is walkable, so no problem is added for those
        // two; errors reach the problems through the context. Monotone regions need no distance
        // field, which is why none is built.
        if (!rcBuildRegionsMonotone(&context, *compact, tile.borderSize, tile.minRegionArea,
                                    tile.mergeRegionArea) ||
            !rcBuildContours(&context, *compact, tile.maxSimplificationError, tile.maxEdgeLen,
                             *contours) ||
            contours->nconts == 0 ||
            !rcBuildPolyMesh(&context, *contours, tile.maxVertsPerPoly, *polys) ||
            polys->npolys == 0 ||
            !rcBuildPolyMeshDetail(&context, *polys, *compact, tile.detailSampleDist,
                                   tile.detailSampleMaxError, *detail)) {
            return done();
        }
        for (int i = 0; i < polys->npolys; ++i) {
            // Recast leaves the flags for the caller to fill, and Detour's filter skips polygons
            // without a wanted flag.
            polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        }
        dtNavMeshCreateParams create{};
        create.verts = polys->verts;
        create.vertCount = polys->nverts;
        create.polys = polys->polys;
        create.polyAreas = polys->areas;
        create.polyFlags = polys->flags;
        create.polyCount = polys->npolys;
        create.nvp = polys->nvp;
        create.detailMeshes = detail->meshes;
        create.detailVerts = detail->verts;
        create.detailVertsCount = detail->nverts;
        create.detailTris = detail->tris;
        create.detailTriCount = detail->ntris;
        create.walkableHeight = settings.agentHeight;
        create.walkableRadius = settings.agentRadius;
        create.walkableClimb = settings.agentMaxClimb;
        create.tileX = tx;
        create.tileY = tz;
        create.tileLayer = 0;
        rcVcopy(create.bmin, polys->bmin);
        rcVcopy(create.bmax, polys->bmax);
        create.cs = tile.cs;
        create.ch = tile.ch;
        create.buildBvTree = true;
        if (!dtCreateNavMeshData(&create, &built.data, &built.size)) {
            built = {};
        }
        return done();
    }

    // Builds the tiles listed, in parallel, and puts them in the mesh in place of the old ones.
    void Rebuild(const std::vector<int>& indices, Problems& problems) {
        std::vector<NavTile> built(indices.size());
        Parallel(static_cast<int>(indices.size()), threads, [&](int i) {
            built[static_cast<size_t>(i)] = BuildTile(indices[static_cast<size_t>(i)], problems);
        });
        for (size_t i = 0; i < indices.size(); ++i) {
            const int tx = indices[i] % tilesX, tz = indices[i] / tilesX;
            // The old tile has to go first, as Detour refuses a tile where one already stands. If
            // the new one is empty, the square stays without a tile. Removal frees the old data,
            // which was added with DT_TILE_FREE_DATA.
            if (const dtTileRef old = mesh->getTileRefAt(tx, tz, 0); old != 0) {
                mesh->removeTile(old, nullptr, nullptr);
                --tiles;
            }
            if (built[i].data == nullptr) {
                continue;
            }
            // On success the mesh owns the data and frees it later; on failure it is still ours
            // and goes back through dtFree.
            if (dtStatusFailed(
                    mesh->addTile(built[i].data, built[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(built[i].data);
                problems.Add("NavMesh: a built tile did not fit in the mesh");
                continue;
            }
            ++tiles;
        }
    }
};

float NavMeshPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh::Impl> NavMesh::Impl::Prepare(const NavMeshGeometry& geometry,
                                                      const NavMeshBuildSettings& settings,
                                                      Problems& problems) {
    // Checked before use, because cellSize and cellHeight are divisors below. A tile spans 16 to
    // 1024 cells. A radius of 0 is allowed, a height of 0 is not.
    if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f || settings.tileSize < 16 ||
        settings.tileSize > 1024 || settings.agentHeight <= 0.0f || settings.agentRadius < 0.0f) {
        problems.Add(
            fmt::format("NavMesh: unusable build settings (cell {} x {}, tile {}, agent {} x {})",
                        settings.cellSize, settings.cellHeight, settings.tileSize,
                        settings.agentRadius, settings.agentHeight));
        return nullptr;
    }
    if (geometry.triangleCount() == 0) {
        problems.Add("NavMesh: no geometry to build on");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Impl& m = *impl;
    m.settings = settings;
    m.geometry = geometry;
    const Bounds all = geometry.bounds();
    // Bounds with no extent above 0 mean no clipping, and the whole geometry is used.
    const bool clipped = glm::any(glm::greaterThan(settings.bounds.extents, glm::vec3(0.0f)));
    const Bounds region = clipped ? settings.bounds : all;
    m.low = region.min();
    m.high = region.max();
    // The height range is the geometry's, within the region's.
    m.low.y = std::max(region.min().y, all.min().y) - 1.0f;
    m.high.y = std::min(region.max().y, all.max().y) + settings.agentHeight + 1.0f;
    if (m.high.y <= m.low.y) {
        problems.Add("NavMesh: the region holds none of the geometry");
        return nullptr;
    }

    rcConfig& config = m.config;
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    // Rounded to the strict side: with cells 0.25 wide and high, a height of 1.8 needs 8 cells
    // (7.2 rounded up), a climb of 0.4 allows 1 (1.6 rounded down) and a radius of 0.6 takes 3
    // (2.4 rounded up).
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: isolated regions under 64 are dropped, and those under
    // 400 are merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    config.tileSize = settings.tileSize;
    // Erosion eats in from the edge of the field by the radius; 3 more cells keep that edge well
    // outside the tile itself. A radius of 3 cells gives a border of 6, and a tile of 64 cells is
    // then built as a field 76 wide.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + 2 * config.borderSize;
    config.height = config.width;

    m.tileWidth = static_cast<float>(config.tileSize) * config.cs;
    // At least one tile, also for a region flat in x or z. A remainder gets a tile of its own, so
    // 40 units at a width of 16 make 3.
    m.tilesX = std::max(1, static_cast<int>(std::ceil((m.high.x - m.low.x) / m.tileWidth)));
    m.tilesZ = std::max(1, static_cast<int>(std::ceil((m.high.z - m.low.z) / m.tileWidth)));
    const int tileCount = m.tilesX * m.tilesZ;
    // Bits needed to number the tiles: 5 tiles round up to 8, which takes 3 bits, and the polygon
    // index gets the other 19. At most 14 bits may go to tiles, which leaves room for 256 polygons
    // in each, so the limit is 16384 tiles.
    const int tileBits = std::countr_zero(std::bit_ceil(static_cast<unsigned>(tileCount)));
    if (tileBits > kReferenceBits - 8) {
        problems.Add(fmt::format("NavMesh: {} tiles are more than a mesh can hold", tileCount));
        return nullptr;
    }
    // Given no count, one hardware thread is left free, within 1 to 8: 4 give 3, 16 give 8, and an
    // unknown count, reported as 0, gives 1.
    m.threads = settings.threads > 0
                    ? settings.threads
                    : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 9u)) - 1;

    // Each triangle goes to every tile its bounds touch, border included.
    m.binned.resize(static_cast<size_t>(tileCount));
    const float border = static_cast<float>(config.borderSize) * config.cs;
    const auto& vertices = m.geometry.vertices();
    for (size_t t = 0; t < m.geometry.triangleCount(); ++t) {
        const std::uint32_t* tri = &m.geometry.triangles()[t * 3];
        const glm::vec3 a = vertices[tri[0]], b = vertices[tri[1]], c = vertices[tri[2]];
        const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        if (hi.y < m.low.y || lo.y > m.high.y) {
            continue;
        }
        const auto cell = [&](float v, float origin) {
            return static_cast<int>(std::floor((v - origin) / m.tileWidth));
        };
        const int x0 = std::max(0, cell(lo.x - border, m.low.x));
        const int z0 = std::max(0, cell(lo.z - border, m.low.z));
        const int x1 = std::min(m.tilesX - 1, cell(hi.x + border, m.low.x));
        const int z1 = std::min(m.tilesZ - 1, cell(hi.z + border, m.low.z));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                m.binned[static_cast<size_t>(z * m.tilesX + x)].push_back(static_cast<int>(t));
            }
        }
    }

    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, &m.low.x);
    meshParams.tileWidth = m.tileWidth;
    meshParams.tileHeight = m.tileWidth;
    // Powers of two that match the split above: 3 tile bits give 8 tiles of up to 524288 polygons
    // each.
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (kReferenceBits - tileBits);
    m.maxPolysPerTile = meshParams.maxPolys;
    m.mesh.reset(dtAllocNavMesh());
    m.query.reset(dtAllocNavMeshQuery());
    if (!m.mesh || !m.query || dtStatusFailed(m.mesh->init(&meshParams)) ||
        dtStatusFailed(m.query->init(m.mesh.get(), kQueryNodes))) {
        problems.Add(fmt::format("NavMesh: Detour could not be set up for {} tiles", tileCount));
        return nullptr;
    }
    m.filter.setIncludeFlags(kWalkableFlag);
    m.filter.setExcludeFlags(0);
    return impl;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry,
                                        const NavMeshBuildSettings& settings,
                                        std::vector<std::string>* problemsOut) {
    Report report{{}, problemsOut};
    std::unique_ptr<Impl> impl = Impl::Prepare(geometry, settings, report.problems);
    if (impl == nullptr) {
        return nullptr;
    }
    std::vector<int> everyTile(impl->binned.size());
    for (size_t i = 0; i < everyTile.size(); ++i) {
        everyTile[i] = static_cast<int>(i);
    }
    impl->Rebuild(everyTile, report.problems);
    if (impl->tiles == 0) {
        report.problems.Add("NavMesh: nothing walkable in the region");
        return nullptr;
    }
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::unique_ptr<NavMesh> NavMesh::FromTiles(const NavMeshGeometry& geometry,
                                            const NavMeshBuildSettings& settings,
                                            std::span<const NavMeshTileData> tiles,
                                            std::string& problem) {
    std::vector<std::string> problems;
    std::unique_ptr<Impl> impl;
    {
        // The braces matter: the report fills `problems` only when it is destroyed, which has to
        // happen before the list is read below.
        Report report{{}, &problems};
        impl = Impl::Prepare(geometry, settings, report.problems);
    }
    if (impl == nullptr) {
        problem = problems.empty() ? "cannot be laid out" : problems.front();
        return nullptr;
    }
    Impl& m = *impl;
    NavMeshTileCheck::Expected expected;
    expected.cellSize = m.config.cs;
    expected.agentHeight = settings.agentHeight;
    expected.agentRadius = settings.agentRadius;
    expected.agentMaxClimb = settings.agentMaxClimb;
    expected.maxPolys = m.maxPolysPerTile;
    for (const NavMeshTileData& tile : tiles) {
        if (tile.x < 0 || tile.x >= m.tilesX || tile.z < 0 || tile.z >= m.tilesZ) {
            problem = fmt::format("has a tile at ({}, {}) outside the {} x {} grid", tile.x, tile.z,
                                  m.tilesX, m.tilesZ);
            return nullptr;
        }
        if (m.mesh->getTileAt(tile.x, tile.z, 0) != nullptr) {
            problem = fmt::format("has the tile at ({}, {}) twice", tile.x, tile.z);
            return nullptr;
        }
        // A tile reaches at most its border beyond its square; its heights, the agent's height
        // above the region's (the headroom Recast keeps), and a metre either way.
        const float border = static_cast<float>(m.config.borderSize) * m.config.cs + m.config.cs;
        expected.low = {m.low.x + static_cast<float>(tile.x) * m.tileWidth - border, m.low.y - 1.0f,
                        m.low.z + static_cast<float>(tile.z) * m.tileWidth - border};
        expected.high = {m.low.x + static_cast<float>(tile.x + 1) * m.tileWidth + border,
                         m.high.y + settings.agentHeight + 1.0f,
                         m.low.z + static_cast<float>(tile.z + 1) * m.tileWidth + border};
        expected.x = tile.x;
        expected.z = tile.z;
        // Must come before addTile, which takes counts and sizes from the header as it finds them.
        if (std::string why = NavMeshTileCheck::Check(tile.bytes, expected); !why.empty()) {
            problem = fmt::format("has a malformed tile at ({}, {}): {}", tile.x, tile.z, why);
            return nullptr;
        }
        // Detour's allocator is needed because the mesh releases the bytes with dtFree. The copy
        // is needed too, as the caller keeps its own bytes and addTile writes links into the data.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM));
        if (data == nullptr) {
            problem = "does not fit in memory";
            return nullptr;
        }
        std::memcpy(data, tile.bytes.data(), tile.bytes.size());
        if (dtStatusFailed(m.mesh->addTile(data, static_cast<int>(tile.bytes.size()),
                                           DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            problem = fmt::format("has a tile at ({}, {}) the mesh refuses", tile.x, tile.z);
            return nullptr;
        }
        ++m.tiles;
    }
    if (m.tiles == 0) {
        problem = "holds no tiles";
        return nullptr;
    }
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::vector<NavMeshTileData> NavMesh::TileData() const {
    std::vector<NavMeshTileData> tiles;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr || tile->dataSize <= 0) {
            continue;
        }
        NavMeshTileData& copy = tiles.emplace_back();
        copy.x = tile->header->x;
        copy.z = tile->header->y;
        copy.bytes.assign(tile->data, tile->data + tile->dataSize);
    }
    // In grid order, so that the same mesh always gives the same bytes.
    std::sort(tiles.begin(), tiles.end(), [](const NavMeshTileData& a, const NavMeshTileData& b) {
        return std::pair(a.z, a.x) < std::pair(b.z, b.x);
    });
    return tiles;
}

const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

Bounds NavMesh::bounds() const {
    return {0.5f * (impl_->low + impl_->high), 0.5f * (impl_->high - impl_->low)};
}

int NavMesh::tileCount() const {
    return impl_->tiles;
}

unsigned NavMesh::version() const {
    return impl_->version;
}

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) const {
    // The search box has corners farther away than maxDistance, hence the distance test below:
    // with 1, a point 0.9 off in both x and z is in the box but about 1.27 away, and is refused. A
    // negative maxDistance always fails. `hit` is left alone on failure.
    const glm::vec3 extents(std::max(maxDistance, 0.0f));
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, &extents.x, &impl_->filter, &ref,
                                                     &nearest.x)) ||
        ref == 0 || glm::distance(nearest, point) > maxDistance) {
        return false;
    }
    hit = nearest;
    return true;
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path,
                            float snapDistance) const {
    // Emptied first, so each failing return leaves an invalid path without corners.
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    // Reaches at least 2 units up and down even for a small snap distance, so a point somewhat
    // above the floor still finds it.
    const glm::vec3 extents(snapDistance, std::max(snapDistance, 2.0f), snapDistance);
    dtPolyRef start = 0, end = 0;
    glm::vec3 startPoint, endPoint;
    dtNavMeshQuery& query = *impl_->query;
    if (dtStatusFailed(
            query.findNearestPoly(&from.x, &extents.x, &impl_->filter, &start, &startPoint.x)) ||
        start == 0 ||
        dtStatusFailed(
            query.findNearestPoly(&to.x, &extents.x, &impl_->filter, &end, &endPoint.x)) ||
        end == 0) {
        return false;
    }
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    // When the target cannot be reached, findPath still succeeds with the way to the polygon
    // nearest to it; the last polygon then differs from `end`.
    const dtStatus found = query.findPath(start, end, &startPoint.x, &endPoint.x, &impl_->filter,
                                          polys, &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) {
        return false;
    }
    bool partial = polys[count - 1] != end || dtStatusDetail(found, DT_PARTIAL_RESULT);
    // A partial path stops on the last polygon, so the target moves to the closest point there;
    // corners towards the old one would leave the surface.
    if (polys[count - 1] != end) {
        query.closestPointOnPoly(polys[count - 1], &endPoint.x, &endPoint.x, nullptr);
    }
    glm::vec3 corners[kMaxCorners];
    unsigned char cornerFlags[kMaxCorners];
    dtPolyRef cornerPolys[kMaxCorners];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(&startPoint.x, &endPoint.x, polys, count,
                                              &corners[0].x, cornerFlags, cornerPolys, &cornerCount,
                                              kMaxCorners)) ||
        cornerCount == 0) {
        return false;
    }
    path.corners.assign(corners, corners + cornerCount);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMesh::MoveAlongSurface(glm::vec3 from, glm::vec3 to, glm::vec3& result) const {
    const glm::vec3 extents(0.5f, 2.0f, 0.5f);
    dtPolyRef start = 0;
    glm::vec3 startPoint;
    dtNavMeshQuery& query = *impl_->query;
    if (dtStatusFailed(
            query.findNearestPoly(&from.x, &extents.x, &impl_->filter, &start, &startPoint.x)) ||
        start == 0) {
        return false;
    }
    dtPolyRef visited[16];
    int visitedCount = 0;
    glm::vec3 moved;
    // Slides along walls instead of crossing them, but does not follow the ground's height;
    // getPolyHeight below supplies that from the polygon last visited. If it fails, the height
    // stays as the slide left it.
    if (dtStatusFailed(query.moveAlongSurface(start, &startPoint.x, &to.x, &impl_->filter, &moved.x,
                                              visited, &visitedCount, 16)) ||
        visitedCount == 0) {
        return false;
    }
    float height = moved.y;
    if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], &moved.x, &height))) {
        moved.y = height;
    }
    result = moved;
    return true;
}

NavMeshObstacleId NavMesh::AddObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees) {
    if (static_cast<int>(impl_->obstacles.size()) >= impl_->settings.maxObstacles) {
        Log::Error("NavMesh: no room for another obstacle ({} at most)",
                   impl_->settings.maxObstacles);
        return 0;
    }
    // The mesh keeps the agent's radius from walls; an obstacle must keep it too.
    const glm::vec3 half =
        glm::max(halfExtents, glm::vec3(0.0f)) +
        glm::vec3(impl_->settings.agentRadius, 0.0f, impl_->settings.agentRadius);
    const float yaw = glm::radians(yawDegrees);
    // Positive yaw turns +z towards +x.
    const glm::vec3 along(std::sin(yaw), 0.0f, std::cos(yaw));
    // At 90 degrees `along` is (1, 0, 0) and `across` is (0, 0, -1): a box with grown half sizes
    // of 1 in x and 2 in z then covers 2 either way in x and 1 in z.
    const glm::vec3 across(std::cos(yaw), 0.0f, -std::sin(yaw));
    Obstacle obstacle;
    const std::array<glm::vec2, 4> signs{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    obstacle.low = glm::vec2(centre.x, centre.z);
    obstacle.high = obstacle.low;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 corner =
            centre + signs[i].x * half.x * across + signs[i].y * half.z * along;
        obstacle.corners[i] = corner;
        obstacle.low = glm::min(obstacle.low, glm::vec2(corner.x, corner.z));
        obstacle.high = glm::max(obstacle.high, glm::vec2(corner.x, corner.z));
    }
    obstacle.bottom = centre.y - half.y;
    obstacle.top = centre.y + half.y;
    const NavMeshObstacleId id = impl_->nextObstacle++;
    impl_->obstacles.emplace(id, obstacle);
    impl_->MarkDirty(obstacle.low, obstacle.high);
    return id;
}

void NavMesh::RemoveObstacle(NavMeshObstacleId id) {
    const auto found = impl_->obstacles.find(id);
    if (found == impl_->obstacles.end()) {
        return;
    }
    // Before the erase, which would destroy the bounds being read.
    impl_->MarkDirty(found->second.low, found->second.high);
    impl_->obstacles.erase(found);
}

bool NavMesh::Update() {
    if (impl_->dirty.empty()) {
        return true;
    }
    // Taken as a list because Rebuild hands work out by index; the set is emptied at once, so that
    // later changes gather for the next call.
    const std::vector<int> tiles(impl_->dirty.begin(), impl_->dirty.end());
    impl_->dirty.clear();
    Problems problems;
    impl_->Rebuild(tiles, problems);
    for (const std::string& line : problems.Take()) {
        Log::Error("{}", line);
    }
    // Goes up only when tiles were built again, so a holder of paths can compare versions to see
    // whether to ask anew.
    ++impl_->version;
    return true;
}

}  // namespace lurno
