// The engine note on a driven car: its sources, the mixing of the three loops by throttle and
// revs, the stop when the engine dies, and the start one-shot, heard through the silent output.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "VehicleFixture.h"
#include "engine/audio/AudioOutput.h"
#include "game/car/EngineSound.h"
#include "support/CountingAllocator.h"

namespace lurno::test {
namespace {

std::shared_ptr<const AudioClip> Tone(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(8000, 0.1f);
    return clip;
}

class EngineSoundTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        AudioOutput::SetCurrent(&output);
        settings->runEngineAtAwake = false;
        CarRig rig;
        rig.configure = [this](CarController& car) {
            car.engineClipOn = Tone("on");
            car.engineClipOff = Tone("off");
            car.engineClipIdle = Tone("idle");
            car.engineStartClip = Tone("start");
            car.maxEngineRPM = 7000.0f;
        };
        LoadCar(rig,
                [this](Scene&) { sound = &cars[0]->gameObject().AddComponent<EngineSound>(); });
        car = cars[0].Get();
    }
    void TearDown() override {
        AudioOutput::SetCurrent(nullptr);
        VehicleTest::TearDown();
    }

    void StartEngine() {
        car->StartEngine();
        for (int i = 0; i < 15; ++i) {
            runtime->Step(kStep);
        }
        ASSERT_TRUE(car->engineRunning);
    }

    SilentAudioOutput output;
    EngineSound* sound = nullptr;
    CarController* car = nullptr;
};

TEST_F(EngineSoundTest, MakesLoopedWorldSourcesWithTheCarsClips) {
    ASSERT_NE(sound->engineOnSource(), nullptr);
    struct Expected {
        AudioSource* source;
        const char* name;
        const char* clip;
        float maxDistance;
    };
    for (const Expected& e :
         {Expected{sound->engineOnSource(), "Engine Sound On AudioSource", "on", 50.0f},
          Expected{sound->engineOffSource(), "Engine Sound Off AudioSource", "off", 25.0f},
          Expected{sound->engineIdleSource(), "Engine Sound Idle AudioSource", "idle", 25.0f}}) {
        ASSERT_NE(e.source, nullptr) << e.name;
        EXPECT_EQ(e.source->gameObject().name(), e.name);
        EXPECT_EQ(e.source->gameObject().parent()->name(), "All Audio Sources");
        EXPECT_EQ(e.source->gameObject().parent()->parent(), &car->gameObject());
        EXPECT_EQ(e.source->clip->name, e.clip);
        EXPECT_TRUE(e.source->loop);
        EXPECT_EQ(e.source->spatialBlend, 1.0f);
        EXPECT_EQ(e.source->minDistance, 5.0f);
        EXPECT_EQ(e.source->maxDistance, e.maxDistance);
        EXPECT_EQ(e.source->volume, 0.0f);
    }
}

// Volumes and pitches after two passes at steady revs and throttle (the off-load loop makes
// room for the idle loop's volume of the pass before). The physics step of 0.02 s makes the
// pitch reach its target in one pass.
TEST_F(EngineSoundTest, MixesTheLoopsByThrottleAndRevs) {
    StartEngine();
    struct Case {
        float revs, gas;
        float on, off, idle, pitch;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.05f, 0.15f, 0.85f, 0.75f},     // idling: the idle loop carries it
        {1750.0f, 0.5f, 0.5f, 0.075f, 0.425f, 1.0f},  // half way to the idle's fade-out
        {3500.0f, 1.0f, 0.85f, 0.05f, 0.0f, 1.25f},   // full throttle: the on-load loop
        {5000.0f, 0.0f, 0.05f, 0.85f, 0.0f, 1.464f},  // foot off: the off-load loop
        {9000.0f, 1.0f, 0.85f, 0.05f, 0.0f, 1.75f},   // past 7000 the pitch stays at its top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "revs " << c.revs << " gas " << c.gas);
        car->gasInput = c.gas;
        car->revs = c.revs;
        ASSERT_NEAR(car->throttle(), c.gas, 1e-6f);
        sound->ApplyEngineSound(*car);
        sound->ApplyEngineSound(*car);
        EXPECT_NEAR(sound->engineOnSource()->volume, c.on, 1e-3f);
        EXPECT_NEAR(sound->engineOffSource()->volume, c.off, 1e-3f);
        EXPECT_NEAR(sound->engineIdleSource()->volume, c.idle, 1e-3f);
        for (AudioSource* source :
             {sound->engineOnSource(), sound->engineOffSource(), sound->engineIdleSource()}) {
            EXPECT_NEAR(source->pitch, c.pitch, 1e-3f);
            EXPECT_TRUE(source->isPlaying());
        }
    }
}

// The car's own mixing call reaches the sources: the engine sound is the car's sound sink.
TEST_F(EngineSoundTest, TheCarsMixingCallDrivesTheSources) {
    StartEngine();
    car->revs = 3500.0f;
    car->gasInput = 1.0f;
    car->ApplyEngineSound();
    EXPECT_NEAR(sound->engineOnSource()->volume, 0.85f, 1e-3f);
    const auto* playing = output.Playing(sound->engineOnSource()->sourceId());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->clip, "on");
    EXPECT_TRUE(playing->loop);
}

TEST_F(EngineSoundTest, MixingAllocatesNothing) {
    StartEngine();
    car->ApplyEngineSound();
    StartCountingAllocations();
    for (int i = 0; i < 200; ++i) {
        car->revs = 900.0f + 30.0f * static_cast<float>(i);
        car->gasInput = static_cast<float>(i % 10) / 10.0f;
        car->ApplyEngineSound();
    }
    EXPECT_EQ(StopCountingAllocations(), 0);
    EXPECT_GT(sound->engineOnSource()->pitch, 1.5f);
}

TEST_F(EngineSoundTest, LoopsFallSilentWhenTheEngineStopsAndComeBackWithIt) {
    StartEngine();
    car->revs = 2000.0f;
    sound->ApplyEngineSound(*car);
    car->KillEngine();
    sound->ApplyEngineSound(*car);
    for (AudioSource* source :
         {sound->engineOnSource(), sound->engineOffSource(), sound->engineIdleSource()}) {
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(output.Playing(source->sourceId()), nullptr);
    }
    car->engineRunning = true;
    sound->ApplyEngineSound(*car);
    for (AudioSource* source :
         {sound->engineOnSource(), sound->engineOffSource(), sound->engineIdleSource()}) {
        EXPECT_TRUE(source->isPlaying());
    }
}

// The note answers as fast at any frame rate: a car mixes once per frame, with the frame's
// time, so neither more driven wheels nor more frames a second make the pitch jump sooner.
TEST_F(EngineSoundTest, ThePitchRespondsInTheSameTimeAtThirtyAndAHundredAndTwentyFrames) {
    enum class Change { Rise, Fall };
    struct Case {
        float framesPerSecond;
        Change change;
    };
    for (const Case& c : {Case{30.0f, Change::Rise}, Case{120.0f, Change::Rise},
                          Case{30.0f, Change::Fall}, Case{120.0f, Change::Fall}}) {
        SCOPED_TRACE(testing::Message() << c.framesPerSecond << " fps, "
                                        << (c.change == Change::Rise ? "rise" : "fall"));
        StartEngine();
        for (int i = 0; i < 50; ++i) {
            runtime->Step(kStep);  // idling: steady revs, the pitch on its target
        }
        AudioSource& on = *sound->engineOnSource();
        const float target = on.pitch;
        ASSERT_GT(target, 0.5f);
        if (c.change == Change::Rise) {
            on.pitch = 0.0f;  // as if the note had just dropped away
        } else {
            car->KillEngine();
        }
        const float frame = 1.0f / c.framesPerSecond;
        float seconds = 0.0f;
        auto settled = [&] {
            return c.change == Change::Rise ? on.pitch >= 0.9f * target : !on.isPlaying();
        };
        while (!settled() && seconds < 1.0f) {
            runtime->Step(frame);
            seconds += frame;
        }
        // A fiftieth of a second's response, to within a frame at 30 fps.
        EXPECT_GE(seconds, 0.025f);
        EXPECT_LE(seconds, 0.05f);
    }
}

TEST_F(EngineSoundTest, StartingTheEnginePlaysTheStartClipOnce) {
    const uint64_t before = output.oneShotCount();
    StartEngine();
    ASSERT_EQ(output.oneShotCount(), before + 1);
    const auto& shot = output.recentOneShots().back();
    EXPECT_EQ(shot.clip, "start");
    EXPECT_EQ(shot.sourceId, sound->oneShotSource()->sourceId());
}

TEST_F(EngineSoundTest, WithoutACarItLogsAndStaysSilent) {
    GameObject& stray = GameObject::Create("Stray");
    auto& lonely = stray.AddComponent<EngineSound>();
    EXPECT_TRUE(Log::Contains("Stray"));
    EXPECT_EQ(lonely.engineOnSource(), nullptr);
    lonely.PlayOneShot(Tone("x"), 1.0f);
    lonely.ApplyEngineSound(*car);
    EXPECT_EQ(stray.childCount(), 0u);
}

}  // namespace
}  // namespace lurno::test
