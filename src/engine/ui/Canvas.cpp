#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiScreen.h"

namespace lurno {

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->enabled()) {
        return 1.0f;
    }
    return scaler->ScaleFactorFor(UiScreen::Size());
}

glm::vec2 Canvas::size() const {
    return UiScreen::Size() / scaleFactor();
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    // Insertion sort: stable, allocation-free, and nearly free on the already sorted list that
    // every frame after the first sees.
    for (size_t i = 1; i < enabled_.size(); ++i) {
        Canvas* canvas = enabled_[i];
        size_t j = i;
        while (j > 0 && enabled_[j - 1]->sortingOrder > canvas->sortingOrder) {
            enabled_[j] = enabled_[j - 1];
            --j;
        }
        enabled_[j] = canvas;
    }
    return enabled_;
}

void Canvas::OnEnable() {
    enabled_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace lurno
