// Keeps a star to be collected turning about the vertical and bobbing gently, so it catches
// the eye from the road. Only its own object moves; the trigger turns with it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class StarSpin : public Component {
    LURNO_COMPONENT(StarSpin)
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.15f;  // metres above and below where it was placed
    float bobPeriod = 2.0f;   // seconds

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 home_{0.0f};
    float time_ = 0.0f;
};

}  // namespace lurno
