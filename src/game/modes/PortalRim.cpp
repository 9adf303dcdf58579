/*
 * The turn comes first, so that a missing material or a pulsePeriod of zero or less stops only the
 * glow.
 */
#include "game/modes/PortalRim.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace lurno {

void PortalRim::Update() {
    transform().Rotate({0.0f, 1.0f, 0.0f}, turnSpeed * Time::deltaTime());
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    Material* material = renderer != nullptr ? renderer->InstanceMaterial() : nullptr;
    if (material == nullptr || pulsePeriod <= 0.0f) {
        return;
    }
    // Maps the sine to 0..1; with a period of 1.2 s the peak comes at 0.3 s.
    const float wave =
        0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * Time::time() / pulsePeriod);
    material->emission = true;
    material->emissionColor = glow * (0.55f + 0.45f * wave);
}

}  // namespace lurno
