// Graphics quality levels 0 (fastest) to 5 (finest), the device's graphics tier, and the display
// choices of a desktop: the share of the window the 3D view is drawn at, and fullscreen (the
// window follows it at the next frame; F11 in the window changes it too).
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
    // Drawn by a graphics processor rather than in software: a desktop that has one can take
    // the finest level.
    static bool hardwareRendering() { return hardwareRendering_; }
    static void SetHardwareRendering(bool hardware) { hardwareRendering_ = hardware; }

    static constexpr float kMinResolutionScale = 0.5f;
    // 0.5 to 1 of the window's pixels, on top of what the level asks; others are clamped.
    static float resolutionScale() { return resolutionScale_; }
    static void SetResolutionScale(float scale);
    static bool fullscreen() { return fullscreen_; }
    static void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

private:
    static inline int level_ = kDefaultLevel;
    static inline GraphicsTier tier_ = GraphicsTier::Tier3;
    static inline bool hardwareRendering_ = false;
    static inline float resolutionScale_ = 1.0f;
    static inline bool fullscreen_ = false;
};

}  // namespace lurno
