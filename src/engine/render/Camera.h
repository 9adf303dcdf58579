// A view of the scene. Every enabled camera draws each frame, lowest `depth` first, into its
// viewport rectangle of the window or into its target texture. World axes are left-handed
// (+x right, +y up, +z forward); a camera looks along its transform's forward.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Registered.h"
#include "engine/render/RenderTexture.h"

namespace lurno {

class Camera : public Component, public Registered<Camera> {
    LURNO_COMPONENT(Camera)
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    // The tag of the camera main() prefers.
    static constexpr const char* kMainTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, metres
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Viewport as fractions of the target: x, y (lower-left), width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    // Layers drawn (bit per GameObject layer).
    unsigned cullingMask = ~0u;
    // Null draws to the window.
    RenderTextureRef targetTexture;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The viewport in pixels of a target of that size: x, y, width, height (at least 1 x 1).
    glm::ivec4 PixelRect(int targetWidth, int targetHeight) const;
    // A world point in pixels of the target (origin lower-left) and its distance in front of
    // the camera in z; z is negative behind the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int targetWidth, int targetHeight) const;
    // The ray through a pixel of the target (origin lower-left): it starts on the near plane and
    // its direction is unit.
    void ScreenPointToRay(glm::vec2 screen, int targetWidth, int targetHeight, glm::vec3& origin,
                          glm::vec3& direction) const;

    // The enabled camera tagged kMainTag, else the first enabled one, else null.
    static Camera* main();

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }
};

}  // namespace lurno
