// Cuts the low frequencies of the AudioSource on the same object (a turbo's whistle without
// its rumble). The device output uses a shelf that lowers everything below a fixed corner of
// 250 Hz, so the cut-off sets how deep that shelf goes: the drop a two-pole high-pass at the
// cut-off would give at the corner. Resonance has no counterpart there and is kept for content.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class AudioHighPassFilter : public Component {
    LURNO_COMPONENT(AudioHighPassFilter)
    // Hz; at or below the 250 Hz corner the filter lets everything through.
    float cutoffFrequency = 5000.0f;
    float highpassResonanceQ = 1.0f;

    static constexpr float kShelfCornerHz = 250.0f;

    // Gain below the corner, 0..1.
    float GainLF() const;
};

}  // namespace lurno
