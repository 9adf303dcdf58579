// AudioSource through an installed AudioOutput; AudioClips by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreFixture.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every call as text: "oneshot <source> <clip> <volume>", "play ...", "stop <source>".
class RecordingOutput : public AudioOutput {
public:
    void PlayOneShot(uint64_t sourceId, const AudioClip& clip, float volume) override {
        // Volumes are rounded to two decimals so that tests can compare whole strings without
        // float noise.
        calls.push_back(fmt::format("oneshot {} {} {:.2f}", sourceId, clip.name, volume));
    }
    void Play(uint64_t sourceId, const AudioClip& clip, float volume, float pitch,
              bool loop) override {
        calls.push_back(
            fmt::format("play {} {} {:.2f} {:.2f} {}", sourceId, clip.name, volume, pitch, loop));
    }
    void Stop(uint64_t sourceId) override { calls.push_back(fmt::format("stop {}", sourceId)); }

    // In order of arrival. Tests often match the complete list, so an unexpected extra call fails
    // them as well as a missing one.
    std::vector<std::string> calls;
};

// Builds a silent clip at 8000 frames per second. The frame count is cut to a whole number before
// it is multiplied by the channels, so the samples always fill complete frames: 0.5 s is 4000
// samples in mono and 8000 in stereo.
std::shared_ptr<const AudioClip> MakeClip(const std::string& name, float seconds,
                                          int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->channels = channels;
    clip->samples.assign(static_cast<size_t>(seconds * 8000.0f) * static_cast<size_t>(channels),
                         0.0f);
    return clip;
}

class AudioSourceTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Installed before the scene loads, so that sources created in it find the recorder from
        // the start.
        AudioOutput::SetCurrent(&output);
        LoadTestScene([](Scene&) {});
    }
    void TearDown() override {
        CoreTest::TearDown();  // sources stop while the output is still installed
        // The current output and the clip registry outlive a single test. Clearing both keeps the
        // next test from reaching a destroyed recorder or finding this test's clips.
        AudioOutput::SetCurrent(nullptr);
        AudioClips::Clear();
    }

    AudioSource& MakeSource(const std::string& name = "Speaker") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }

    RecordingOutput output;
};

TEST_F(AudioSourceTest, PlayOneShotReachesTheCurrentOutput) {
    EXPECT_EQ(&AudioOutput::Current(), &output);
    AudioSource& source = MakeSource();
    source.volume = 0.5f;
    ASSERT_NE(source.sourceId(), 0u);
    // The source's volume and the call's scale are multiplied: 0.5 x 0.8 is sent as 0.40.
    source.PlayOneShot(MakeClip("horn", 0.2f), 0.8f);
    const std::string id = std::to_string(source.sourceId());
    EXPECT_THAT(output.calls, ElementsAre("oneshot " + id + " horn 0.40"));
    EXPECT_FALSE(source.isPlaying());  // a one-shot is not the source's own clip
}

// AudioOutput takes a volume in 0..1; the source must not hand it more (or less).
TEST_F(AudioSourceTest, TheVolumeSentToTheOutputStaysInZeroToOne) {
    struct Row {
        float volume;
        float scale;
        const char* expected;
    };
    // The product is limited, not each factor: 0.8 x 1.5 = 1.2 is sent as 1.00, and a negative
    // scale as 0.00. NaN needs care of its own, since it compares false with both bounds and would
    // slip through an ordinary clamp; it has to become silence.
    for (const Row& row :
         {Row{0.5f, 0.5f, "0.25"}, Row{1.0f, 1.0f, "1.00"}, Row{1.0f, 2.0f, "1.00"},
          Row{0.8f, 1.5f, "1.00"}, Row{1.0f, -1.0f, "0.00"}, Row{0.0f, 1.0f, "0.00"},
          Row{std::numeric_limits<float>::quiet_NaN(), 1.0f, "0.00"},
          Row{std::numeric_limits<float>::infinity(), 1.0f, "1.00"},
          Row{-std::numeric_limits<float>::infinity(), 1.0f, "0.00"}}) {
        SCOPED_TRACE(::testing::Message() << row.volume << " x " << row.scale);
        // The rows share one recorder, so the call of the row before is dropped first.
        output.calls.clear();
        AudioSource& source = MakeSource();
        source.volume = row.volume;
        source.PlayOneShot(MakeClip("horn", 0.1f), row.scale);
        EXPECT_THAT(output.calls, ElementsAre("oneshot " + std::to_string(source.sourceId()) +
                                              " horn " + row.expected));
    }
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing) {
    AudioSource& source = MakeSource();
    // Find gives null for an unknown name, and a null clip is accepted without sending anything,
    // so callers need no check of their own.
    source.PlayOneShot(AudioClips::Find("no-such-clip"));
    source.PlayOneShot(nullptr);
    source.Play();  // no clip of its own either
    EXPECT_THAT(output.calls, IsEmpty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ClipsAreFoundByTheirRegisteredName) {
    AudioClips::Register(MakeClip("coin", 0.1f));
    AudioClips::Register(MakeClip("coin", 0.3f));  // again: replaces
    AudioClips::Register(nullptr);
    auto coin = AudioClips::Find("coin");
    ASSERT_NE(coin, nullptr);
    // 0.3 s rather than 0.1 s shows that the second clip took the place of the first, and that
    // registering null disturbed nothing.
    EXPECT_NEAR(coin->lengthSeconds(), 0.3f, 1e-4f);
    // Names are matched with case.
    EXPECT_EQ(AudioClips::Find("Coin"), nullptr);
    AudioSource& source = MakeSource();
    source.PlayOneShot(AudioClips::Find("coin"));
    EXPECT_THAT(output.calls,
                ElementsAre("oneshot " + std::to_string(source.sourceId()) + " coin 1.00"));
}

TEST_F(AudioSourceTest, ClipLengthCountsFramesNotSamples) {
    EXPECT_NEAR(MakeClip("mono", 0.5f, 1)->lengthSeconds(), 0.5f, 1e-4f);
    // The stereo clip holds twice as many samples as the mono one but lasts just as long, so the
    // length has to be divided by the channel count.
    EXPECT_NEAR(MakeClip("stereo", 0.5f, 2)->lengthSeconds(), 0.5f, 1e-4f);
    EXPECT_EQ(AudioClip{}.lengthSeconds(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthInRealTimeUnlessItLoops) {
    AudioSource& source = MakeSource();
    source.clip = MakeClip("engine", 0.5f);
    source.volume = 0.7f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Time::SetTimeScale(0.2f);  // the sound does not slow down with the game
    // 0.4 s is short of the clip's 0.5 s, and the next step makes it 0.6 s. Measured in scaled
    // time only 0.12 s would have passed by then and the source would still count as playing.
    StepSeconds(0.4);
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    StepSeconds(2.0);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Stop();  // not playing: nothing more sent
    const std::string id = std::to_string(source.sourceId());
    // Just one stop is listed, the one for the looping sound: a clip that runs out by itself sends
    // none.
    EXPECT_THAT(output.calls, ElementsAre("play " + id + " engine 0.70 1.00 false",
                                          "play " + id + " engine 0.70 1.00 true", "stop " + id));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingAPlayingSourceStopsIt) {
    AudioSource& source = MakeSource();
    source.clip = MakeClip("music", 10.0f);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Enabling again does not resume the sound; that would add a fifth call to the four counted
    // below.
    source.SetEnabled(true);
    source.Play();
    GameObject::Destroy(source.gameObject());
    // The destroyed object is gone once a frame has run, and its source must have sent its stop by
    // then.
    StepFrames(1);
    ASSERT_EQ(output.calls.size(), 4u);
    // rfind with position 0 tests for a prefix. The calls run play, stop, play, stop, so the stops
    // are at 1 and 3.
    EXPECT_EQ(output.calls[1].rfind("stop ", 0), 0u);
    EXPECT_EQ(output.calls[3].rfind("stop ", 0), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectFirstWakes) {
    GameObject& object = GameObject::Create("Radio");
    // Made inactive before the source is added, which holds back its waking until the clip and
    // playOnAwake are set.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = MakeClip("song", 5.0f);
    source.playOnAwake = true;
    EXPECT_THAT(output.calls, IsEmpty());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(output.calls.size(), 1u);
    EXPECT_EQ(output.calls[0],
              "play " + std::to_string(source.sourceId()) + " song 1.00 1.00 false");
}

TEST_F(AudioSourceTest, EverySourceAndEveryCloneGetsItsOwnId) {
    AudioSource& first = MakeSource("First");
    AudioSource& second = MakeSource("Second");
    EXPECT_NE(first.sourceId(), second.sourceId());
    GameObject& clone = GameObject::Instantiate(first.gameObject());
    // An output knows a sound only by its source's id, so a clone that shared the original's id
    // could stop the original's sound.
    const uint64_t cloneId = clone.GetComponent<AudioSource>()->sourceId();
    EXPECT_NE(cloneId, 0u);
    EXPECT_NE(cloneId, first.sourceId());
    EXPECT_NE(cloneId, second.sourceId());
}

// A clone starts silent, whatever its original was doing: playback is not copied with fields.
TEST_F(AudioSourceTest, TheCloneOfAPlayingSourceIsNotPlaying) {
    AudioSource& original = MakeSource("Siren");
    original.clip = MakeClip("siren", 10.0f);
    original.Play();
    GameObject& clone = GameObject::Instantiate(original.gameObject());
    AudioSource& copy = *clone.GetComponent<AudioSource>();
    EXPECT_TRUE(original.isPlaying());
    EXPECT_FALSE(copy.isPlaying());
    // Removes the original's play call, so that what is left can only come from the copy.
    output.calls.clear();
    copy.Stop();  // must not send a Stop for a sound it never started
    EXPECT_THAT(output.calls, IsEmpty());
}

TEST_F(AudioSourceTest, WithoutAnInstalledOutputTheSilentOneIsUsed) {
    // Taking the output away does not leave Current without a result: it returns a reference to a
    // silent output, so sources can play without checking for one.
    AudioOutput::SetCurrent(nullptr);
    AudioOutput& silent = AudioOutput::Current();
    EXPECT_NE(&silent, &output);
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&silent), nullptr);
    AudioSource& source = MakeSource();
    source.PlayOneShot(MakeClip("beep", 0.1f));
    EXPECT_THAT(output.calls, IsEmpty());
}

}  // namespace
}  // namespace lurno::test
