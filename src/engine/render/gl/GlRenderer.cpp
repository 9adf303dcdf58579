/*
 * Draws a prepared frame with OpenGL: first the sun's shadow map, then the camera passes into the
 * window, a smaller scratch target or a render texture, and last the interface at full window
 * size. Init must succeed first, since it creates the uniform tables the drawing methods
 * dereference. Methods lean on GL state set by their callers: DrawPass prepares depth, culling and
 * blending for DrawMeshes and DrawEffects, and SetSceneUniforms leaves the lit program in use.
 * frame_.sun.shadows is shared too, as DrawShadowMap may clear it before the passes read it.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Png.h"

namespace lurno {

namespace {

constexpr int kPurgePeriod = 300;  // frames between releases of GPU copies nobody uses

// Describes interleaved float attributes, numbered by their place in sizes. For {3, 2, 4} the
// attributes 0, 1 and 2 start at bytes 0, 12 and 20, so the list must match the member order of
// the vertex struct and the shader's attribute locations. The vertex array remembers the buffer
// bound here.
void SetupStream(GLuint vao, GLuint vbo, std::initializer_list<int> sizes, GLsizei stride) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    size_t offset = 0;
    GLuint attribute = 0;
    for (int size : sizes) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(size) * sizeof(float);
        ++attribute;
    }
}

// Replaces the whole content of the buffer and leaves it bound. The buffer keeps its name, so the
// attribute pointers recorded by SetupStream stay valid when the size changes.
template <typename T>
void Stream(GLuint vbo, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Orphaning the old store lets the driver keep drawing from it while we fill a new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)),
                    data.data());
}

}  // namespace

// Can be built only once the lit program is linked, as locations do not exist earlier. A uniform
// the driver removed gets -1, and setting that has no effect.
struct GlRenderer::LitUniforms {
    GLint model, viewProjection, shadowMatrix, color, mainTexture, shadowMap, useVertexColor, unlit,
        metallic, smoothness, emission, cameraPosition, sunDirection, sunColor, shadows,
        shadowTexel, ambient, pointCount, pointPosition, pointColor, pointRange, fogMode, fogColor,
        fogParams, skyTop, skyHorizon, skyGround;
    explicit LitUniforms(const GlProgram& p)
        : model(p.Location("uModel")),
          viewProjection(p.Location("uViewProjection")),
          shadowMatrix(p.Location("uShadowMatrix")),
          color(p.Location("uColor")),
          mainTexture(p.Location("uMainTexture")),
          shadowMap(p.Location("uShadowMap")),
          useVertexColor(p.Location("uUseVertexColor")),
          unlit(p.Location("uUnlit")),
          metallic(p.Location("uMetallic")),
          smoothness(p.Location("uSmoothness")),
          emission(p.Location("uEmission")),
          cameraPosition(p.Location("uCameraPosition")),
          sunDirection(p.Location("uSunDirection")),
          sunColor(p.Location("uSunColor")),
          shadows(p.Location("uShadows")),
          shadowTexel(p.Location("uShadowTexel")),
          ambient(p.Location("uAmbient")),
          pointCount(p.Location("uPointCount")),
          pointPosition(p.Location("uPointPosition")),
          pointColor(p.Location("uPointColor")),
          pointRange(p.Location("uPointRange")),
          fogMode(p.Location("uFogMode")),
          fogColor(p.Location("uFogColor")),
          fogParams(p.Location("uFogParams")),
          skyTop(p.Location("uSkyTop")),
          skyHorizon(p.Location("uSkyHorizon")),
          skyGround(p.Location("uSkyGround")) {}
};

// Holds locations of four programs in one place. A location means something only while its own
// program is in use, so the sky members go with sky_, the shadow members with shadow_, the ui
// members with interface_ and the rest with effect_.
struct GlRenderer::EffectUniforms {
    GLint viewProjection, mainTexture, softDot, cameraPosition, fogMode, fogColor, fogParams;
    GLint skyInverse, skyTop, skyHorizon, skyGround;
    GLint shadowModel, shadowMatrix;
    GLint uiScreen, uiTexture, uiAlphaOnly;
    // All four parameters have the same type, so swapped arguments would compile and quietly look
    // names up in the wrong program.
    EffectUniforms(const GlProgram& effect, const GlProgram& sky, const GlProgram& shadow,
                   const GlProgram& ui)
        : viewProjection(effect.Location("uViewProjection")),
          mainTexture(effect.Location("uMainTexture")),
          softDot(effect.Location("uSoftDot")),
          cameraPosition(effect.Location("uCameraPosition")),
          fogMode(effect.Location("uFogMode")),
          fogColor(effect.Location("uFogColor")),
          fogParams(effect.Location("uFogParams")),
          skyInverse(sky.Location("uInverseViewProjection")),
          skyTop(sky.Location("uSkyTop")),
          skyHorizon(sky.Location("uSkyHorizon")),
          skyGround(sky.Location("uSkyGround")),
          shadowModel(shadow.Location("uModel")),
          shadowMatrix(shadow.Location("uShadowMatrix")),
          uiScreen(ui.Location("uScreenSize")),
          uiTexture(ui.Location("uTexture")),
          uiAlphaOnly(ui.Location("uAlphaOnly")) {}
};

GlRenderer::GlRenderer() = default;

// Needs the GL context to be current, as do the GlProgram members destroyed right after this body.
GlRenderer::~GlRenderer() {
    GlResources::FreeTarget(shadowMap_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &effectVao_);
    glDeleteBuffers(1, &effectVbo_);
    glDeleteVertexArrays(1, &interfaceVao_);
    glDeleteBuffers(1, &interfaceVbo_);
}

// Stops at the first program that fails, before any uniform table, vertex array or buffer is
// created.
bool GlRenderer::Init() {
    if (!lit_.Build(ShaderLibrary::Lit(), false) ||
        !shadow_.Build(ShaderLibrary::ShadowDepth(), false) ||
        !sky_.Build(ShaderLibrary::Sky(), false) ||
        !effect_.Build(ShaderLibrary::Effect(), false) ||
        !interface_.Build(ShaderLibrary::Interface(), false)) {
        return false;
    }
    litUniforms_ = std::make_unique<LitUniforms>(lit_);
    effectUniforms_ = std::make_unique<EffectUniforms>(effect_, sky_, shadow_, interface_);
    // Core profile GL refuses to draw without a bound vertex array, so DrawSky binds this one
    // although it has no attributes.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    SetupStream(effectVao_, effectVbo_, {3, 2, 4}, sizeof(EffectVertex));
    glGenVertexArrays(1, &interfaceVao_);
    glGenBuffers(1, &interfaceVbo_);
    // Matches the order in which UiDrawer fills a vertex: point, texture coordinate, colour, at
    // bytes 0, 8 and 16.
    SetupStream(interfaceVao_, interfaceVbo_, {2, 2, 4}, sizeof(UiVertex));
    glBindVertexArray(0);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view rasterizer = name != nullptr ? name : "";
    // Known software rasterisers are recognised by name, and a missing name counts as software
    // too.
    hardware_ = !rasterizer.empty() && rasterizer.find("llvmpipe") == std::string_view::npos &&
                rasterizer.find("softpipe") == std::string_view::npos &&
                rasterizer.find("SwiftShader") == std::string_view::npos &&
                rasterizer.find("Software") == std::string_view::npos;
    return true;
}

// Keeps the size because CaptureFrame later draws the same view again without being given one.
void GlRenderer::RenderFrame(int width, int height) {
    lastWidth_ = width;
    lastHeight_ = height;
    BuildFrame(width, height);
    Draw();
    // Runs after Draw, when no texture or mesh name fetched for this frame is still needed.
    if (frameCount() % kPurgePeriod == 0) {
        resources_.Purge();
    }
}

void GlRenderer::Draw() {
    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front in this left-handed world
    glCullFace(GL_BACK);
    // Comes first because the passes sample the map, and because it may switch shadows off for
    // them. It also binds its own framebuffer and viewport, so both are set again below.
    DrawShadowMap();

    // At 0.5 a 1920 x 1080 window is drawn as 960 x 540; a setting of 0.1 is raised to 0.25. At 1
    // the scratch target is skipped and the passes draw straight into the window.
    const float scale = std::clamp(frame_.quality.renderScale, 0.25f, 1.0f);
    const int viewWidth = std::max(1, static_cast<int>(std::lround(frame_.width * scale)));
    const int viewHeight = std::max(1, static_cast<int>(std::lround(frame_.height * scale)));
    const GlTarget* scratch = scale < 1.0f ? resources_.Scratch(viewWidth, viewHeight) : nullptr;
    // Framebuffer 0 is the window. It also serves when no scratch target could be had, and the
    // passes then run at full size.
    const GLuint windowBuffer = scratch != nullptr ? scratch->framebuffer : 0;

    glBindFramebuffer(GL_FRAMEBUFFER, windowBuffer);
    glViewport(0, 0, scratch ? viewWidth : frame_.width, scratch ? viewHeight : frame_.height);
    // glClear obeys the scissor rectangle, so one left enabled would clear only part of the
    // target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (size_t i = 0; i < frame_.passCount; ++i) {
        const CameraPass& pass = frame_.passes[i];
        if (pass.target != nullptr) {
            // A render texture is drawn at its own size whatever the render scale is. Its pass is
            // skipped when there is no GL target for it.
            if (const GlTarget* target = resources_.Target(*pass.target)) {
                DrawPass(pass, target->framebuffer, 1.0f);
            }
        } else {
            DrawPass(pass, windowBuffer, scratch ? scale : 1.0f);
        }
    }
    if (scratch != nullptr) {
        // Stretches the smaller picture over the window. Only colour is copied: linear filtering
        // is not allowed for depth, and the interface does not test depth. The scissor test also
        // limits blits, so it matters that DrawPass leaves it off.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, viewWidth, viewHeight, 0, 0, frame_.width, frame_.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // Binds the window for both reading and drawing again. Drawing the interface after the blit
    // keeps its text at full resolution when the scene is scaled down.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawInterface();
    glBindVertexArray(0);
}

void GlRenderer::DrawShadowMap() {
    if (!frame_.sun.shadows) {
        return;
    }
    const int size = frame_.quality.shadowResolution;
    // The map is kept between frames and made again only when the quality setting asks for another
    // resolution.
    if (shadowMap_.width != size) {
        GlResources::FreeTarget(shadowMap_);
        shadowMap_ = GlResources::MakeTarget(size, size, true);
    }
    if (shadowMap_.framebuffer == 0) {
        // Clearing the flag makes the passes of this frame draw unshadowed and bind a fallback
        // texture in place of the missing depth map.
        frame_.sun.shadows = false;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Must precede the clear, because GL skips clearing depth while depth writes are masked.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depths slightly away from the sun, more on steep surfaces, so that lit
    // faces do not shadow themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_.Use();
    glUniformMatrix4fv(effectUniforms_->shadowMatrix, 1, GL_FALSE,
                       glm::value_ptr(frame_.sun.shadowMatrix));
    // Matches neither 0 nor 1, so the first caster sets the culling state whatever was left
    // before.
    int bothFaces = -1;
    for (const MeshDraw& draw : frame_.shadowCasters) {
        if (!resources_.BindMesh(*draw.mesh)) {
            continue;
        }
        SetShadowFaces(draw, bothFaces);
        glUniformMatrix4fv(effectUniforms_->shadowModel, 1, GL_FALSE, glm::value_ptr(draw.model));
        // indexStart counts indices while GL expects a byte offset: 300 becomes 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(draw.indexStart * sizeof(std::uint32_t)));
    }
    // Left on, the offset would also shift the depths of the camera passes.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// bothFaces is the caller's memory of the last state set, which saves a GL call for runs of
// similar casters. The state left after the last one does not matter, since DrawPass sets culling
// itself.
void GlRenderer::SetShadowFaces(const MeshDraw& caster, int& bothFaces) {
    // Thin shapes (panels, ground tiles) must cast from either side; solid ones cast their
    // outline from the faces towards the sun, and the far faces need not be rasterised.
    const int wanted = caster.castsBothFaces ? 1 : 0;
    if (wanted == bothFaces) {
        return;
    }
    bothFaces = wanted;
    if (caster.castsBothFaces) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

void GlRenderer::DrawPass(const CameraPass& pass, GLuint framebuffer, float scale) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Window viewports shrink with the render scale; adding 0.5 before the cut to integers rounds
    // to nearest, so 101 at 0.5 becomes 51. Viewports of render textures are already in their own
    // pixels.
    const glm::ivec4 v =
        pass.target ? pass.viewport : glm::ivec4(glm::vec4(pass.viewport) * scale + 0.5f);
    glViewport(v.x, v.y, std::max(v.z, 1), std::max(v.w, 1));
    // The viewport does not limit glClear. The scissor does, so a camera covering part of the
    // window leaves the rest of the picture alone.
    glScissor(v.x, v.y, std::max(v.z, 1), std::max(v.w, 1));
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Camera& camera = *pass.camera;
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
            // Colour is not cleared here because the sky is painted over it.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(pass);
            break;
        case Camera::ClearFlags::SolidColor: {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    // Set after the switch, since DrawSky turns depth testing and culling off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    SetSceneUniforms(pass);
    DrawMeshes(pass, pass.opaque);
    glEnable(GL_BLEND);
    // Transparent surfaces and effects are still hidden by opaque ones, but do not write depth, so
    // they cannot hide each other. They blend in list order.
    glDepthMask(GL_FALSE);
    DrawMeshes(pass, pass.transparent);
    DrawEffects(pass);
    // The next pass clears depth, and that works only with depth writes on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawSky(const CameraPass& pass) {
    const RenderSettings& settings = RenderSettings::Current();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.Use();
    // Leads from clip space back to world space, undoing view and projection together.
    const glm::mat4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(effectUniforms_->skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(effectUniforms_->skyTop, 1, glm::value_ptr(settings.skyTopColor));
    glUniform3fv(effectUniforms_->skyHorizon, 1, glm::value_ptr(settings.skyHorizonColor));
    glUniform3fv(effectUniforms_->skyGround, 1, glm::value_ptr(settings.groundColor));
    glBindVertexArray(emptyVao_);
    // No attributes are enabled, so the three vertices can differ only by gl_VertexID. With the
    // depth test off nothing is written to depth, and later geometry is never hidden by the sky.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Writes to whichever program is in use, so the caller must have called Use on the one these
// locations belong to.
void GlRenderer::SetFog(GLint mode, GLint color, GLint params) {
    const RenderSettings& settings = RenderSettings::Current();
    const bool fog = settings.fog && frame_.quality.fog;
    // 0 stands for no fog, so the modes are shifted up by one: the enum value 0 is sent as 1. The
    // scene and the quality settings both have to allow fog.
    glUniform1i(mode, fog ? static_cast<int>(settings.fogMode) + 1 : 0);
    glUniform3fv(color, 1, glm::value_ptr(settings.fogColor));
    glUniform3f(params, settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance);
}

void GlRenderer::SetSceneUniforms(const CameraPass& pass) {
    const RenderSettings& settings = RenderSettings::Current();
    const LitUniforms& u = *litUniforms_;
    lit_.Use();
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(frame_.sun.shadowMatrix));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.position));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(frame_.sun.direction));
    // Uniforms keep their values between frames, so black is sent when there is no sun rather than
    // leaving an old colour in place.
    const glm::vec3 sunColor = frame_.sun.present ? frame_.sun.color : glm::vec3(0.0f);
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(settings.ambientColor));
    glUniform3fv(u.skyTop, 1, glm::value_ptr(settings.skyTopColor));
    glUniform3fv(u.skyHorizon, 1, glm::value_ptr(settings.skyHorizonColor));
    glUniform3fv(u.skyGround, 1, glm::value_ptr(settings.groundColor));
    SetFog(u.fogMode, u.fogColor, u.fogParams);
    // Lights past the shader's limit are dropped from the end of the list.
    const int points =
        std::min(static_cast<int>(frame_.pointLights.size()), ShaderLibrary::kMaxPointLights);
    glUniform1i(u.pointCount, points);
    for (int i = 0; i < points; ++i) {
        const PointLightData& light = frame_.pointLights[static_cast<size_t>(i)];
        // Elements of a uniform array have consecutive locations, so element i sits i places after
        // the first.
        glUniform3fv(u.pointPosition + i, 1, glm::value_ptr(light.position));
        glUniform3fv(u.pointColor + i, 1, glm::value_ptr(light.color));
        glUniform1f(u.pointRange + i, light.range);
    }
    glUniform1i(u.mainTexture, 0);
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 gets a texture even without shadows, so the sampler does not read a leftover binding.
    glBindTexture(GL_TEXTURE_2D,
                  frame_.sun.shadows ? shadowMap_.depth : resources_.Texture(nullptr));
    // DrawMeshes and DrawEffects bind textures without choosing a unit, so unit 0 has to be active
    // again.
    glActiveTexture(GL_TEXTURE0);
    // The width of one shadow map texel in texture coordinates, 1/2048 for a 2048 map, and 0 while
    // no map has been made.
    glUniform1f(u.shadowTexel, shadowMap_.width > 0 ? 1.0f / shadowMap_.width : 0.0f);
}

// Expects lit_ to be in use with the uniforms of the pass already set. Draws go out in list order,
// and state is sent only when it changes from one draw to the next.
void GlRenderer::DrawMeshes(const CameraPass& pass, const std::vector<MeshDraw>& draws) {
    const LitUniforms& u = *litUniforms_;
    // Starts empty on each call, so the first draw sends its material in full, even after
    // DrawEffects has changed the texture and the blend function.
    const Material* current = nullptr;
    int shadowsSet = -1;
    for (const MeshDraw& draw : draws) {
        const Material& m = *draw.material;
        if (&m != current) {
            current = &m;
            glUniform4fv(u.color, 1, glm::value_ptr(m.color));
            glUniform1i(u.useVertexColor, m.useVertexColors ? 1 : 0);
            glUniform1i(u.unlit, m.unlit ? 1 : 0);
            glUniform1f(u.metallic, m.metallic);
            glUniform1f(u.smoothness, m.smoothness);
            const glm::vec3 emission = m.emission ? m.emissionColor : glm::vec3(0.0f);
            glUniform3fv(u.emission, 1, glm::value_ptr(emission));
            glBindTexture(GL_TEXTURE_2D, SurfaceTexture(m, pass.target));
            // Also set for opaque draws, where it has no effect because DrawPass has blending off.
            if (m.blendMode == BlendMode::Additive) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        const int shadows = frame_.sun.shadows && draw.receiveShadows ? 1 : 0;
        if (shadows != shadowsSet) {
            glUniform1i(u.shadows, shadows);
            shadowsSet = shadows;
        }
        // A mesh that cannot be bound is skipped, since the draw call would otherwise use the
        // vertex array of the previous one.
        if (!resources_.BindMesh(*draw.mesh)) {
            continue;
        }
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(draw.indexStart * sizeof(std::uint32_t)));
    }
}

// A live texture takes precedence over the main texture. When it has no GL target, the surface
// gets the same fallback as when it is the target of the pass.
GLuint GlRenderer::SurfaceTexture(const Material& material, const RenderTexture* passTarget) {
    if (!material.liveTexture) {
        return resources_.Texture(material.mainTexture.get());
    }
    // Sampling the target being drawn into is undefined in GL: such a surface shows white.
    const GlTarget* live = material.liveTexture.get() != passTarget
                               ? resources_.Target(*material.liveTexture)
                               : nullptr;
    return live != nullptr ? live->color : resources_.Texture(nullptr);
}

// Relies on DrawPass for blending on, depth test on and depth writes off, and on unit 0 being
// active.
void GlRenderer::DrawEffects(const CameraPass& pass) {
    if (pass.effects.empty()) {
        return;
    }
    const EffectUniforms& u = *effectUniforms_;
    effect_.Use();
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.position));
    glUniform1i(u.mainTexture, 0);
    SetFog(u.fogMode, u.fogColor, u.fogParams);
    // Effects show from both sides. The next DrawPass turns culling back on for its meshes.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(effectVao_);
    // All batches share this one upload and pick their vertices by first and count.
    Stream(effectVbo_, pass.effects);
    for (const EffectBatch& batch : pass.effectBatches) {
        if (batch.count == 0) {
            continue;
        }
        // Additive batches add to the picture behind them, while the others cover it according to
        // their alpha.
        glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(u.softDot, batch.softDot ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(batch.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
    }
}

void GlRenderer::DrawInterface() {
    if (frame_.ui.empty()) {
        return;
    }
    const EffectUniforms& u = *effectUniforms_;
    // The last pass may have left a smaller viewport, while interface positions are in pixels of
    // the whole window.
    glViewport(0, 0, frame_.width, frame_.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque window stays opaque: a half transparent element
    // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    interface_.Use();
    glUniform2f(u.uiScreen, static_cast<float>(frame_.width), static_cast<float>(frame_.height));
    glUniform1i(u.uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(interfaceVao_);
    Stream(interfaceVbo_, frame_.ui);
    for (const UiBatch& batch : frame_.uiBatches) {
        if (batch.count == 0) {
            continue;
        }
        if (batch.clipped) {
            // The clip is x, y, width and height in window pixels from the lower left, just as
            // glScissor takes it. A mask of zero size drops the whole batch.
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip.x, batch.clip.y, batch.clip.z, batch.clip.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(u.uiAlphaOnly, batch.alphaOnly ? 1 : 0);
        // UiDrawer passes no plain texture along with a live one, so a missing target ends in the
        // fallback for null.
        const GlTarget* live =
            batch.liveTexture != nullptr ? resources_.Target(*batch.liveTexture) : nullptr;
        glBindTexture(GL_TEXTURE_2D,
                      live != nullptr ? live->color : resources_.Texture(batch.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

bool GlRenderer::CaptureFrame(PngImage& out) {
    // Without an earlier RenderFrame of a real size there is nothing to repeat.
    if (lastWidth_ <= 0 || lastHeight_ <= 0) {
        return false;
    }
    // The back buffer of the frame shown is gone after the swap: draw the scene once more.
    BuildFrame(lastWidth_, lastHeight_);
    Draw();
    glFinish();
    std::vector<std::uint8_t> rgba(static_cast<size_t>(lastWidth_) * lastHeight_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed without padding, as the index arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("GlRenderer: the window's pixels cannot be read back");
        return false;
    }
    out.width = lastWidth_;
    out.height = lastHeight_;
    out.channels = 3;
    out.pixels.resize(static_cast<size_t>(lastWidth_) * lastHeight_ * 3);
    for (int y = 0; y < lastHeight_; ++y) {
        // GL returns the bottom row first and the image stores the top row first: at height 1080,
        // output row 0 comes from row 1079. Each pixel shrinks from four bytes to three, as alpha
        // is dropped.
        const std::uint8_t* row = &rgba[static_cast<size_t>(lastHeight_ - 1 - y) * lastWidth_ * 4];
        std::uint8_t* dst = &out.pixels[static_cast<size_t>(y) * lastWidth_ * 3];
        for (int x = 0; x < lastWidth_; ++x) {
            dst[x * 3 + 0] = row[x * 4 + 0];
            dst[x * 3 + 1] = row[x * 4 + 1];
            dst[x * 3 + 2] = row[x * 4 + 2];
        }
    }
    return true;
}

bool GlRenderer::ReadPixels(const RenderTexture& target, Texture2D& out) {
    // glReadPixels fills width x height x 4 bytes without knowing the size of the buffer, so a
    // smaller texture would be written past its end.
    if (out.width() != target.width() || out.height() != target.height()) {
        Log::Error("GlRenderer: cannot read a {} x {} target into a {} x {} texture",
                   target.width(), target.height(), out.width(), out.height());
        return false;
    }
    const GlTarget* gpu = resources_.Target(target);
    if (gpu == nullptr) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows stay in GL order, bottom first, unlike in CaptureFrame.
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 out.mutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.Apply();
    // By now out has been applied, so a false result here does not mean that it was left
    // untouched.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace lurno
