// Graphics quality levels 0 (fastest) to 5 (finest) and the device's graphics tier.
#pragma once

#include <string_view>

namespace lurno {

enum class GraphicsTier { Tier1 = 0, Tier2 = 1, Tier3 = 2 };

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kDefaultLevel = 5;

    static int level() { return level_; }
    // Out-of-range levels are clamped. `applyExpensiveChanges` lets the renderer rebuild
    // shadow maps and targets at once rather than on the next natural rebuild.
    static void SetLevel(int level, bool applyExpensiveChanges);
    static std::string_view LevelName(int level);

    // The device's graphics tier; desktops report the highest.
    static GraphicsTier graphicsTier() { return tier_; }
    static void SetGraphicsTier(GraphicsTier tier) { tier_ = tier; }

private:
    static inline int level_ = kDefaultLevel;
    static inline GraphicsTier tier_ = GraphicsTier::Tier3;
};

}  // namespace lurno
