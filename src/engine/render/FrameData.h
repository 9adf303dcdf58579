// One frame as the renderer draws it, built on the CPU by FrameBuilder: per camera the meshes
// to draw (opaque front to back, transparent back to front) and the effect geometry (particles,
// trails, lines, sprites), the sun and its shadow casters, the point lights, and the interface
// quads. Every list is kept between frames and only cleared, so a running scene allocates
// nothing here once the lists have grown to its size.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"

namespace lurno {

class Camera;
class RenderTexture;

struct MeshDraw {
    const MeshRef* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // from the camera, metres
    bool receiveShadows = true;
    // In the shadow pass: a flat mesh (a panel, a sign, a ground tile) casts from both faces;
    // any other casts from the faces towards the sun alone, which outline it just the same.
    bool castsBothFaces = true;
};

struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// A run of effect triangles sharing a texture and a blend.
struct EffectBatch {
    const Texture2D* texture = nullptr;  // null: a soft round dot (particles) or plain colour
    bool softDot = false;
    bool additive = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct CameraPass {
    Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null: the window
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::ivec4 viewport{0};  // pixels of the target
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<EffectVertex> effects;
    std::vector<EffectBatch> effectBatches;
};

struct PointLightData {
    glm::vec3 position{0.0f};
    glm::vec3 color{0.0f};  // colour times intensity
    float range = 1.0f;
};

struct SunData {
    bool present = false;
    bool shadows = false;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 color{0.0f};
    glm::mat4 shadowMatrix{1.0f};  // world to the shadow map's clip space
};

struct UiVertex {
    glm::vec2 position{0.0f};  // window pixels, origin lower-left
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // premultiplied by the group alphas, straight alpha
};

struct UiBatch {
    const Texture2D* texture = nullptr;          // null: plain colour
    const RenderTexture* liveTexture = nullptr;  // when set, drawn in place of `texture`
    bool alphaOnly = false;                      // glyph atlas: coverage in the alpha channel
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool clipped = false;  // drawn only inside `clip` (window pixels: x, y, width, height)
    glm::ivec4 clip{0};
};

struct FrameData {
    int width = 0;  // window pixels
    int height = 0;
    RenderQuality quality;
    std::vector<CameraPass> passes;  // the first passCount are this frame's
    size_t passCount = 0;
    SunData sun;
    std::vector<MeshDraw> shadowCasters;
    std::vector<PointLightData> pointLights;
    std::vector<UiVertex> ui;
    std::vector<UiBatch> uiBatches;

    std::uint64_t triangleCount() const;
};

}  // namespace lurno
