// A scroll view: a content rectangle larger than its viewport, moved by dragging. Clamped
// movement keeps the content covering the viewport (content smaller than the viewport stays at
// its top-left); with inertia the content keeps gliding after the finger lifts and slows down
// by `decelerationRate` per second. Put a RectMask2D on the viewport so rows outside it are
// neither drawn nor touched. Buttons inside the content still click when tapped; a drag that
// starts on them scrolls the view instead.
//
// Normalized positions run 0..1: horizontal 0 shows the left edge, vertical 1 the top edge.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace lurno {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
    LURNO_COMPONENT(ScrollRect)
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    // The visible window; this object's own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Fraction of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    // Called with the normalized position whenever the content moved.
    HandlerList<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    // Scrolls to a normalized position (each axis clamped to 0..1).
    void SetNormalizedPosition(glm::vec2 position);
    // Canvas units per second.
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Bounds;
    bool Measure(Bounds& bounds) const;
    // Moves the content by `offset` canvas units on the enabled axes, clamps it, and returns
    // the part of the move the clamp took back.
    glm::vec2 MoveContent(glm::vec2 offset);
    void Publish();

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 lastPublished_{-1.0f};
};

}  // namespace lurno
