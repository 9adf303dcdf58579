/*
 * Builds or reads a scene's navigation mesh on a worker task and swaps it in on the caller's side.
 * StartBuild gathers the geometry and leaves a future in pending_; Collect, reached through
 * LateUpdate or WaitUntilBuilt, empties that future and replaces mesh_ with its hash and timings.
 * After that, each LateUpdate carves the scene's obstacles into the mesh before updating it.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshObstacle.h"

namespace lurno {

namespace {

using Clock = std::chrono::steady_clock;

// Kept in the order of enabling, which decides the surface ForScene finds first. The pointers are
// not owned; OnDisable takes them out.
std::vector<NavMeshSurface*>& Enabled() {
    static std::vector<NavMeshSurface*> enabled;
    return enabled;
}

float SecondsSince(Clock::time_point start) {
    return std::chrono::duration<float>(Clock::now() - start).count();
}

}  // namespace

NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other),
      settings(other.settings),
      solidLayers(other.solidLayers),
      bakedFile(other.bakedFile) {}

NavMeshSurface::~NavMeshSurface() {
    if (pending_.valid()) {
        pending_.wait();
    }
}

void NavMeshSurface::BuildInBackground() {
    StartBuild(true);
}

void NavMeshSurface::StartBuild(bool readBakedFile) {
    // Takes up an earlier build first, so pending_ never holds more than one.
    WaitUntilBuilt();
    const Clock::time_point start = Clock::now();
    Scene* scene = gameObject().scene();
    LURNO_ASSERT(scene != nullptr, "NavMeshSurface on \"{}\" is in no scene", gameObject().name());
    NavMeshGeometry geometry = NavMeshGeometry::FromColliders(*scene, settings.bounds, solidLayers);
    gatherSeconds_ = SecondsSince(start);
    const std::filesystem::path file = readBakedFile ? bakedFile : std::filesystem::path();
    // The task works on its own copies of the geometry, settings and path and does not touch the
    // component, whose fields may change meanwhile.
    pending_ =
        std::async(std::launch::async, [geometry = std::move(geometry), settings = settings, file] {
            const Clock::time_point start = Clock::now();
            Built built;
            built.inputHash = NavMeshFile::InputHash(geometry, settings);
            if (!file.empty()) {
                built.mesh = NavMeshFile::Load(file, geometry, settings, built.inputHash,
                                               built.bakedProblem);
                built.fromFile = built.mesh != nullptr;
            }
            // Also reached when the baked file was refused; bakedProblem then travels along with
            // the freshly built mesh.
            if (built.mesh == nullptr) {
                built.mesh = NavMesh::Build(geometry, settings, &built.problems);
            }
            built.seconds = SecondsSince(start);
            return built;
        });
}

bool NavMeshSurface::Build() {
    BuildInBackground();
    return WaitUntilBuilt();
}

bool NavMeshSurface::BakeTo(const std::filesystem::path& file) {
    StartBuild(false);
    if (!WaitUntilBuilt()) {
        return false;
    }
    // Saved right after Collect, before a LateUpdate can carve obstacles into the mesh. inputHash_
    // was set together with mesh_.
    return NavMeshFile::Save(file, *mesh_, inputHash_);
}

// Turns false as soon as the task ends, while navMesh() changes only when Collect runs.
bool NavMeshSurface::isBuilding() const {
    return pending_.valid() &&
           pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool NavMeshSurface::WaitUntilBuilt() {
    if (pending_.valid()) {
        pending_.wait();
        Collect();
    }
    return mesh_ != nullptr;
}

void NavMeshSurface::Collect() {
    // The obstacles cut into the old mesh are cut again into the new one.
    for (NavMeshObstacle* obstacle : NavMeshObstacle::Live()) {
        // The ids belong to the mesh about to be dropped, so they are forgotten rather than
        // removed. The time stood still is kept, so a parked box is cut again at the next
        // LateUpdate.
        if (obstacle->surface_.Get() == this) {
            obstacle->id_ = 0;
            obstacle->carvedInto_ = nullptr;
            obstacle->surface_ = {};
        }
    }
    // Leaves pending_ invalid, so each build is collected once; an exception thrown in the task
    // comes out here.
    Built built = pending_.get();
    if (!built.bakedProblem.empty()) {
        Log::Warning("NavMeshSurface: the baked navigation mesh {} {}; building it for \"{}\"",
                     bakedFile.string(), built.bakedProblem, gameObject().name());
    }
    for (const std::string& problem : built.problems) {
        Log::Error("{} (\"{}\")", problem, gameObject().name());
    }
    // The old mesh goes even when the build failed, so pointers from an earlier navMesh() call do
    // not outlive this.
    mesh_ = std::move(built.mesh);
    fromBakedFile_ = built.fromFile;
    inputHash_ = built.inputHash;
    buildSeconds_ = gatherSeconds_ + built.seconds;
    if (mesh_ == nullptr) {
        Log::Error("NavMeshSurface: no navigation mesh for \"{}\"", gameObject().name());
    } else {
        Log::Info("NavMeshSurface: \"{}\" has {} tiles, {} in {:.2f} s ({:.2f} s gathering)",
                  gameObject().name(), mesh_->tileCount(),
                  fromBakedFile_ ? "read from its baked file" : "built", buildSeconds_,
                  gatherSeconds_);
    }
}

NavMeshSurface* NavMeshSurface::ForScene(const Scene* scene) {
    for (NavMeshSurface* surface : Enabled()) {
        if (surface->gameObject().scene() == scene) {
            return surface;
        }
    }
    return nullptr;
}

void NavMeshSurface::OnEnable() {
    Enabled().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Enabled(), this);
}

void NavMeshSurface::OnDestroy() {
    if (pending_.valid()) {
        pending_.wait();
    }
}

void NavMeshSurface::LateUpdate() {
    // A wait of zero seconds only polls, so a running build does not hold up the frame.
    if (pending_.valid() &&
        pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Collect();
    }
    if (mesh_ == nullptr) {
        return;
    }
    // Live() spans all scenes, hence the comparison.
    for (NavMeshObstacle* obstacle : NavMeshObstacle::Live()) {
        if (obstacle->gameObject().scene() == gameObject().scene()) {
            obstacle->Carve(*this, Time::deltaTime());
        }
    }
    mesh_->Update();
}

}  // namespace lurno
