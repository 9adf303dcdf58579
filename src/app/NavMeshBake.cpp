/*
 * Bakes the maps one after another in a single runtime: each map is registered as the bake scene,
 * loaded, stepped for one frame, and its surface written to a file. A map that fails is reported
 * and counted while the loop goes on, so one run names every failure, and the count decides the
 * exit status.
 */
#include "app/NavMeshBake.h"

#include <ostream>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "content/GameScenes.h"
#include "content/maps/MapWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"

namespace lurno {

int NavMeshBake::Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        err << fmt::format("lurno: cannot make the folder {}: {}\n", folder.string(),
                           error.message());
        return 1;
    }
    // The build's log shows only what went wrong, and a line per map.
    Log::SetQuiet(true);
    Runtime runtime;
    InputSystem input(runtime);
    PhysicsWorld physics(runtime);
    GameScenes::Register();
    int failed = 0;
    for (const std::string_view map : MapWorld::kMaps) {
        // The same scene name is registered anew for each map, so this has to come before the
        // load.
        GameScenes::RegisterNavigationBake(map);
        NavMeshSurface* surface = nullptr;
        if (SceneManager::LoadScene(GameScenes::kNavigationBakeScene)) {
            // Loading only asks for the scene; it is built at the end of a frame, so the surface
            // can be looked up only after this step.
            runtime.Step(1.0f / 60.0f);
            surface = NavMeshSurface::ForScene(SceneManager::ActiveScene());
        }
        const std::filesystem::path file = MapWorld::NavigationFile(folder, map);
        if (surface == nullptr || !surface->BakeTo(file)) {
            err << fmt::format("lurno: no navigation mesh baked for \"{}\"\n", map);
            ++failed;
            continue;
        }
        out << fmt::format("{}: {} tiles in {:.2f} s\n", file.string(),
                           surface->navMesh()->tileCount(), surface->buildSeconds());
    }
    // Unloads the last map while the runtime and the physics world, locals of this function, still
    // exist.
    SceneManager::Shutdown();
    return failed == 0 ? 0 : 1;
}

}  // namespace lurno
