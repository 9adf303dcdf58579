// The OpenGL 3.3 core renderer. Needs the window's context current on this thread for its whole
// life. Draws the sun's shadow map, then every camera pass (sky, opaque meshes, transparent
// meshes far to near, effects), then the interface over the window.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace lurno {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Compiles the shaders and makes the shared buffers. False, after log lines, when the
    // context cannot run them; the caller should fall back to the null renderer.
    [[nodiscard]] bool Init();
    // Whether a graphics processor draws (not a software rasterizer); known after Init.
    bool hardware() const { return hardware_; }

    void RenderFrame(int width, int height) override;
    [[nodiscard]] bool CaptureFrame(PngImage& out) override;
    [[nodiscard]] bool ReadPixels(const RenderTexture& target, Texture2D& out) override;

private:
    bool hardware_ = false;
    struct LitUniforms;
    struct EffectUniforms;

    void Draw();
    void DrawShadowMap();
    // Face culling for the next shadow caster; `bothFaces` is the state set so far (-1: none).
    static void SetShadowFaces(const MeshDraw& caster, int& bothFaces);
    void DrawPass(const CameraPass& pass, GLuint framebuffer, float scale);
    void DrawSky(const CameraPass& pass);
    void DrawMeshes(const CameraPass& pass, const std::vector<MeshDraw>& draws);
    void DrawEffects(const CameraPass& pass);
    // The texture a material samples in a pass drawing into `passTarget` (null: the window).
    GLuint SurfaceTexture(const Material& material, const RenderTexture* passTarget);
    void DrawInterface();
    void SetSceneUniforms(const CameraPass& pass);
    void SetFog(GLint mode, GLint color, GLint params);

    GlProgram lit_;
    GlProgram shadow_;
    GlProgram sky_;
    GlProgram effect_;
    GlProgram interface_;
    std::unique_ptr<LitUniforms> litUniforms_;
    std::unique_ptr<EffectUniforms> effectUniforms_;
    GlResources resources_;
    GlTarget shadowMap_;
    GLuint emptyVao_ = 0;
    GLuint effectVao_ = 0;
    GLuint effectVbo_ = 0;
    GLuint interfaceVao_ = 0;
    GLuint interfaceVbo_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace lurno
