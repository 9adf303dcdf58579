/*
 * Turns a camera's settings and transform into view and projection matrices, a pixel viewport, and
 * conversions between world points and target pixels. Both conversions use the same PixelRect,
 * ViewMatrix and ProjectionMatrix, so they undo each other for points in front of the camera.
 * Settings are limited where they are used, and the fields themselves are left as they were set.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace lurno {

// Left-handed like the world, so a point ahead of the camera has positive z in view space.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 position = t.position();
    return glm::lookAtLH(position, position + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeping far beyond near avoids a division by zero in the projection. Clip depth runs from -1
    // at near to 1 at far.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    aspect = aspect > 0.0f ? aspect : 1.0f;
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        // With a size of 5 and an aspect of 2 the view is 20 wide and 10 high.
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

glm::ivec4 Camera::PixelRect(int targetWidth, int targetHeight) const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    // Rounds the edges, not the size, so neighbouring viewports meet without a gap. Two halves of
    // a target 1281 wide become 0 to 641 and 641 to 1281.
    const int px = static_cast<int>(std::lround(x0 * targetWidth));
    const int py = static_cast<int>(std::lround(y0 * targetHeight));
    const int pw = static_cast<int>(std::lround(x1 * targetWidth)) - px;
    const int ph = static_cast<int>(std::lround(y1 * targetHeight)) - py;
    return {px, py, std::max(pw, 1), std::max(ph, 1)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int targetWidth,
                                     int targetHeight) const {
    const glm::ivec4 pixels = PixelRect(targetWidth, targetHeight);
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip =
        ProjectionMatrix(static_cast<float>(pixels.z) / static_cast<float>(pixels.w)) * view;
    // In perspective, w is zero in the plane of the eye, so a tiny value stands in for it. Behind
    // the camera w is negative and x and y come out mirrored; check z before using them.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.z,
            pixels.y + (ndc.y * 0.5f + 0.5f) * pixels.w, view.z};
}

void Camera::ScreenPointToRay(glm::vec2 screen, int targetWidth, int targetHeight,
                              glm::vec3& origin, glm::vec3& direction) const {
    const glm::ivec4 pixels = PixelRect(targetWidth, targetHeight);
    const glm::vec2 ndc{(screen.x - pixels.x) / pixels.z * 2.0f - 1.0f,
                        (screen.y - pixels.y) / pixels.w * 2.0f - 1.0f};
    const glm::mat4 inverse =
        glm::inverse(ProjectionMatrix(static_cast<float>(pixels.z) / pixels.w) * ViewMatrix());
    // Carries the pixel back from the near (-1) and far (1) clip planes. The division by w
    // completes the perspective step, and the line between the two points is the ray.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = glm::vec3(nearPoint);
    direction = glm::normalize(glm::vec3(farPoint - nearPoint));
}

Camera* Camera::main() {
    for (Camera* camera : Enabled()) {
        if (camera->gameObject().CompareTag(kMainTag)) {
            return camera;
        }
    }
    return Enabled().empty() ? nullptr : Enabled().front();
}

}  // namespace lurno
