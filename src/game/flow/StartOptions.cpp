/*
 * Hangs the particle object on the player's car once, at Start, so the car must be in the scene by
 * then.
 */
#include "game/flow/StartOptions.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/flow/CarSpawn.h"

namespace lurno {

void StartOptions::Start() {
    GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    GameObject* effect = particle.Get();
    LURNO_FAIL_IF(car == nullptr || effect == nullptr, "StartOptions: {} to attach to",
                  car == nullptr ? "no \"PlayerCar\"" : "no particle object");
    effect->SetParent(car, false);
    // Set after parenting, so the offset is measured from the car.
    effect->transform().SetLocalPosition(offset);
}

}  // namespace lurno
