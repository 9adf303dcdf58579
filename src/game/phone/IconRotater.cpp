/*
 * The step is per frame: 12 degrees a second at 60 frames.
 */
#include "game/phone/IconRotater.h"

#include "engine/core/Transform.h"

namespace lurno {

void IconRotater::Update() {
    transform().Rotate({0.0f, 0.0f, 1.0f}, kDegreesPerFrame, true);
}

}  // namespace lurno
