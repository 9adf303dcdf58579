/*
 * Runs the shake as a sequence that moves the transform once a frame, offsetting each time from
 * the stored rest pose, so the jumps never add up into drift.
 */
#include "game/camera/CameraShake.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace lurno {

namespace {

glm::vec3 InsideUnitSphere() {
    // Points drawn in the cube's corners are thrown away and redrawn, which keeps directions even.
    for (;;) {
        const glm::vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                          Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace

void CameraShake::Shake() {
    if (IsSequenceRunning(running_)) {
        // The transform is mid-jump here, so it returns to the stored pose instead of capturing a
        // new one.
        StopSequence(running_);
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalRotation(restRotation_);
    } else {
        restPosition_ = transform().localPosition();
        restRotation_ = transform().localRotation();
    }
    running_ = StartSequence(Shaking());
}

Sequence CameraShake::Shaking() {
    // Decay counts frames, not seconds: 0.3 fading by 0.002 takes about 150.
    while (shakeIntensity > 0.0f) {
        transform().SetLocalPosition(restPosition_ + InsideUnitSphere() * shakeIntensity);
        const float turn = shakeIntensity * 0.2f;
        glm::quat q = restRotation_;
        q.x += Random::Range(-turn, turn);
        q.y += Random::Range(-turn, turn);
        q.z += Random::Range(-turn, turn);
        q.w += Random::Range(-turn, turn);
        transform().SetLocalRotation(glm::normalize(q));
        shakeIntensity -= shakeDecay;
        co_await NextFrame();
    }
    shakeIntensity = sceneIntensity_;
    transform().SetLocalPosition(restPosition_);
    transform().SetLocalRotation(restRotation_);
}

}  // namespace lurno
