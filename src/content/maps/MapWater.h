// A map's water for surf mode: a round surface named "Water" (the name the wheels float on),
// built inactive; the map's mode system shows it in surf mode. It looks like water: waves roll
// over it (WaterSurface), it mirrors the sky, and it clears towards the shore, where the land
// shows through the shallows. The wheels ride its flat collider.
#pragma once

#include <optional>

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lurno {

class GameObject;
class MapTerrain;
class RoadPath;

class MapWater {
public:
    static constexpr std::string_view kName = "Water";
    // The ground the wheels take the water for.
    static constexpr std::string_view kGround = "WetAsphalt";

    struct Pond {
        glm::vec3 centre{0.0f};  // its height is the water level
        float radius = 0.0f;     // m, to where the shore has risen out of the water
    };
    // Digs a pond into `land` (after carving, before painting) beside `road` at its point `at`,
    // on the side farther from the other roads (or, given `awayFrom`, from that point: the
    // parking area beside the same road): a basin of `radius` and a shore of `shore` metres,
    // whose far edge comes within a few metres of the road's edge. The water lies a little
    // below the road there.
    static Pond DigBeside(MapTerrain& land, const RoadPath& road, size_t at, float radius,
                          float shore, std::optional<glm::vec2> awayFrom = std::nullopt);

    // A disc of `radius` metres round `centre` (its height is the water level), under `root`.
    // `ground` gives the land's height at a point, so that the shallows are clear; without it
    // the water clears only over its last metres.
    static GameObject& Build(GameObject& root, glm::vec3 centre, float radius,
                             const std::function<float(glm::vec2)>& ground = nullptr);
};

}  // namespace lurno
