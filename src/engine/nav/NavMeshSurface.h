// The navigation mesh of a scene: a component (one per scene, on the map's root) that builds
// its NavMesh from the scene's static colliders and keeps it up to date with the scene's
// NavMeshObstacles. Agents and obstacles find it through ForScene().
//
// BuildInBackground() gathers the geometry at once (on the main thread, from the components)
// and builds the tiles on worker threads while the scene goes on loading; Build() does both at
// once. With a baked file (NavMeshFile) made from the same geometry and settings, the tiles are
// read from it instead of built. Until the mesh is ready, agents keep their requests pending and
// obstacles wait. Every frame (LateUpdate) the surface applies the obstacles' changes, after the
// agents and the obstacles' owners moved in their Updates.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace lurno {

class Scene;

class NavMeshSurface : public Component {
    LURNO_COMPONENT(NavMeshSurface)
public:
    NavMeshSurface() = default;
    // A copy builds its own mesh: the built one stays with the original.
    NavMeshSurface(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    NavMeshBuildSettings settings;
    // Objects on these layers (a bit mask) are solid only: buildings, never walked on.
    std::uint32_t solidLayers = 0;
    // The baked mesh read in place of a build when it was made from this scene's geometry and
    // settings; empty: always build. A missing, stale or damaged file is one log line, and the
    // mesh is built as without one.
    std::filesystem::path bakedFile;

    // Gathers the scene's static colliders now and builds on worker threads. A build already
    // running is waited for first.
    void BuildInBackground();
    // Gathers and builds now; false (logged) when no mesh could be made.
    bool Build();
    // Gathers and builds now, whatever bakedFile holds, and writes the mesh to `file`. False
    // (logged) when no mesh could be made or the file not written.
    bool BakeTo(const std::filesystem::path& file);
    // A background build has finished (or none was started): navMesh() is what it will be.
    bool isBuilding() const;
    // Blocks until a background build is done. Returns whether a mesh was made.
    bool WaitUntilBuilt();
    // Seconds the last build (or read) took, gathering included, not counting the time its
    // result waited to be taken up.
    float buildSeconds() const { return buildSeconds_; }
    // The mesh was read from the baked file rather than built.
    bool fromBakedFile() const { return fromBakedFile_; }

    // The built mesh, or nullptr before a build ends (or when it failed).
    NavMesh* navMesh() const { return mesh_.get(); }

    // The enabled surface of `scene` (the first when several), or nullptr.
    static NavMeshSurface* ForScene(const Scene* scene);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // Takes over a finished background build.
    void Collect();

    struct Built {
        std::unique_ptr<NavMesh> mesh;
        std::vector<std::string> problems;
        // Why the baked file was not used; empty when it was, or there is none.
        std::string bakedProblem;
        bool fromFile = false;
        std::uint64_t inputHash = 0;
        float seconds = 0.0f;  // on the worker thread
    };
    void StartBuild(bool readBakedFile);

    std::unique_ptr<NavMesh> mesh_;
    std::future<Built> pending_;
    float buildSeconds_ = 0.0f;
    float gatherSeconds_ = 0.0f;
    bool fromBakedFile_ = false;
    std::uint64_t inputHash_ = 0;
};

}  // namespace lurno
