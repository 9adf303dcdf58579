#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>

#include "engine/services/QualitySettings.h"

namespace lurno {

RenderQuality RenderQuality::ForLevel(int level) {
    static constexpr std::array<RenderQuality, QualitySettings::kLevelCount> kLevels = {{
        {0, 0.6f, 0, false, false},
        {512, 0.75f, 1, true, true},
        {1024, 0.85f, 2, true, true},
        {1024, 1.0f, 4, true, true},
        {2048, 1.0f, 4, true, true},
        {4096, 1.0f, 4, true, true},
    }};
    return kLevels[static_cast<size_t>(std::clamp(level, 0, QualitySettings::kLevelCount - 1))];
}

RenderQuality RenderQuality::Current() {
    RenderQuality quality = ForLevel(QualitySettings::level());
    quality.renderScale *= QualitySettings::resolutionScale();
    return quality;
}

}  // namespace lurno
