// The covered cars of a garage and their lock markers.
//
// A cover is named after the car's stem followed by "Cloth" ("SkylineCloth"), tagged "CarCloth",
// and carries a cloth draped to the car's size, a trigger box a little larger than the car and
// the car itself as its first child: an inactive copy of the car's template, held still
// (kinematic, not driven), whose body is renamed "Body" and carries a trigger box of its own.
// A lock marker is a padlock over the car's platform named after the stem followed by "Lock".
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lurno {

class GameObject;

class CarCovers {
public:
    // How much larger than the car the cover's trigger box is, on every side, metres.
    static constexpr float kTriggerMargin = 0.8f;

    // A cover over a copy of `carTemplate` (a template named "..._withDoor") at `position`
    // under `parent`, the car facing `yawDegrees`.
    static GameObject& AddCover(GameObject& parent, const GameObject& carTemplate,
                                glm::vec3 position, float yawDegrees, glm::vec4 clothColour);
    // A padlock of that car under `locks`, floating at `position`.
    static GameObject& AddLock(GameObject& locks, const GameObject& carTemplate, glm::vec3 position,
                               float yawDegrees);
};

}  // namespace lurno
