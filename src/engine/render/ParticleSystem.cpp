/*
 * Runs a pool of particles on the CPU: a step ages, moves and resizes the live ones, drops the
 * expired and then emits new ones. Update feeds the frame time to Simulate, which adds particles
 * through Emit and Spawn. Play and Stop switch that timed emission, so live particles keep moving
 * after a stop, and a direct Emit works whether or not the effect is playing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace lurno {

void ParticleSystem::Awake() {
    live_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) {
        Play();
    }
}

float ParticleSystem::NextUnit() {
    // An effect's own generator: looks must not draw from the game's seeded random numbers.
    rng_ = rng_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result starts at 0 and never reaches 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    if (live_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) {
        live_.reserve(static_cast<size_t>(maxParticles));
    }
    playing_ = true;
    playTime_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Clear() {
    live_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

// The square root in the tilt keeps directions from crowding around the cone's axis. A full pool
// drops the new particle.
void ParticleSystem::Spawn() {
    if (static_cast<int>(live_.size()) >= maxParticles) {
        return;
    }
    const Transform& t = transform();
    // A direction in the cone around forward: pick a tilt and a turn about the axis.
    const float tilt = glm::radians(spreadAngle) * std::sqrt(NextUnit());
    const float turn = NextUnit() * 6.2831853f;
    const glm::vec3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                          std::cos(tilt)};
    Particle particle;
    particle.position = worldSpace ? t.position() : glm::vec3(0.0f);
    particle.velocity = (worldSpace ? t.TransformDirection(local) : local) * startSpeed;
    particle.lifetime = std::max(startLifetime, 0.01f);
    particle.size = startSize;
    live_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (Particle& particle : live_) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        particle.size = startSize + (endSize - startSize) * life;
    }
    // Expired particles go before emission, so their places are free for this step's new ones.
    std::erase_if(live_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) {
        return;
    }
    playTime_ += seconds;
    if (!loop && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    if (emissionEnabled) {
        // Fractions carry over: at 20 per second and steps of 0.02 s the debt grows by 0.4, so the
        // third step reaches 1.2, emits one and keeps 0.2.
        emitDebt_ += std::max(rateOverTime, 0.0f) * seconds;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace lurno
