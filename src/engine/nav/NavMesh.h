// A navigation mesh: the walkable surface of a place, for agents of one size, in square tiles.
//
// It is built from a triangle soup (NavMeshGeometry): every triangle that is flat enough and has
// room above it for the agent becomes walkable, the rest (walls, steep slopes, anything marked
// unwalkable) only blocks. Tiles are built on their own, so a large map builds in parallel, and
// box obstacles can be switched on and off at run time: only the tiles under the box are rebuilt,
// on the next Update(). Queries answer for the mesh as of the last Update().
//
// All positions are world space, metres. A NavMesh is used from the main thread only; Build()
// itself may run on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Mesh.h"

namespace lurno {

class NavMeshGeometry;

struct NavMeshBuildSettings {
    // The agent the mesh is for: it keeps `agentRadius` from walls, needs `agentHeight` of
    // headroom, steps up `agentMaxClimb` (kerbs, stairs) and walks slopes up to
    // `agentMaxSlopeDegrees`.
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    // Voxel size across and up; a smaller cell follows walls more closely and builds slower.
    float cellSize = 0.4f;
    float cellHeight = 0.1f;
    // Cells along a tile's side.
    int tileSize = 96;
    // The region covered; with zero extents, the bounds of the geometry.
    Bounds bounds;
    // Box obstacles that can be on at once.
    int maxObstacles = 512;
    // Worker threads for the build; 0 picks from the machine's cores.
    int threads = 0;
};

// Whether a path reaches the destination.
enum class NavMeshPathStatus {
    Complete,  // ends at the destination (on the mesh)
    Partial,   // ends at the reachable point nearest to it
    Invalid,   // no path: start or destination off the mesh
};

struct NavMeshPath {
    // From the start to the end, the points where the path turns; empty when invalid.
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    // Length along the corners, m.
    float Length() const;
};

// A built tile as a baked file keeps it: its place in the tile grid (x across, z along) and its
// navigation data.
struct NavMeshTileData {
    int x = 0;
    int z = 0;
    std::vector<std::uint8_t> bytes;
};

// A box obstacle's handle; 0 is none.
using NavMeshObstacleId = std::uint32_t;

class NavMesh {
public:
    // Raised whenever a change to the tile builder makes other tiles from the same geometry and
    // settings, so that tiles baked by an older builder count as stale.
    static constexpr std::uint32_t kBuilderVersion = 1;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh over `geometry`. Returns nullptr when the settings are unusable, the
    // geometry is empty or the region holds too many tiles. What went wrong (also tiles that
    // could not be built) is logged, or, with `problems`, appended there instead, so that a
    // build on a worker thread leaves the log to the main thread.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshBuildSettings& settings,
                                          std::vector<std::string>* problems = nullptr);

    // The mesh over `geometry` made of tiles built earlier (a baked file's) instead of building
    // them; the geometry stays for the tiles that obstacles make rebuild. Every tile is checked
    // before Detour sees it, against the grid and the settings as Build would lay them out.
    // Returns nullptr, with the reason in `problem`, when a tile is malformed, lies outside the
    // grid, comes twice, or there are none.
    static std::unique_ptr<NavMesh> FromTiles(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings,
                                              std::span<const NavMeshTileData> tiles,
                                              std::string& problem);
    // Copies of the tiles as they are now, obstacles cut out included, in grid order.
    std::vector<NavMeshTileData> TileData() const;

    const NavMeshBuildSettings& settings() const;
    Bounds bounds() const;
    int tileCount() const;
    // Grows whenever Update() changed the mesh; paths planned on an older mesh may be stale.
    unsigned version() const;

    // The point of the mesh nearest to `point` within `maxDistance` across and up; false (and
    // `hit` untouched) when there is none.
    bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) const;
    // A path from `from` to `to`, each first taken to the mesh within `snapDistance`. False,
    // with an invalid path, when either end is off the mesh; a destination the start cannot
    // reach gives a partial path to the nearest reachable point.
    bool CalculatePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path,
                       float snapDistance = 1.0f) const;
    // Moves from `from` (on the mesh) towards `to` along the surface, stopping at walls; false
    // when `from` is off the mesh. `result` is on the mesh, at the surface's height.
    bool MoveAlongSurface(glm::vec3 from, glm::vec3 to, glm::vec3& result) const;

    // A box obstacle (world centre, half sizes, turned `yawDegrees` about +y) carved out of the
    // mesh from the next Update(); 0, after a log line, when the obstacle list is full.
    NavMeshObstacleId AddObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees);
    // Takes the obstacle out from the next Update(); unknown ids are ignored.
    void RemoveObstacle(NavMeshObstacleId id);
    // Rebuilds the tiles that obstacle changes touched. Returns true when the mesh is up to
    // date with every change asked for.
    bool Update();

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lurno
