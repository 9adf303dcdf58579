// Duolane's moving background: a vertical gradient of a few colours; one of the first three
// blends to a random opaque colour over 5 s, then another, without end.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Image;

class BackgroundGradient : public Component {
    LURNO_COMPONENT(BackgroundGradient)
public:
    static constexpr float kBlendSeconds = 5.0f;

    // One band image per colour, bottom first.
    std::vector<Handle<Image>> bands;
    std::vector<glm::vec4> colors;

protected:
    void OnEnable() override;

private:
    Sequence Blend();
    void Show();
};

}  // namespace lurno
