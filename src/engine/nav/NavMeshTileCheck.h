// Internal to engine/nav: checks a tile's navigation data, read from a file, before Detour sees
// it. Detour trusts every count and index in a tile, so each one is held against the data's own
// size and against the tile the mesh expects at that place: a tile that passes can be added and
// queried without reading or writing outside its data.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/vec3.hpp>

namespace lurno {

class NavMeshTileCheck {
public:
    // What the mesh's own builder would have made at the tile's place.
    struct Expected {
        int x = 0;
        int z = 0;
        float cellSize = 0.0f;
        float agentHeight = 0.0f;
        float agentRadius = 0.0f;
        float agentMaxClimb = 0.0f;
        int maxPolys = 0;
        // Every vertex lies within these, metres.
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    // Empty when the tile is sound; otherwise what is wrong with it.
    static std::string Check(std::span<const std::uint8_t> bytes, const Expected& expected);
};

}  // namespace lurno
