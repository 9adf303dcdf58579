// The scene-wide look: sky colours, ambient light and distance fog. Scene builders set these
// when they build a scene; Reset() puts the defaults back.
#pragma once

#include <glm/vec3.hpp>

namespace lurno {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    glm::vec3 skyTopColor{0.28f, 0.50f, 0.85f};
    glm::vec3 skyHorizonColor{0.75f, 0.84f, 0.95f};
    glm::vec3 groundColor{0.35f, 0.33f, 0.30f};
    glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec3 fogColor{0.7f, 0.75f, 0.8f};
    float fogDensity = 0.01f;     // exponential modes
    float fogStartDistance = 20;  // linear mode, metres
    float fogEndDistance = 300;

    // The settings in force; scene builders change them in place.
    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

inline RenderSettings& RenderSettings::Current() {
    static RenderSettings current;
    return current;
}

}  // namespace lurno
