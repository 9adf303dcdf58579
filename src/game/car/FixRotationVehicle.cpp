#include "game/car/FixRotationVehicle.h"

#include "engine/core/GameObject.h"
#include "game/car/CarController.h"
#include "game/flow/CarSpawn.h"

namespace lurno {

void FixRotationVehicle::Start() {
    InvokeRepeating([this] { CheckOverturn(); }, kFirstDelay, kPeriod);
}

void FixRotationVehicle::CheckOverturn() {
    if (!gameObject().CompareTag(CarSpawn::kPlayerCarTag)) {
        return;
    }
    // A stunt tumbles the car on purpose, and its spin limiter brings it down on its wheels.
    if (const auto* car = gameObject().GetComponent<CarController>();
        car != nullptr && car->isForcing) {
        return;
    }
    const float roll = transform().eulerAngles().z;
    if (roll > kRollLow && roll < kRollHigh) {
        transform().SetPosition(transform().position() + kLift);
    }
}

}  // namespace lurno
