// The walking man of the garages and the maps: a 1.8 m humanoid dressed from the wardrobe
// (content/characters/Wardrobe, game/custom/ClothChange), skinned on a skeleton of bones, with
// idle, walk, run and jump clips, a CharacterController, an Animator and the third-person
// character and user control. Its pivot is at the feet; its tag is left for the scene to set.
//
// The bones are the objects named in AvatarBones ("Hips", "Hips/Spine/Chest", ...).
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

namespace lurno {

class FollowCamera;
class GameObject;
class Scene;

class Avatar {
public:
    // The walking stick's object, which the garage menu and the runner's walk-to find.
    static constexpr std::string_view kJoystickName = "Joystick";

    // The model alone: bones, skeleton, animator and the undressed wardrobe, with no controls
    // and no ClothChange (the character scene's stage adds its own).
    static GameObject& BuildModel(Scene& scene, std::string_view name, glm::vec3 position,
                                  float yawDegrees);
    // Builds the avatar as a root object of `scene`, standing at `position`, facing
    // `yawDegrees` (0 looks along +z, 90 along +x), dressed in the profile's outfit.
    static GameObject& Build(Scene& scene, std::string_view name, glm::vec3 position,
                             float yawDegrees);
    // Adds the on-screen walking controls to `canvas`: "Joystick" (lower left, with its
    // "Knob") and "Jump" (lower right, jumps every ThirdPersonUserControl of the scene), under
    // a holder "HumanControllers" stretched over the canvas, which it returns.
    static GameObject& AddWalkControls(GameObject& canvas);
    // A camera "AvatarCamera" (tagged "MainCamera") that follows `avatar` from behind.
    static FollowCamera& AddFollowCamera(Scene& scene, GameObject& avatar);
};

}  // namespace lurno
