// The moving part of an animated course prop: a barrier arm that swings up and down, a bar
// that turns round its post, a gate that slides to and fro. The part's motion is a smooth
// back-and-forth (a full turn for Spin) of `period` seconds from its rest pose; `phase` is
// where in the cycle it stands (seconds), so a course can be checked at any moment of it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class MovingProp : public Component {
    LURNO_COMPONENT(MovingProp)
public:
    enum class Motion { Swing, Spin, Slide };

    Handle<GameObject> part;
    Motion motion = Motion::Swing;
    glm::vec3 axis{0.0f, 0.0f, 1.0f};  // local: turning axis, or the slide's direction
    float amplitude = 80.0f;           // degrees for Swing, metres for Slide
    float period = 6.0f;               // s
    float phase = 0.0f;                // s

    // Puts the part where it stands `phase` seconds into the cycle.
    void SetPhase(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool rested_ = false;
};

}  // namespace lurno
