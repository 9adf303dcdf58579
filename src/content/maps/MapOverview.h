// A map as seen from high above, without building it: the colour of its open ground and of the
// rising land at its edge, the patches that mark it out (city blocks, parks, a frozen lake) and
// the centre lines of its roads, each from the same numbers the map's builder lays them with.
// The map choice paints its cards from it (MapCards). Coordinates are the map's own metres,
// (x, z) with +z north, centred on the map's origin.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lurno {

class RoadPath;

struct MapOverview {
    struct Patch {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec4 colour{1.0f};
        bool round = false;  // the ellipse inside the box
    };
    struct Road {
        std::vector<glm::vec2> centre;
        float width = 10.0f;
        glm::vec4 colour{1.0f};
        // Drawn with a pale edge, as a road; without, as a band of ground (a canyon's floor).
        bool edged = true;
    };

    float metresAcross = 1600.0f;
    glm::vec4 ground{0.3f, 0.45f, 0.25f, 1.0f};
    // Beyond this distance from the middle (along x or z) the land rises into the map's wall.
    float rimFrom = 1e9f;
    glm::vec4 rim{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<Patch> patches;  // drawn over the ground, in order
    std::vector<Road> roads;     // drawn over the patches, in order

    // The road's centre line (back to its start for a loop); `width` 0 takes the road's own.
    void AddRoad(const RoadPath& road, glm::vec4 colour, float width = 0.0f, bool edged = true);

    // The overview of one of MapWorld::kMaps; an unknown name is logged and gives the City's, as
    // MapWorld::Build does.
    static MapOverview Of(std::string_view mapName);
};

}  // namespace lurno
