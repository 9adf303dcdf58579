// Shakes the transform it sits on: each frame the pose jumps around where it was by up to
// shakeIntensity (metres, and a fifth of that on each quaternion component) while the
// intensity fades by shakeDecay per frame. When it has faded, the pose and the scene's
// intensity come back, ready for the next Shake.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lurno {

class CameraShake : public Component {
    LURNO_COMPONENT(CameraShake)
public:
    float shakeIntensity = 0.3f;
    float shakeDecay = 0.002f;  // per frame

    // Starts a shake; one already running is restarted from the pose it started at. Refused
    // with a log line while the object is inactive.
    void Shake();
    bool isShaking() const { return IsSequenceRunning(running_); }

protected:
    void Awake() override { sceneIntensity_ = shakeIntensity; }

private:
    Sequence Shaking();

    float sceneIntensity_ = 0.3f;
    SequenceHandle running_;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lurno
