/*
 * Switches the Rigidbody's interpolation off at one fixed step and on at the next, in a sequence
 * that FixShake starts only for an active object with a body.
 */
#include "game/vehicle/Vexo_HoodCamera.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

void Vexo_HoodCamera::FixShake() {
    if (gameObject().GetComponent<Rigidbody>() != nullptr && gameObject().activeInHierarchy()) {
        StartSequence(FixShakeSteps());
    }
}

Sequence Vexo_HoodCamera::FixShakeSteps() {
    co_await NextFixedStep();
    // Looked up again after each wait, since the body may be gone by then.
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->interpolation = RigidbodyInterpolation::None;
    }
    co_await NextFixedStep();
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->interpolation = RigidbodyInterpolation::Interpolate;
    }
}

}  // namespace lurno
