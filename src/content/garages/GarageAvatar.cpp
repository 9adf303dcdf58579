/*
 * Puts the walking man, his controls and the follow camera into a garage, with walking and
 * following switched off, and returns them for a later switch-on.
 */
#include "content/garages/GarageAvatar.h"

#include "content/characters/Avatar.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lurno {

GarageAvatar::Parts GarageAvatar::Add(Scene& scene, GameObject& canvas, glm::vec3 position,
                                      float yawDegrees) {
    GameObject& avatar = Avatar::Build(scene, "MainMale_Free", position, yawDegrees);
    ThirdPersonUserControl& walking = *avatar.GetComponent<ThirdPersonUserControl>();
    walking.SetEnabled(false);
    GameObject& controls = Avatar::AddWalkControls(canvas);
    FollowCamera* follow = nullptr;
    // The hall's camera frames the title menu first and follows the walker after Start.
    if (GameObject* camera = scene.Find("Main Camera")) {
        follow = &camera->AddComponent<FollowCamera>();
        follow->target = Handle<GameObject>(avatar);
        follow->SetEnabled(false);
    }
    return {avatar, controls, walking, follow};
}

}  // namespace lurno
