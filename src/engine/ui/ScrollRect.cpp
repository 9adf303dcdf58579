/*
 * Scrolls by changing the content's anchoredPosition. Drags, glides and scrollbar changes all go
 * through MoveContent, which clamps the result and then calls Publish to update the bars and
 * notify listeners. OnDrag also builds up velocity_, which LateUpdate spends once dragging_ is
 * false. Bars are updated without notification, so a bar that moves the view does not get called
 * back in a loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace lurno {
namespace {

// The glide decays by a factor and would never quite reach zero, so an axis slower than this is
// stopped.
constexpr float kStopSpeed = 1.0f;  // canvas units per second

}  // namespace

struct ScrollRect::Bounds {
    UiRect view;
    UiRect content;
};

bool ScrollRect::Measure(Bounds& bounds) const {
    const RectTransform* contentRect = content.Get();
    const RectTransform* viewRect = viewport.Get();
    if (viewRect == nullptr) {
        viewRect = gameObject().GetComponent<RectTransform>();
    }
    if (contentRect == nullptr || viewRect == nullptr) {
        return false;
    }
    // Both rectangles are taken in canvas units so that their edges can be compared directly.
    bounds.view = viewRect->CanvasRect();
    bounds.content = contentRect->CanvasRect();
    return true;
}

glm::vec2 ScrollRect::MoveContent(glm::vec2 offset) {
    RectTransform* contentRect = content.Get();
    if (contentRect == nullptr) {
        return glm::vec2(0.0f);
    }
    if (!horizontal) {
        offset.x = 0.0f;
    }
    if (!vertical) {
        offset.y = 0.0f;
    }
    contentRect->anchoredPosition += offset;
    glm::vec2 correction(0.0f);
    Bounds bounds;
    // Measured after the offset is added, since the clamp needs the new edges. With a view from 0
    // to 100, content whose lower edge has moved to 15 leaves a gap, so the correction is -15.
    // Both axes are clamped, even one with scrolling disabled.
    if (movementType == MovementType::Clamped && Measure(bounds)) {
        for (int axis = 0; axis < 2; ++axis) {
            const float viewMin = bounds.view.min[axis];
            const float viewMax = bounds.view.max()[axis];
            const float contentMin = bounds.content.min[axis];
            const float contentMax = bounds.content.max()[axis];
            if (bounds.content.size[axis] <= bounds.view.size[axis]) {
                // Short lists rest at the top (vertical) or the left (horizontal).
                correction[axis] = axis == 1 ? viewMax - contentMax : viewMin - contentMin;
            } else if (contentMin > viewMin) {
                correction[axis] = viewMin - contentMin;
            } else if (contentMax < viewMax) {
                correction[axis] = viewMax - contentMax;
            }
        }
        contentRect->anchoredPosition += correction;
    }
    Publish();
    return correction;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds bounds;
    if (!Measure(bounds)) {
        return glm::vec2(0.0f);
    }
    // Content that fits reports left and top. Otherwise, with a view from 0 to 100 and content
    // from -50 to 250, range is 200 and x is 50 / 200 = 0.25. The same numbers vertically hide 150
    // above, so y is 1 - 150 / 200 = 0.25.
    glm::vec2 position(0.0f, 1.0f);
    const glm::vec2 range = bounds.content.size - bounds.view.size;
    if (range.x > 0.0f) {
        position.x = (bounds.view.min.x - bounds.content.min.x) / range.x;
    }
    if (range.y > 0.0f) {
        position.y = 1.0f - (bounds.content.max().y - bounds.view.max().y) / range.y;
    }
    return glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    Bounds bounds;
    // Clamping does not remove a NaN, which would then stay in anchoredPosition through every
    // later addition.
    if (!Measure(bounds) || std::isnan(position.x) || std::isnan(position.y)) {
        return;
    }
    position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    // The zero floor makes content that fits aim for the view's left and top edges at any
    // requested position.
    const glm::vec2 range = glm::max(bounds.content.size - bounds.view.size, glm::vec2(0.0f));
    const float targetMinX = bounds.view.min.x - position.x * range.x;
    const float targetMaxY = bounds.view.max().y + (1.0f - position.y) * range.y;
    MoveContent({targetMinX - bounds.content.min.x, targetMaxY - bounds.content.max().y});
}

void ScrollRect::OnPointerDown(const PointerEventData& /*event*/) {
    // A finger on a gliding list holds it still.
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*event*/) {
    dragging_ = true;
    StopMovement();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // The delta is in screen pixels: at a scale factor of 2, 30 pixels move the content 15 units.
    glm::vec2 offset = event.delta / scale;
    // MoveContent drops disabled axes as well, but the speed below is computed from this copy and
    // must not gain any on an axis that stays put.
    offset.x = horizontal ? offset.x : 0.0f;
    offset.y = vertical ? offset.y : 0.0f;
    const glm::vec2 correction = MoveContent(offset);
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        // Blended so one uneven frame does not decide the glide.
        const glm::vec2 speed = (offset + correction) / dt;
        velocity_ = glm::mix(velocity_, speed, 0.5f);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
    dragging_ = false;
    // With inertia velocity_ is left as it is, and LateUpdate carries on from it.
    if (!inertia) {
        StopMovement();
    }
}

void ScrollRect::Start() {
    // The listeners hold a handle instead of a raw pointer, so a bar that outlives the view calls
    // into nothing. Each one passes the other axis's current position back unchanged.
    Handle<ScrollRect> self(this);
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        bar->onValueChanged.AddListener([self](float value) {
            if (ScrollRect* view = self.Get()) {
                view->SetNormalizedPosition({value, view->normalizedPosition().y});
            }
        });
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        bar->onValueChanged.AddListener([self](float value) {
            if (ScrollRect* view = self.Get()) {
                view->SetNormalizedPosition({view->normalizedPosition().x, value});
            }
        });
    }
    // A zero move still clamps the initial layout and gives the bars their first size and value.
    MoveContent(glm::vec2(0.0f));
}

void ScrollRect::LateUpdate() {
    // Publishing even at rest lets the bars follow content or viewport changes made elsewhere.
    if (dragging_ || velocity_ == glm::vec2(0.0f)) {
        Publish();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // Raising the rate to dt makes the decay independent of frame rate: two steps of half a second
    // at 0.135 each keep about 0.367, together 0.135.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    const glm::vec2 correction = MoveContent(velocity_ * dt);
    for (int axis = 0; axis < 2; ++axis) {
        // Each axis stops by itself, so hitting the bottom edge does not end a sideways glide.
        if (correction[axis] != 0.0f || std::abs(velocity_[axis]) < kStopSpeed) {
            velocity_[axis] = 0.0f;
        }
    }
}

void ScrollRect::Publish() {
    Bounds bounds;
    if (!Measure(bounds)) {
        return;
    }
    const glm::vec2 position = normalizedPosition();
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        bar->SetSize(bounds.content.size.x > 0.0f
                         ? std::min(1.0f, bounds.view.size.x / bounds.content.size.x)
                         : 1.0f);
        bar->SetValueWithoutNotify(position.x);
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        bar->SetSize(bounds.content.size.y > 0.0f
                         ? std::min(1.0f, bounds.view.size.y / bounds.content.size.y)
                         : 1.0f);
        bar->SetValueWithoutNotify(position.y);
    }
    if (position != lastPublished_) {
        // Stored before the handlers run, so one that scrolls the view again is compared with this
        // position and not the previous one. The initial -1 lies outside 0..1, which lets the
        // first position through.
        lastPublished_ = position;
        onValueChanged.Invoke(position);
    }
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    // Only handles passed to the map are remapped, so a new handle field needs its own line here.
    map.Remap(content);
    map.Remap(viewport);
    map.Remap(horizontalScrollbar);
    map.Remap(verticalScrollbar);
}

}  // namespace lurno
