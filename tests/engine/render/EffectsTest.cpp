/*
 * Runs particle emitters and trails through simulated time and checks how many particles or points
 * are alive. Emitter() loads a scene with one particle system, Seconds() steps the runtime, and
 * the tests change switches between steps. Nothing is rendered here. Expected counts follow from
 * rate, lifetime and cap, with slack for where a step falls.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace lurno {
namespace {

class EffectsTest : public test::RenderTest {
protected:
    // Particles live 1 second and at most 50 may exist, so a steady count equals the rate as long
    // as that stays below 50. The reference belongs to the loaded scene and ends with it.
    ParticleSystem& Emitter(float rate, bool playOnAwake = true) {
        ParticleSystem* made = nullptr;
        Load([&](Scene& scene) {
            made = &scene.CreateObject("Smoke").AddComponent<ParticleSystem>();
            made->rateOverTime = rate;
            made->startLifetime = 1.0f;
            made->maxParticles = 50;
            made->playOnAwake = playOnAwake;
        });
        return *made;
    }
    void Seconds(float seconds) {
        // The added 0.5 rounds to the nearest step; plain truncation could lose one when the
        // product falls just short of a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            runtime->Step(kDt);
        }
    }
};

TEST_F(EffectsTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem& smoke = Emitter(20.0f);
    // 20 a second for half a second makes 10. After a full lifetime births and deaths balance at
    // 20 * 1 = 20.
    Seconds(0.5f);
    EXPECT_NEAR(smoke.particleCount(), 10, 1);
    Seconds(2.0f);
    // Steady state: one lifetime's worth alive.
    EXPECT_NEAR(smoke.particleCount(), 20, 1);
    for (const Particle& p : smoke.particles()) {
        EXPECT_LT(p.age, p.lifetime);
    }
}

TEST_F(EffectsTest, StopAndTheEmissionSwitchEndNewParticlesButEmitStillAdds) {
    ParticleSystem& smoke = Emitter(30.0f);
    Seconds(0.5f);
    smoke.emissionEnabled = false;
    const int live = smoke.particleCount();
    Seconds(0.2f);
    EXPECT_LE(smoke.particleCount(), live);
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_FALSE(smoke.isEmitting());
    // Emission is switched on again first, so the empty count below is due to Stop() alone. The
    // wait of 1.1 seconds outlasts the lifetime of 1.
    smoke.emissionEnabled = true;
    smoke.Stop();
    Seconds(1.1f);
    EXPECT_EQ(smoke.particleCount(), 0);
    smoke.Emit(7);
    EXPECT_EQ(smoke.particleCount(), 7);
    // With 7 alive there is room for 43 more; the rest of the 100 are dropped.
    smoke.Emit(100);
    EXPECT_EQ(smoke.particleCount(), 50);  // maxParticles
}

TEST_F(EffectsTest, AnEmitterThatDoesNotPlayOnAwakeWaitsForPlay) {
    ParticleSystem& smoke = Emitter(30.0f, false);
    Seconds(0.5f);
    EXPECT_EQ(smoke.particleCount(), 0);
    smoke.Play();
    Seconds(0.5f);
    EXPECT_GT(smoke.particleCount(), 10);
}

TEST_F(EffectsTest, TrailsRecordMovementAndForgetOldPoints) {
    TrailRenderer* trail = nullptr;
    Load([&](Scene& scene) {
        trail = &scene.CreateObject("Streak").AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    });
    // Steps of 0.2 exceed the minimum distance of 0.1, so they leave points, and 20 frames take a
    // third of a second, too short for any to reach the age limit of 0.5.
    for (int i = 0; i < 20; ++i) {
        trail->transform().SetPosition({i * 0.2f, 0, 0});
        runtime->Step(kDt);
    }
    const size_t moving = trail->points().size();
    EXPECT_GE(moving, 19u);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, 19 * 0.2f);
    // Standing still adds nothing, and points older than `time` go.
    Seconds(0.6f);
    EXPECT_LE(trail->points().size(), 1u);
}

}  // namespace
}  // namespace lurno
