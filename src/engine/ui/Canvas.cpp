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

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> canvases = enabled_;
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void Canvas::OnEnable() {
    enabled_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace lurno
