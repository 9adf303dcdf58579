// Turns its object slowly about the world's z axis, every frame (a loading or a phone icon).
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class IconRotater : public Component {
    LURNO_COMPONENT(IconRotater)
public:
    static constexpr float kDegreesPerFrame = 0.2f;

protected:
    void Update() override;
};

}  // namespace lurno
