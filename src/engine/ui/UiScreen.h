// The size in pixels of the window the interface lays itself out to. The platform sets it when
// the window opens and whenever it is resized; headless runs keep the default 1280 x 720.
#pragma once

#include <glm/vec2.hpp>

namespace lurno {

class UiScreen {
public:
    static constexpr glm::vec2 kDefaultSize{1280.0f, 720.0f};

    static glm::vec2 Size() { return size_; }
    // A size that is not positive and finite in both axes is logged and ignored.
    static void SetSize(glm::vec2 pixels);
    static void Reset() { size_ = kDefaultSize; }

private:
    static inline glm::vec2 size_ = kDefaultSize;
};

}  // namespace lurno
