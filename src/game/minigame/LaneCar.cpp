#include "game/minigame/LaneCar.h"

#include "engine/core/Transform.h"

namespace lurno {

void LaneCar::ChangeLane() {
    glm::vec3 position = transform().position();
    if (position.x == leftLane) {
        position.x = rightLane;
    } else if (position.x == rightLane) {
        position.x = leftLane;
    } else {
        return;
    }
    transform().SetPosition(position);
}

}  // namespace lurno
