// The root of an interface tree, drawn over the 3D view. Canvases draw in `sortingOrder`,
// higher on top; within a canvas, children draw in sibling order, later siblings on top.
//
// A canvas covers the whole window. Its size in canvas units is the window size divided by
// the scale factor of the CanvasScaler on the same object (1 without one).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace lurno {

class Canvas : public Component {
    LURNO_COMPONENT(Canvas)
    int sortingOrder = 0;

    // Pixels per canvas unit for the current window.
    float scaleFactor() const;
    // The canvas extent in canvas units for the current window.
    glm::vec2 size() const;

    // The canvases that are active and enabled, lowest sortingOrder first (the order to draw
    // them in; hit tests walk it backwards). Ties keep the order they were enabled in. Sorted
    // in place without allocating; the list changes when a canvas is enabled or disabled.
    static const std::vector<Canvas*>& ActiveCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Canvas*> enabled_;
};

}  // namespace lurno
