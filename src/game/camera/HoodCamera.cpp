/*
 * Runs the interpolation switch as a sequence across two physics steps, started on waking or by a
 * call to FixShake.
 */
#include "game/camera/HoodCamera.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

void HoodCamera::FixShake() {
    if (gameObject().GetComponent<Rigidbody>() != nullptr && gameObject().activeInHierarchy()) {
        StartSequence(FixShakeSteps());
    }
}

Sequence HoodCamera::FixShakeSteps() {
    co_await NextFixedStep();
    // Looked up again after each wait, since the body may have been removed meanwhile.
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->interpolation = RigidbodyInterpolation::None;
    }
    co_await NextFixedStep();
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->interpolation = RigidbodyInterpolation::Interpolate;
    }
}

}  // namespace lurno
