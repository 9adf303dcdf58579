// A CPU particle effect drawn as camera-facing billboards: smoke, dust, sparks, water spray.
// Play() starts it, Stop() stops emitting (live particles fade out), Emit(n) adds particles at
// once. The particle pool is sized once from maxParticles, so a running effect allocates
// nothing per frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

namespace lurno {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
};

class ParticleSystem : public Component, public Registered<ParticleSystem> {
    LURNO_COMPONENT(ParticleSystem)
    float startLifetime = 1.5f;  // seconds
    float startSpeed = 2.0f;     // metres per second, along the emitter's forward cone
    float startSize = 0.4f;      // metres
    float endSize = 1.0f;
    float spreadAngle = 25.0f;  // degrees off forward
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f};
    float rateOverTime = 20.0f;  // particles per second while emitting
    int maxParticles = 200;
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;  // seconds of emission when not looping
    // Emission switch: off keeps the effect playing but adds no new particles.
    bool emissionEnabled = true;
    bool worldSpace = true;
    MaterialRef material;

    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    int particleCount() const { return static_cast<int>(live_.size()); }
    const std::vector<Particle>& particles() const { return live_; }
    // Moves the simulation on by `seconds`; the runtime does this every frame.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(this); }
    void Update() override;

private:
    void Spawn();
    float NextUnit();

    std::vector<Particle> live_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_ = 0x2545f491u;
};

}  // namespace lurno
