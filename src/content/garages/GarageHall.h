// The hall a garage's cars stand in: a floor, walls with pillars, a ceiling with light strips,
// one display platform per car and the garage's sign on the back wall. The cars stand in two
// rows facing the aisle the avatar walks down, from the entrance (z < 0) towards the back.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lurno {

class Scene;

class GarageHall {
public:
    enum class Floor { Tiles, PolishedConcrete };
    // A workshop: pillars between the bays, light strips, chevrons on the sign. A showroom:
    // glossy wall panels split by light slits, a light cove under the ceiling, a grid of light
    // panels, pale plinths, a runner down the aisle and a ring on the sign.
    enum class Style { Workshop, Showroom };
    struct Look {
        Style style = Style::Workshop;
        Floor floor = Floor::Tiles;
        glm::vec4 accent{1.0f, 0.56f, 0.12f, 1.0f};  // the platforms' rims and the sign
        glm::vec4 wall{0.42f, 0.43f, 0.46f, 1.0f};
        glm::vec3 lightColour{1.0f, 0.95f, 0.88f};
    };
    // Where a car stands: the platform's top, and the way the car faces.
    struct Bay {
        glm::vec3 position;
        float yawDegrees;
    };
    static constexpr float kPlatformHeight = 0.12f;
    // Where the avatar comes in, and where the camera sees the hall from.
    static constexpr glm::vec3 kEntrance{0.0f, 0.0f, -2.0f};
    static constexpr glm::vec3 kViewPoint{0.0f, 3.3f, -7.5f};
    static constexpr glm::vec3 kViewTarget{0.0f, 0.9f, 9.0f};

    // Builds the hall with `bayCount` platforms (at most eight) and its lights and camera ("Main
    // Camera"); returns the bays in order: the left row from the entrance back, then the right.
    static std::vector<Bay> Build(Scene& scene, const Look& look, int bayCount);
};

}  // namespace lurno
