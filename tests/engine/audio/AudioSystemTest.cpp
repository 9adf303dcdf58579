// What the frame update hands the output, seen through the silent output; and the pieces it
// is made from: clips, the high-pass mapping, the listener.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/CoreFixture.h"

namespace lurno::test {
namespace {

// The fixture installs its own silent output as the current one and builds an AudioSystem on the
// test runtime. The tests then set up components, step frames and read back what the output
// recorded: the state of a source looked up by its id, the listener, the latest one-shots.
// Settings cross over when a frame is stepped, so checks on them follow StepFrames, while Stop and
// PlayOneShot are checked without one. The last three tests need no runtime and call the filter
// and the clip directly.
std::shared_ptr<const AudioClip> Silence(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(static_cast<size_t>(seconds * 8000.0f), 0.0f);
    return clip;
}

// The output is declared before the system, so it is also destroyed after it.
class AudioSystemTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Current takes the address of a member, so the output has to live as long as anything may
        // still play through it.
        AudioOutput::SetCurrent(&output);
        system = std::make_unique<AudioSystem>(*runtime);
        LoadTestScene([](Scene&) {});
    }
    void TearDown() override {
        // The system was built on a reference to the runtime, so it goes before the base class
        // tears down.
        system.reset();
        CoreTest::TearDown();
        // The master volume is static and would otherwise carry over from one test into the next.
        AudioListener::volume = 1.0f;
    }

    SilentAudioOutput output;
    std::unique_ptr<AudioSystem> system;
};

TEST_F(AudioSystemTest, ASoundingSourceSendsItsWorldSettingsEveryFrame) {
    GameObject& car = GameObject::Create("Car");
    // With a yaw of 90 degrees the car's forward is +x, so the child's local (0, 1, 2) becomes (2,
    // 1, 0) in the world, and added to (100, 0, 0) gives the (102, 1, 0) expected below. Sending
    // the local position instead would fail on x and z.
    car.transform().SetPosition({100.0f, 0.0f, 0.0f});
    car.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& turbo = GameObject::Create("Turbo", &car);
    turbo.transform().SetLocalPosition({0.0f, 1.0f, 2.0f});  // 2 ahead of a car facing +x
    auto& source = turbo.AddComponent<AudioSource>();
    source.clip = Silence("whistle", 1.0f);
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.minDistance = 0.1f;
    source.maxDistance = 0.5f;
    source.Play();
    turbo.AddComponent<AudioHighPassFilter>().cutoffFrequency = 10000.0f;

    // Volume and pitch change after Play, so the values seen below come from the frame update as
    // well as from the start of the sound.
    source.volume = 0.3f;
    source.pitch = 2.5f;
    StepFrames(1);
    const auto* playing = output.Playing(source.sourceId());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->clip, "whistle");
    EXPECT_TRUE(playing->loop);
    // This refers into the output's own record, and the checks after the next step read through
    // the same pointer: the update has to rewrite a playing entry in place.
    const AudioSourceState& state = playing->state;
    EXPECT_FLOAT_EQ(state.volume, 0.3f);
    EXPECT_FLOAT_EQ(state.pitch, 2.5f);
    EXPECT_TRUE(state.spatial);
    EXPECT_NEAR(state.position.x, 102.0f, 1e-4f);
    EXPECT_NEAR(state.position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(state.position.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(state.minDistance, 0.1f);
    EXPECT_FLOAT_EQ(state.maxDistance, 0.5f);
    EXPECT_NEAR(state.highPassGainLF, 0.000625f, 1e-6f);

    turbo.GetComponent<AudioHighPassFilter>()->SetEnabled(false);
    source.volume = 7.0f;  // out of range: sent clamped
    // Pitch has a floor of 0, so -1 arrives as 0 and not as backward play.
    source.pitch = -1.0f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(playing->state.volume, 1.0f);
    EXPECT_FLOAT_EQ(playing->state.pitch, 0.0f);
    // A disabled filter counts as no filter, whose low-frequency gain is 1, although its cutoff is
    // still 10000.
    EXPECT_FLOAT_EQ(playing->state.highPassGainLF, 1.0f);

    source.Stop();
    // No frame is stepped here: Stop has to reach the output at once.
    EXPECT_EQ(output.Playing(source.sourceId()), nullptr);
}

TEST_F(AudioSystemTest, TheListenerFollowsItsObjectAndCarriesTheMasterVolume) {
    StepFrames(1);
    EXPECT_EQ(output.listener().position, glm::vec3(0.0f));  // none yet: at the origin
    GameObject& camera = GameObject::Create("Camera");
    camera.AddComponent<AudioListener>();
    camera.transform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The master volume is clamped too: 1.5 arrives as 1.
    AudioListener::volume = 1.5f;
    StepFrames(1);
    const AudioListenerState& listener = output.listener();
    EXPECT_EQ(listener.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(listener.forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(listener.up.y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(listener.volume, 1.0f);

    GameObject& second = GameObject::Create("SecondCamera");
    second.AddComponent<AudioListener>();
    // With two active listeners the one added later wins. Switching its object off hands the role
    // back to the first, and with both off there is none. Each change shows without a frame step.
    EXPECT_EQ(AudioListener::Active(), second.GetComponent<AudioListener>());
    second.SetActive(false);
    EXPECT_EQ(AudioListener::Active(), camera.GetComponent<AudioListener>());
    camera.SetActive(false);
    EXPECT_EQ(AudioListener::Active(), nullptr);
}

// Motion is measured per frame of real time and scaled by the Doppler level; a source that was
// silent while it jumped starts again standing still.
TEST_F(AudioSystemTest, VelocitiesComeFromTheMotionSinceTheLastFrame) {
    GameObject& camera = GameObject::Create("Camera");
    camera.AddComponent<AudioListener>();
    auto& source = GameObject::Create("Siren").AddComponent<AudioSource>();
    source.clip = Silence("siren", 0.5f);
    source.spatialBlend = 1.0f;
    source.dopplerLevel = 0.5f;
    source.Play();
    StepFrames(1);
    const auto* playing = output.Playing(source.sourceId());
    ASSERT_NE(playing, nullptr);
    // A first frame has no earlier position to measure from, so the velocity starts at zero.
    EXPECT_EQ(playing->state.velocity, glm::vec3(0.0f));

    Time::SetTimeScale(0.25f);  // slow motion does not change what the ear measures
    source.transform().SetPosition({1.0f, 0.0f, 0.0f});
    camera.transform().SetPosition({0.0f, 0.0f, -0.5f});
    StepFrames(1);
    // One unit in a frame of 1/60 s is 60 units per second, halved by the Doppler level to 30.
    // Measured in scaled time the frame would last 1/240 s and the result would be 120.
    EXPECT_NEAR(playing->state.velocity.x, 0.5f * 60.0f, 1e-3f);
    // The source's Doppler level does not touch the listener: -0.5 units in 1/60 s stays -30.
    EXPECT_NEAR(output.listener().velocity.z, -0.5f * 60.0f, 1e-3f);
    StepFrames(1);
    EXPECT_EQ(playing->state.velocity, glm::vec3(0.0f));

    StepSeconds(0.6);  // the clip ends
    // Measured as motion, this jump of 499 units in one frame would give 499 * 60 * 0.5 = 14970
    // units per second.
    source.transform().SetPosition({500.0f, 0.0f, 0.0f});
    StepFrames(1);
    source.Play();
    StepFrames(1);
    // The entry is looked up anew, because the sound ended in between and the earlier pointer
    // belongs to the first play.
    EXPECT_EQ(output.Playing(source.sourceId())->state.velocity, glm::vec3(0.0f));
}

TEST_F(AudioSystemTest, TheSilentOutputKeepsOnlyTheLatestOneShots) {
    auto& source = GameObject::Create("Clicks").AddComponent<AudioSource>();
    // Eight more than the output keeps, so click0 to click7 drop out and click8 becomes the oldest
    // one left. The count still covers them all.
    const size_t total = SilentAudioOutput::kRecentOneShots + 8;
    for (size_t i = 0; i < total; ++i) {
        source.PlayOneShot(Silence(fmt::format("click{}", i), 0.01f), 0.5f);
    }
    EXPECT_EQ(output.oneShotCount(), total);
    // An assertion that stops the test, since front() and back() on an empty container are
    // undefined.
    ASSERT_EQ(output.recentOneShots().size(), SilentAudioOutput::kRecentOneShots);
    EXPECT_EQ(output.recentOneShots().front().clip, "click8");
    EXPECT_EQ(output.recentOneShots().back().clip, fmt::format("click{}", total - 1));
    EXPECT_FLOAT_EQ(output.recentOneShots().back().volume, 0.5f);
}

TEST(AudioHighPassFilterTest, TheCutOffSetsHowFarTheLowShelfDrops) {
    struct Case {
        float cutoff;
        float gainLF;
    };
    // The rows fit (250 / cutoff) squared, capped at 1: 250 / 500 is 0.5 and gives 0.25, 250 /
    // 2500 is 0.1 and gives 0.01. A cutoff that is not a number leaves the sound unfiltered.
    const Case cases[] = {
        {10.0f, 1.0f},    {250.0f, 1.0f},        {500.0f, 0.25f},
        {2500.0f, 0.01f}, {10000.0f, 0.000625f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    // The filter sits on no GameObject, so GainLF may depend on nothing but its own fields.
    AudioHighPassFilter filter;
    for (const Case& c : cases) {
        filter.cutoffFrequency = c.cutoff;
        EXPECT_NEAR(filter.GainLF(), c.gainLF, 1e-6f) << c.cutoff;
    }
}

TEST(AudioClipTest, SixteenBitSamplesBecomeFloatsInRange) {
    // Samples are divided by 32768: 16384 becomes 0.5, -32768 exactly -1, and 32767 stays just
    // below 1.
    const int16_t pcm[] = {0, 16384, -16384, 32767, -32768, 1, -1, 100};
    auto clip = AudioClip::FromPcm16("pcm", 22050, 2, pcm);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 2);
    ASSERT_EQ(clip->samples.size(), 8u);
    EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[2], -0.5f);
    EXPECT_LT(clip->samples[3], 1.0f);
    EXPECT_FLOAT_EQ(clip->samples[4], -1.0f);
    // Length counts frames, not samples: 8 samples in 2 channels are 4 frames.
    EXPECT_NEAR(clip->lengthSeconds(), 4.0f / 22050.0f, 1e-9f);
    EXPECT_TRUE(clip->Problem().empty());
}

TEST(AudioClipTest, ClipsThatCannotPlaySayWhy) {
    struct Case {
        const char* what;
        int sampleRate;
        int channels;
        size_t samples;
    };
    // Each row breaks one rule and keeps the others. Twelve samples are two whole frames of six
    // channels, so only the channel count is wrong there; five samples cannot be split into stereo
    // pairs.
    const Case cases[] = {
        {"six channels", 44100, 6, 12},
        {"no rate", 0, 1, 4},
        {"empty", 44100, 1, 0},
        {"odd stereo", 44100, 2, 5},
    };
    for (const Case& c : cases) {
        AudioClip clip;
        clip.sampleRate = c.sampleRate;
        clip.channels = c.channels;
        clip.samples.assign(c.samples, 0.0f);
        EXPECT_FALSE(clip.Problem().empty()) << c.what;
    }
}

}  // namespace
}  // namespace lurno::test
