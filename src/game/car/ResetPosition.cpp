/*
 * Checks the object's height every frame and moves it back up.
 */
#include "game/car/ResetPosition.h"

#include "engine/core/Transform.h"

namespace lurno {

void ResetPosition::Update() {
    if (transform().position().y <= kFloor) {
        transform().SetPosition(kRestart);
    }
}

}  // namespace lurno
