#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace lurno {
namespace {

glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// Scale (x, y) and the turn about z of the object's own transform.
glm::mat3 ScaleRotation(const Transform& transform) {
    const glm::vec3 scale = transform.localScale();
    const glm::vec3 xAxis = transform.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 point) {
    const glm::vec3 out = m * glm::vec3(point, 1.0f);
    return {out.x, out.y};
}

struct Frame {
    glm::mat3 localToCanvas;  // the parent's local units (pivot origin) to canvas units
    UiRect rect;              // the parent's rectangle in its local units
};

// The frame an element is placed in: its nearest RectTransform above, or the whole canvas.
Frame ParentFrame(const GameObject& object) {
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        if (const auto* parentRect = up->GetComponent<RectTransform>()) {
            return {parentRect->LocalToCanvasMatrix(), parentRect->rect()};
        }
        if (const auto* canvas = up->GetComponent<Canvas>()) {
            return {glm::mat3(1.0f), UiRect{{0.0f, 0.0f}, canvas->size()}};
        }
    }
    return {glm::mat3(1.0f), UiRect{{0.0f, 0.0f}, UiScreen::Size()}};
}

}  // namespace

UiRect RectTransform::rect() const {
    if (const auto* own = gameObject().GetComponent<Canvas>()) {
        const glm::vec2 size = own->size();
        return {-pivot * size, size};
    }
    const Frame frame = ParentFrame(gameObject());
    const glm::vec2 size = (anchorMax - anchorMin) * frame.rect.size + sizeDelta;
    return {-pivot * size, size};
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const {
    if (const auto* own = gameObject().GetComponent<Canvas>()) {
        return Translation(pivot * own->size());
    }
    const Frame frame = ParentFrame(gameObject());
    const glm::vec2 anchorLow = frame.rect.min + anchorMin * frame.rect.size;
    const glm::vec2 anchorHigh = frame.rect.min + anchorMax * frame.rect.size;
    const glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    return frame.localToCanvas * Translation(pivotInParent) * ScaleRotation(transform());
}

glm::mat3 RectTransform::LocalToScreenMatrix() const {
    const Canvas* root = canvas();
    const float scale = root != nullptr ? root->scaleFactor() : 1.0f;
    glm::mat3 toScreen(1.0f);
    toScreen[0][0] = scale;
    toScreen[1][1] = scale;
    return toScreen * LocalToCanvasMatrix();
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const glm::mat3 m = LocalToScreenMatrix();
    const UiRect local = rect();
    const glm::vec2 lo = local.min;
    const glm::vec2 hi = local.max();
    return {Apply(m, lo), Apply(m, {lo.x, hi.y}), Apply(m, hi), Apply(m, {hi.x, lo.y})};
}

UiRect RectTransform::CanvasRect() const {
    const glm::mat3 m = LocalToCanvasMatrix();
    const UiRect local = rect();
    const glm::vec2 corners[] = {Apply(m, local.min), Apply(m, {local.min.x, local.max().y}),
                                 Apply(m, local.max()), Apply(m, {local.max().x, local.min.y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return {lo, hi - lo};
}

UiRect RectTransform::ScreenRect() const {
    const std::array<glm::vec2, 4> corners = ScreenCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return {lo, hi - lo};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const glm::mat3 m = LocalToScreenMatrix();
    const float det = glm::determinant(m);
    if (std::abs(det) < 1e-12f) {
        return {0.0f, 0.0f};
    }
    return Apply(glm::inverse(m), screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    if (std::abs(glm::determinant(LocalToScreenMatrix())) < 1e-12f) {
        return false;
    }
    return rect().Contains(ScreenToLocal(screen));
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace lurno
