// The game's scenes, built in code, and the assets they share (interface sounds).
#pragma once

#include <string_view>

namespace lurno {

class GameScenes {
public:
    static constexpr std::string_view kBootScene = "DefaultScene";

    // Registers the game's class-wide state, every scene builder with the SceneManager and the
    // shared assets. Safe to call more than once.
    static void Register();

    // The scene kNavigationBakeScene, registered for `map`: the map's place alone, the colliders
    // the map's own scene has when it starts its navigation mesh, so that a mesh baked there is
    // made from the geometry a load gathers. Its surface is NavMeshSurface::ForScene of it.
    static void RegisterNavigationBake(std::string_view map);
    static constexpr std::string_view kNavigationBakeScene = "NavigationBake";
};

}  // namespace lurno
