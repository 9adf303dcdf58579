// For tests that drive a map's car and are not about getting in: the map's avatar takes the seat
// at once, as a game mode seats him (StopTheSystem), instead of walking to the door.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/avatar/AICharacterControl.h"

namespace lurno::test {

// True once the avatar of the active map sits in the player's car.
inline bool SeatPlayerInCar() {
    Scene* scene = SceneManager::ActiveScene();
    GameObject* avatarObject = scene ? scene->Find(AICharacterControl::kName) : nullptr;
    auto* avatar = avatarObject ? avatarObject->GetComponent<AICharacterControl>() : nullptr;
    if (avatar == nullptr) {
        return false;
    }
    avatar->StopTheSystem();
    return avatar->inVehicle;
}

}  // namespace lurno::test
