/*
 * Turns one frame's speed, roll and height into recovery actions, adding up the time a slow car
 * spends overturned.
 */
#include "game/car/Recovery.h"

namespace lurno {

RecoveryActions Recovery::Update(const RecoveryInputs& in) {
    RecoveryActions actions;
    float height = in.height;
    if (in.speed < 5.0f && !in.kinematic) {
        if (!settings.autoReset) {
            return actions;
        }
        if (in.roll > 60.0f && in.roll < 300.0f) {
            flipTimer_ += in.frameTime;
            if (flipTimer_ > 3.0f) {
                actions.right = true;
                height += kLift;
                flipTimer_ = 0.0f;
            }
        }
    }
    // Tests the lifted height: a car righted at -201 m counts as -199 m and is not sent back.
    if (height < kFloor) {
        actions.returnToSafePose = true;
        flipTimer_ = 0.0f;
    }
    return actions;
}

}  // namespace lurno
