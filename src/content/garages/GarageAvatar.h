// The avatar of the garages and its walking controls. For now a stand-in: "MainMale_Free", a
// plain figure on a kinematic capsule that walks with the "Horizontal"/"Vertical" axes once it
// is the player, and the "HumanControllers" holder with the "Joystick" and "Jump" placeholders.
// The humanoid replaces the figure here, and nowhere else.
#pragma once

#include <glm/vec3.hpp>

namespace lurno {

class GameObject;
class Scene;

class GarageAvatar {
public:
    static constexpr float kWalkSpeed = 3.0f;  // m/s
    static constexpr float kCapsuleRadius = 0.35f;
    static constexpr float kCapsuleHeight = 1.8f;

    struct Parts {
        GameObject& avatar;    // "MainMale_Free", active, untagged
        GameObject& controls;  // "HumanControllers" on the canvas
    };
    static Parts Add(Scene& scene, GameObject& canvas, glm::vec3 position, float yawDegrees);
};

}  // namespace lurno
