/*
 * Works out where an element lies by recursing up to the nearest ancestor that can frame it and
 * composing matrices on the way back. Place does the layout, and the public queries derive from
 * it: corners and bounds map its rectangle outwards, while the point queries invert the same
 * matrix. No result is cached, so a changed anchor or parent shows in the next query.
 */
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
    // The columns are the turned axes, each already scaled, so scale acts before rotation. With
    // scale (2, 1) and a quarter turn, local (1, 0) lands on (0, 2).
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 point) {
    const glm::vec3 out = m * glm::vec3(point, 1.0f);
    return {out.x, out.y};
}

// Lower-left, upper-left, upper-right, lower-right.
std::array<glm::vec2, 4> Corners(const glm::mat3& m, const UiRect& local) {
    const glm::vec2 lo = local.min;
    const glm::vec2 hi = local.max();
    return {Apply(m, lo), Apply(m, {lo.x, hi.y}), Apply(m, hi), Apply(m, {hi.x, lo.y})};
}

UiRect Bounds(const std::array<glm::vec2, 4>& corners) {
    // Turning or mirroring can make any corner the lowest, so all are compared and the size never
    // comes out negative.
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return {lo, hi - lo};
}

// Scaled to nothing: no point maps into it.
bool Collapsed(const glm::mat3& m) {
    return std::abs(glm::determinant(m)) < 1e-12f;
}

}  // namespace

RectTransform::Placement RectTransform::Place() const {
    if (const auto* own = gameObject().GetComponent<Canvas>()) {
        // The canvas ends the recursion and ignores its own anchors. Shifting by pivot * size
        // cancels the rectangle's minimum, so it spans (0, 0) to size whatever the pivot.
        const glm::vec2 size = own->size();
        return {Translation(pivot * size), {-pivot * size, size}};
    }
    // The frame the element is placed in: its nearest RectTransform above, else the canvas.
    Placement parent{glm::mat3(1.0f), UiRect{{0.0f, 0.0f}, UiScreen::Size()}};
    // Ancestors with neither component are skipped, so their scale and rotation do not reach the
    // element.
    for (const GameObject* up = gameObject().parent(); up != nullptr; up = up->parent()) {
        if (const auto* parentRect = up->GetComponent<RectTransform>()) {
            parent = parentRect->Place();
            break;
        }
        if (const auto* canvas = up->GetComponent<Canvas>()) {
            parent = {glm::mat3(1.0f), UiRect{{0.0f, 0.0f}, canvas->size()}};
            break;
        }
    }
    // A 200 x 100 parent with a centred pivot has min (-100, -50). Anchors 0 to 1 with sizeDelta
    // (-20, -20) give a size of 180 x 80, and a centred pivot lands at (0, 0) plus
    // anchoredPosition.
    const glm::vec2 anchorLow = parent.rect.min + anchorMin * parent.rect.size;
    const glm::vec2 anchorHigh = parent.rect.min + anchorMax * parent.rect.size;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    // Applied right to left: scale and turn about the pivot, move to its place in the parent, then
    // the parent's mapping. In another order the offset itself would be scaled or turned.
    return {parent.localToCanvas * Translation(pivotInParent) * ScaleRotation(transform()),
            {-pivot * size, size}};
}

UiRect RectTransform::rect() const {
    return Place().rect;
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const {
    return Place().localToCanvas;
}

glm::mat3 RectTransform::CanvasToScreen() const {
    const Canvas* root = canvas();
    const float scale = root != nullptr ? root->scaleFactor() : 1.0f;
    glm::mat3 toScreen(1.0f);
    toScreen[0][0] = scale;
    toScreen[1][1] = scale;
    return toScreen;
}

glm::mat3 RectTransform::LocalToScreenMatrix() const {
    return CanvasToScreen() * LocalToCanvasMatrix();
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const Placement placement = Place();
    return Corners(CanvasToScreen() * placement.localToCanvas, placement.rect);
}

UiRect RectTransform::CanvasRect() const {
    const Placement placement = Place();
    return Bounds(Corners(placement.localToCanvas, placement.rect));
}

UiRect RectTransform::ScreenRect() const {
    return Bounds(ScreenCorners());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const glm::mat3 m = LocalToScreenMatrix();
    if (Collapsed(m)) {
        return {0.0f, 0.0f};
    }
    return Apply(glm::inverse(m), screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const Placement placement = Place();
    const glm::mat3 m = CanvasToScreen() * placement.localToCanvas;
    // Collapse is tested here because ScreenToLocal's (0, 0) fallback would count as a hit on an
    // element with a centred pivot.
    return !Collapsed(m) && placement.rect.Contains(Apply(glm::inverse(m), screen));
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace lurno
