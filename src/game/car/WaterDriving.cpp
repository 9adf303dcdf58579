/*
 * Swaps the player's car between its own helper strengths and the water ones, depending on whether
 * all four wheels are in water. Each frame Update first makes sure it holds a car, then polls the
 * wheels' own flags. The car's strengths are saved when it is found, before the water values can
 * overwrite them, and written back on the way out.
 */
#include "game/car/WaterDriving.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/car/CarController.h"
#include "game/car/CarWheel.h"
#include "game/flow/CarSpawn.h"

namespace lurno {

// Searches only while the handle is empty, so a car that is gone leads to a new search and a fresh
// save of strengths.
bool WaterDriving::FindCar() {
    if (carController) {
        return true;
    }
    GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    CarController* controller = car != nullptr ? car->GetComponent<CarController>() : nullptr;
    if (controller == nullptr) {
        return false;
    }
    carController = controller;
    // The order must match kWheelPaths, since both are walked with the same index.
    const std::array<Handle<CarWheel>*, 4> wheels{&wheelCollider_BL, &wheelCollider_FL,
                                                  &wheelCollider_FR, &wheelCollider_BR};
    for (size_t i = 0; i < wheels.size(); ++i) {
        GameObject* wheel = car->FindPath(kWheelPaths[i]);
        *wheels[i] = wheel != nullptr ? wheel->GetComponent<CarWheel>() : nullptr;
    }
    steerHelperLinearVelStrength = controller->steerHelperLinearVelStrength;
    steerHelperAngularVelStrength = controller->steerHelperAngularVelStrength;
    tractionHelperStrength = controller->tractionHelperStrength;
    return true;
}

bool WaterDriving::AllWheelsInWater() const {
    for (const Handle<CarWheel>* handle :
         {&wheelCollider_BL, &wheelCollider_FL, &wheelCollider_FR, &wheelCollider_BR}) {
        const CarWheel* wheel = handle->Get();
        // A wheel that was not found counts as dry, so a car lacking one of the four never floats.
        if (wheel == nullptr || !wheel->isWheelInWater) {
            return false;
        }
    }
    return true;
}

void WaterDriving::Update() {
    if (!FindCar()) {
        // The wheels read this class-wide flag, so it must not stay up without a car.
        isCarInWater = false;
        return;
    }
    CarController& car = *carController;
    // Written every frame in the water, so changes made elsewhere to these three strengths do not
    // last while the car floats.
    if (AllWheelsInWater()) {
        isCarInWater = true;
        car.steerHelperLinearVelStrength = kWaterLinearHelper;
        car.steerHelperAngularVelStrength = kWaterAngularHelper;
        car.tractionHelperStrength = kWaterTractionHelper;
    } else if (isCarInWater) {
        // Only on the way out: on land the car's strengths are its own, and whatever else
        // retunes them (a mission) is not undone here every frame.
        isCarInWater = false;
        car.steerHelperLinearVelStrength = steerHelperLinearVelStrength;
        car.steerHelperAngularVelStrength = steerHelperAngularVelStrength;
        car.tractionHelperStrength = tractionHelperStrength;
    }
}

void WaterDriving::OnDestroy() {
    // The flag is static and outlives the component; left up, it would carry over into the next
    // map.
    isCarInWater = false;
}

}  // namespace lurno
