// What each quality level (QualitySettings, 0 fastest to 5 finest) asks of the renderer.
#pragma once

namespace lurno {

struct RenderQuality {
    int shadowResolution = 0;  // texels per side of the sun's shadow map; 0: no shadows
    float renderScale = 1.0f;  // the 3D view is drawn at this fraction of the window size
    int maxPointLights = 0;    // nearest point lights lighting a surface
    bool particles = true;     // particle effects and trails drawn
    bool fog = true;           // distance fog honoured

    // Levels outside 0..5 are clamped.
    static RenderQuality ForLevel(int level);
    static RenderQuality Current();
};

}  // namespace lurno
