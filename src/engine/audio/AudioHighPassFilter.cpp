#include "engine/audio/AudioHighPassFilter.h"

#include <algorithm>

namespace lurno {

float AudioHighPassFilter::GainLF() const {
    if (!(cutoffFrequency > kShelfCornerHz)) {
        return 1.0f;  // also a NaN cut-off: better unfiltered than silent
    }
    const float ratio = kShelfCornerHz / cutoffFrequency;
    return std::clamp(ratio * ratio, 0.0f, 1.0f);
}

}  // namespace lurno
