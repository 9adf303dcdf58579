/*
 * Keeps the installed renderer as an unowned pointer with a static null one behind it, so an
 * installed renderer must be replaced here before it is destroyed.
 */
#include "engine/render/Renderer.h"

namespace lurno {

namespace {

NullRenderer& Fallback() {
    static NullRenderer renderer;
    return renderer;
}

Renderer* current = nullptr;

}  // namespace

Renderer& Renderer::Current() {
    return current != nullptr ? *current : Fallback();
}

void Renderer::SetCurrent(Renderer* renderer) {
    current = renderer;
}

void Renderer::BuildFrame(int width, int height) {
    builder_.Build(frame_, width, height);
    ++frameCount_;
}

}  // namespace lurno
