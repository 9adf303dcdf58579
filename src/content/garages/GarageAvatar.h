// The avatar of the garages and its walking controls: the walking man "MainMale_Free", the
// "HumanControllers" holder with the "Joystick" and "Jump", and the hall's main camera set to
// follow him. Walking (his user control and the follow camera) stays off until the garage
// menu makes him the player.
#pragma once

#include <glm/vec3.hpp>

namespace lurno {

class FollowCamera;
class GameObject;
class Scene;
class ThirdPersonUserControl;

class GarageAvatar {
public:
    struct Parts {
        GameObject& avatar;    // "MainMale_Free", active, untagged
        GameObject& controls;  // "HumanControllers" on the canvas
        ThirdPersonUserControl& walking;
        FollowCamera* camera;  // on the scene's "Main Camera"; null when the scene has none
    };
    static Parts Add(Scene& scene, GameObject& canvas, glm::vec3 position, float yawDegrees);
};

}  // namespace lurno
