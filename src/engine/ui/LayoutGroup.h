// Lays the active children of an element out in a list: one after another from the top
// (VerticalLayoutGroup) or from the left (HorizontalLayoutGroup), inside the padding and
// `spacing` apart. Each child keeps its own size (its sizeDelta) unless the group controls
// that size: across the list a controlled child fills the free width (or height); along it,
// controlled children with force-expand share the free length equally. The list as a whole
// sits in the group's rectangle by `childAlignment`. With `fitToContents` the group resizes
// itself along the list to hold it, which is what a scroll view's content wants.
//
// The layout runs every LateUpdate and whenever SetLayout is called. Children are anchored at
// the group's upper-left corner; anchors set on them by hand are replaced. Children without a
// RectTransform are skipped.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    RectOffset padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool fitToContents = false;

    // Places the children now.
    void SetLayout();

protected:
    // 1 for a vertical list, 0 for a horizontal one.
    explicit LayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    void LateUpdate() override { SetLayout(); }

private:
    int mainAxis_;
};

class VerticalLayoutGroup : public LayoutGroup {
    LURNO_COMPONENT(VerticalLayoutGroup)
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
    LURNO_COMPONENT(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace lurno
