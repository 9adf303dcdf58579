/*
 * Looks up the renderer's limits in a fixed table with one row per level, its values in the
 * struct's field order, so the two must change together. Current takes a copy of the active
 * level's row and adjusts only the copy.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>

#include "engine/services/QualitySettings.h"

namespace lurno {

RenderQuality RenderQuality::ForLevel(int level) {
    static constexpr std::array<RenderQuality, QualitySettings::kLevelCount> kLevels = {{
        {0, 0.6f, 0, false, false, 0.06f, 0.5f},
        {512, 0.75f, 1, true, true, 0.05f, 0.6f},
        {1024, 0.85f, 2, true, true, 0.04f, 0.75f},
        {1024, 1.0f, 4, true, true, 0.03f, 0.9f},
        {2048, 1.0f, 4, true, true, 0.02f, 1.0f},
        {4096, 1.0f, 4, true, true, 0.01f, 1.0f},
    }};
    return kLevels[static_cast<size_t>(std::clamp(level, 0, QualitySettings::kLevelCount - 1))];
}

RenderQuality RenderQuality::Current() {
    RenderQuality quality = ForLevel(QualitySettings::level());
    // A row's 0.75 with a resolution scale of 0.8 gives 0.6.
    quality.renderScale *= QualitySettings::resolutionScale();
    return quality;
}

}  // namespace lurno
