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
};

}  // namespace lurno
