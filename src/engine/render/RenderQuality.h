// What each quality level (QualitySettings, 0 fastest to 5 finest) asks of the renderer.
#pragma once

namespace lurno {

struct RenderQuality {
    int shadowResolution = 0;  // texels per side of the sun's shadow map; 0: no shadows
    float renderScale = 1.0f;  // the 3D view is drawn at this fraction of the window size
    int maxPointLights = 0;    // nearest point lights lighting a surface
    bool particles = true;     // particle effects and trails drawn
    bool fog = true;           // distance fog honoured
    // A renderer whose bounding sphere spans less than this share of the view's height is not
    // drawn (nor cast as a shadow): small props far away go first on the slower levels.
    float minViewShare = 0.01f;
    // Scales every renderer's cullDistance.
    float cullDistanceScale = 1.0f;

    // Levels outside 0..5 are clamped.
    static RenderQuality ForLevel(int level);
    static RenderQuality Current();
};

}  // namespace lurno
