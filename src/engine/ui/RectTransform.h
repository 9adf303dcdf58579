// Where an interface element sits: a rectangle placed inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right). With
// both anchors equal the element has the fixed size `sizeDelta` and its pivot sits at the
// anchor point moved by `anchoredPosition`. With anchors apart the element stretches: its size
// is the anchored span plus `sizeDelta` (negative to inset). The pivot (0..1 of the element's
// own rectangle) is the point that `anchoredPosition` places and that scale and rotation turn
// about.
//
// The object's Transform adds scale (x, y) and rotation about z on top of the placement; its
// local position is not used by the interface. The object that holds the Canvas is the root:
// its rectangle is always the whole canvas. An element with no RectTransform between it and the
// canvas (or with no canvas above) is laid out against the whole canvas, or against a default
// 1280 x 720 canvas when there is none.
//
// Computed rectangles are in canvas units or in screen pixels, both with the origin at the
// lower-left corner of the window and +y up (UiRect).
#pragma once

#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace lurno {

class Canvas;

class RectTransform : public Component {
    LURNO_COMPONENT(RectTransform)
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

    // Both anchors at `anchor` (a fixed-size element).
    void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Anchors at the parent's corners and no inset: the element fills its parent.
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }

    // The element's own rectangle in its local units, relative to the pivot (so `min` is
    // -pivot * size), before scale and rotation.
    UiRect rect() const;
    // Maps a local point (relative to the pivot) to canvas units, and to screen pixels.
    glm::mat3 LocalToCanvasMatrix() const;
    glm::mat3 LocalToScreenMatrix() const;
    // The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The smallest axis-aligned rectangle holding the element (exact when not rotated).
    UiRect CanvasRect() const;
    UiRect ScreenRect() const;
    // The screen point maps inside the element's rectangle (rotation and scale honoured).
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // A screen point in the element's local units, relative to its pivot; the origin when the
    // element has collapsed to zero scale.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // The canvas this element is drawn on, or null.
    Canvas* canvas() const;

private:
    struct Placement {
        glm::mat3 localToCanvas;  // local units (pivot origin) to canvas units
        UiRect rect;              // the element's rectangle in its local units
    };
    // One walk up the parents gives both, so deep trees cost their depth, not twice per level.
    Placement Place() const;
    // Canvas units to screen pixels: the canvas's scale factor.
    glm::mat3 CanvasToScreen() const;
};

}  // namespace lurno
