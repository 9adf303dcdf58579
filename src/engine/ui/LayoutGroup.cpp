/*
 * Places the active children in one pass that serves both directions: axis 0 is x, axis 1 is y,
 * and the main axis is the one the list runs along. SetLayout gathers sizes, optionally resizes
 * the group, shares out free length, then walks a cursor from the left or top edge and writes each
 * child's anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lurno {
namespace {

// 0 at the start of the axis (left, or top), 0.5 centred, 1 at the end.
float AlignmentAlong(LayoutGroup::Alignment alignment, int axis) {
    // Relies on the enum listing three alignments per row: MiddleRight is 5, so 5 % 3 = 2 gives 1
    // across and 5 / 3 = 1 gives 0.5 down.
    const int index = static_cast<int>(alignment);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

}  // namespace

void LayoutGroup::SetLayout() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    std::vector<RectTransform*> items;
    for (const auto& child : gameObject().children()) {
        if (child->activeSelf()) {
            if (auto* rect = child->GetComponent<RectTransform>()) {
                items.push_back(rect);
            }
        }
    }
    const int main = mainAxis_;
    const int cross = 1 - main;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Index 0 is x (left + right), 1 is y (top + bottom).
    const glm::vec2 paddingTotal(padding.left + padding.right, padding.top + padding.bottom);

    std::vector<glm::vec2> sizes;
    float used = 0.0f;
    for (const RectTransform* item : items) {
        sizes.push_back(item->sizeDelta);
        used += item->sizeDelta[main];
    }
    // The empty check matters because size() - 1 is unsigned and would wrap.
    const float gaps = items.empty() ? 0.0f : spacing * static_cast<float>(items.size() - 1);
    if (fitToContents) {
        // Changes sizeDelta by the shortfall instead of assigning the length, as sizeDelta need
        // not equal the rectangle's length.
        const float needed = used + gaps + paddingTotal[main];
        own->sizeDelta[main] += needed - own->rect().size[main];
    }
    // Read after the fit above, so that the children are placed in the resized rectangle.
    const UiRect box = own->rect();
    const glm::vec2 inner = box.size - paddingTotal;
    float freeMain = inner[main] - used - gaps;
    // With 300 inside, two children of 100 and spacing 20, 80 is free and each child grows to 140.
    // When the children overflow, freeMain is negative and they keep their sizes.
    if (controlMain && expandMain && !items.empty() && freeMain > 0.0f) {
        const float share = freeMain / static_cast<float>(items.size());
        for (glm::vec2& size : sizes) {
            size[main] += share;
        }
        freeMain = 0.0f;
    }
    if (controlCross) {
        for (glm::vec2& size : sizes) {
            size[cross] = inner[cross];
        }
    }

    // Walk along the list in "distance from the start" units, start being the left edge or
    // the top edge.
    const glm::vec2 startPadding(padding.left, padding.top);
    // Clamped at zero so that an overflowing list starts at the padding and runs out past the far
    // end.
    float cursor =
        startPadding[main] + std::max(0.0f, freeMain) * AlignmentAlong(childAlignment, main);
    const glm::vec2 topLeft(box.min.x, box.max().y);
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform& item = *items[i];
        const glm::vec2 size = sizes[i];
        glm::vec2 offset(0.0f);  // the child's top-left corner from the group's top-left corner
        offset[main] = cursor;
        offset[cross] = startPadding[cross] +
                        (inner[cross] - size[cross]) * AlignmentAlong(childAlignment, cross);
        cursor += size[main] + spacing;

        // Offsets grow downwards but the rectangle's y grows upwards, hence the subtraction. A 100
        // x 40 child with its corner at (0, 0) and a centred pivot gets its pivot at (50, -20).
        const glm::vec2 cornerInParent(topLeft.x + offset.x, topLeft.y - offset.y);
        const glm::vec2 pivotInParent(cornerInParent.x + item.pivot.x * size.x,
                                      cornerInParent.y - (1.0f - item.pivot.y) * size.y);
        const glm::vec2 anchorPoint(box.min.x, box.max().y);
        item.anchorMin = item.anchorMax = glm::vec2(0.0f, 1.0f);
        item.sizeDelta = size;
        item.anchoredPosition = pivotInParent - anchorPoint;
    }
}

}  // namespace lurno
