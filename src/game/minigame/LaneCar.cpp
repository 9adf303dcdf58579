#include "game/minigame/LaneCar.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace lurno {

namespace {

// Positions come back through the parent's transform, a rounding away from the lane set.
bool OnLane(float x, float lane) {
    return std::abs(x - lane) <= LaneCar::kLaneTolerance;
}

}  // namespace

bool LaneCar::IsOnLane(float x, float lane) {
    return OnLane(x, lane);
}

void LaneCar::ChangeLane() {
    glm::vec3 position = transform().position();
    if (OnLane(position.x, leftLane)) {
        position.x = rightLane;
    } else if (OnLane(position.x, rightLane)) {
        position.x = leftLane;
    } else {
        return;
    }
    transform().SetPosition(position);
}

}  // namespace lurno
