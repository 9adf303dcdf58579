/*
 * Keeps the level and resolution scale inside their ranges, so readers need no checks of their
 * own.
 */
#include "engine/services/QualitySettings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace lurno {

void QualitySettings::SetLevel(int level, bool applyExpensiveChanges) {
    level_ = std::clamp(level, 0, kLevelCount - 1);
    Log::Info("Quality: level {} ({}){}", level_, LevelName(level_),
              applyExpensiveChanges ? ", applied at once" : "");
}

void QualitySettings::SetResolutionScale(float scale) {
    // The finite test comes first because clamp would pass NaN through; NaN and infinities become
    // 1, while 0.3 becomes 0.5.
    resolutionScale_ = std::isfinite(scale) ? std::clamp(scale, kMinResolutionScale, 1.0f) : 1.0f;
}

std::string_view QualitySettings::LevelName(int level) {
    static constexpr std::array<std::string_view, kLevelCount> kNames = {
        "Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return kNames[static_cast<size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

}  // namespace lurno
