// The look every game screen shares: a dark theme with one warm accent, and a ladder of text
// sizes, so that screens built by different builders still read as one game.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lurno {

struct UiTheme {
    // Canvas units of the layout (the window size it was designed for).
    static constexpr glm::vec2 kReference{1280.0f, 720.0f};
    // Space kept free along the screen edges and between grouped elements.
    static constexpr float kMargin = 24.0f;
    static constexpr float kGap = 12.0f;
    static constexpr float kRadius = 14.0f;

    static constexpr glm::vec4 kBackground{0.055f, 0.063f, 0.086f, 1.0f};
    static constexpr glm::vec4 kSurface{0.105f, 0.118f, 0.153f, 0.94f};
    static constexpr glm::vec4 kSurfaceRaised{0.16f, 0.176f, 0.22f, 1.0f};
    static constexpr glm::vec4 kTrack{0.22f, 0.24f, 0.29f, 1.0f};
    static constexpr glm::vec4 kAccent{1.0f, 0.56f, 0.12f, 1.0f};
    static constexpr glm::vec4 kGold{1.0f, 0.8f, 0.22f, 1.0f};
    static constexpr glm::vec4 kMoney{0.36f, 0.84f, 0.5f, 1.0f};
    static constexpr glm::vec4 kAlert{0.92f, 0.24f, 0.24f, 1.0f};
    static constexpr glm::vec4 kText{0.95f, 0.95f, 0.97f, 1.0f};
    static constexpr glm::vec4 kTextDim{0.62f, 0.65f, 0.72f, 1.0f};
    static constexpr glm::vec4 kTextOnAccent{0.09f, 0.07f, 0.05f, 1.0f};
    static constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.72f};

    static constexpr float kDisplaySize = 112.0f;
    static constexpr float kTitleSize = 52.0f;
    static constexpr float kHeadingSize = 30.0f;
    static constexpr float kBodySize = 24.0f;
    static constexpr float kSmallSize = 19.0f;

    static constexpr glm::vec2 kButtonSize{280.0f, 60.0f};
    // The shortest side of anything a finger taps: 9 mm on a 6-inch 2400 x 1080 phone, where the
    // canvas scaler draws a canvas unit 1.68 pixels wide (the tightest of the screens we lay
    // out for).
    static constexpr float kTouchSize = 96.0f;
    // The side of a map's minimap, in its upper left corner.
    static constexpr float kMinimapSize = 170.0f;
};

}  // namespace lurno
