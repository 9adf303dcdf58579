// The device output, heard through OpenAL Soft's wave-file device: no sound card needed. The
// device plays in real time, so each recording lasts a fraction of a second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "WaveFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/CoreFixture.h"

namespace lurno::test {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<AudioClip> Tone(float hz, float seconds, float amplitude, int sampleRate = 44100,
                                int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = fmt::format("tone{}", hz);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    const auto frames = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float value = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * t);
        for (int c = 0; c < channels; ++c) {
            clip->samples.push_back(value);
        }
    }
    return clip;
}

// Mean square per second of sound, so that clips and recordings at different rates compare.
double PowerSeconds(double energy, int sampleRate) {
    return energy / static_cast<double>(sampleRate);
}

double ClipEnergy(const AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.samples) {
        sum += static_cast<double>(s) * s;
    }
    return sum;
}

class WaveOutputTest : public CoreTest {
protected:
    static fs::path Folder() {
        static const fs::path folder =
            fs::temp_directory_path() / fmt::format("lurno-audio-test-{}", ::getpid());
        return folder;
    }
    static fs::path WavePath() { return Folder() / "out.wav"; }

    // OpenAL Soft reads its settings once per process, from $ALSOFT_CONF last of all.
    static void SetUpTestSuite() {
        fs::create_directories(Folder());
        const fs::path conf = Folder() / "alsoft.conf";
        std::ofstream(conf) << "[general]\n"
                               "drivers = wave\n"
                               "channels = stereo\n"
                               "sample-type = float32\n"
                               "frequency = 44100\n"
                               "hrtf = false\n"
                               "output-limiter = false\n"
                               "dither = false\n"
                               "[wave]\n"
                               "file = "
                            << WavePath().string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    }

    void SetUp() override {
        CoreTest::SetUp();
        LoadTestScene([](Scene&) {});
        output = OpenAlAudioOutput::Open(*runtime);
        ASSERT_NE(output, nullptr);
        ASSERT_EQ(&AudioOutput::Current(), output.get());
    }
    void TearDown() override {
        output.reset();
        CoreTest::TearDown();
        AudioListener::volume = 1.0f;
    }

    AudioSource& MakeSource(const std::string& name = "Speaker") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }

    // Runs a frame (which starts what was asked for), waits until the device has played it all
    // (it mixes in real time, and later on a busy machine), then closes it and reads the file.
    WaveFile Record() {
        StepFrames(1);
        for (int i = 0; i < 500 && output->busyVoiceCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            output->EndFrame();
        }
        EXPECT_EQ(output->busyVoiceCount(), 0) << "still playing after 5 s";
        output.reset();
        WaveFile wave;
        EXPECT_TRUE(WaveFile::Read(WavePath().string(), wave));
        EXPECT_EQ(wave.channels, 2);
        return wave;
    }

    // How loud the recording is against the clip: 1 when it plays at the clip's own level.
    static double HeardVolume(const WaveFile& wave, const AudioClip& clip, int channel = -1) {
        const double heard = PowerSeconds(wave.Energy(channel), wave.sampleRate);
        const double played = PowerSeconds(ClipEnergy(clip), clip.sampleRate);
        return std::sqrt(heard / played);
    }

    std::unique_ptr<OpenAlAudioOutput> output;
};

// A stereo clip reaches the two speakers as recorded. A centred mono clip is spread over both at
// a level of the device's own, so mono cases are measured against that clip at full volume.
TEST_F(WaveOutputTest, AOneShotIsWrittenAtItsVolume) {
    struct Case {
        const char* what;
        int sampleRate;
        int channels;
        float sourceVolume;
        float scale;
        float master;
        double expected;
    };
    const Case cases[] = {
        {"mono at full volume", 44100, 1, 1.0f, 1.0f, 1.0f, 1.0},
        {"mono at half volume", 44100, 1, 1.0f, 0.5f, 1.0f, 0.5},
        {"mono at another rate", 22050, 1, 0.6f, 1.0f, 1.0f, 0.6},
        {"stereo at full volume", 44100, 2, 1.0f, 1.0f, 1.0f, 1.0},
        {"stereo under the master volume", 48000, 2, 0.8f, 0.5f, 0.5f, 0.2},
    };
    double monoLevel = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!output) {
            output = OpenAlAudioOutput::Open(*runtime);
            ASSERT_NE(output, nullptr);
        }
        AudioListener::volume = c.master;
        auto clip = Tone(440.0f, 0.25f, 0.5f, c.sampleRate, c.channels);
        AudioSource& source = MakeSource();
        source.volume = c.sourceVolume;
        source.PlayOneShot(clip, c.scale);
        const double heard = HeardVolume(Record(), *clip);
        if (c.channels == 1 && c.expected == 1.0) {
            monoLevel = heard;
            EXPECT_GT(monoLevel, 0.6);  // spread, not lost
            EXPECT_LT(monoLevel, 1.05);
        }
        const double level = c.channels == 1 ? monoLevel : 1.0;
        EXPECT_NEAR(heard / level, c.expected, 0.05 * c.expected);
    }
}

// A 60 Hz hum all but disappears under a filter cutting at 5 kHz; a 6 kHz whistle comes through.
TEST_F(WaveOutputTest, TheHighPassFilterLowersALowToneAndKeepsAHighOne) {
    ASSERT_TRUE(output->hasFilters());
    auto heard = [this](float hz, bool filtered) {
        if (!output) {
            output = OpenAlAudioOutput::Open(*runtime);
        }
        auto clip = Tone(hz, 0.3f, 0.5f);
        AudioSource& source = MakeSource();
        source.clip = clip;
        if (filtered) {
            source.gameObject().AddComponent<AudioHighPassFilter>().cutoffFrequency = 5000.0f;
        }
        source.Play();
        const WaveFile wave = Record();
        GameObject::Destroy(source.gameObject());
        return HeardVolume(wave, *clip);
    };
    const double lowPlain = heard(60.0f, false);
    const double lowFiltered = heard(60.0f, true);
    const double highPlain = heard(6000.0f, false);
    const double highFiltered = heard(6000.0f, true);
    EXPECT_GT(lowPlain, 0.5);
    EXPECT_LT(lowFiltered, 0.1 * lowPlain);
    EXPECT_GT(highFiltered, 0.7 * highPlain);
}

// Half-volume at twice the minimum distance; the listener's turn decides the side.
TEST_F(WaveOutputTest, AWorldSourceFadesWithDistanceAndSitsOnTheListenersSide) {
    GameObject& ears = GameObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    ears.transform().SetPosition({10.0f, 0.0f, 0.0f});
    ears.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x: +z is on its left

    auto clip = Tone(440.0f, 0.3f, 0.5f);
    AudioSource& source = MakeSource();
    source.clip = clip;
    source.spatialBlend = 1.0f;
    source.minDistance = 2.0f;
    source.maxDistance = 50.0f;
    source.transform().SetPosition({10.0f, 0.0f, 4.0f});
    source.Play();
    const WaveFile wave = Record();

    const double left = HeardVolume(wave, *clip, 0);
    const double right = HeardVolume(wave, *clip, 1);
    EXPECT_GT(left, 3.0 * right);
    EXPECT_NEAR(std::sqrt(left * left + right * right), 0.5, 0.08);
}

// Twice the pitch: an octave up, played through in half the time.
TEST_F(WaveOutputTest, PitchRaisesTheToneAndShortensTheSound) {
    auto clip = Tone(440.0f, 0.4f, 0.5f);
    AudioSource& source = MakeSource();
    source.clip = clip;
    source.pitch = 2.0f;
    source.Play();
    const WaveFile wave = Record();

    size_t first = wave.frames();
    size_t last = 0;
    int crossings = 0;
    for (size_t frame = 0; frame < wave.frames(); ++frame) {
        const float left = wave.samples[frame * 2];
        if (std::abs(left) > 0.01f) {
            first = std::min(first, frame);
            last = frame;
        }
        if (frame > 0 && (left >= 0.0f) != (wave.samples[(frame - 1) * 2] >= 0.0f) &&
            frame > first) {
            ++crossings;
        }
    }
    ASSERT_LT(first, last);
    const double seconds = static_cast<double>(last - first) / wave.sampleRate;
    EXPECT_NEAR(seconds, 0.2, 0.01);
    EXPECT_NEAR(crossings / 2.0 / seconds, 880.0, 20.0);
}

TEST_F(WaveOutputTest, VoicesArePooledAndTheOldestOneShotGivesWayToANewSound) {
    const int voices = output->voiceCount();
    ASSERT_GT(voices, 8);
    auto longClip = Tone(440.0f, 5.0f, 0.1f);
    AudioSource& shots = MakeSource("Shots");
    for (int i = 0; i < voices + 5; ++i) {
        shots.PlayOneShot(longClip);
    }
    StepFrames(1);
    EXPECT_EQ(output->busyVoiceCount(), voices);
    EXPECT_EQ(output->uploadedClipCount(), 1);  // one upload however often it plays

    AudioSource& engine = MakeSource("Engine");
    engine.clip = Tone(100.0f, 1.0f, 0.1f);
    engine.loop = true;
    engine.Play();
    StepFrames(1);
    EXPECT_EQ(output->busyVoiceCount(), voices);
    engine.Stop();  // it had a voice of its own, taken from a one-shot
    EXPECT_EQ(output->busyVoiceCount(), voices - 1);
}

TEST_F(WaveOutputTest, AVoiceIsFreeAgainWhenItsOneShotEndsAndAGoneClipIsUnloaded) {
    auto blip = Tone(880.0f, 0.05f, 0.3f);
    AudioSource& source = MakeSource();
    source.PlayOneShot(blip);
    source.PlayOneShot(blip);
    StepFrames(1);
    EXPECT_EQ(output->busyVoiceCount(), 2);
    EXPECT_EQ(output->uploadedClipCount(), 1);
    blip.reset();  // the device keeps its own copy of the samples
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    StepFrames(1);
    EXPECT_EQ(output->busyVoiceCount(), 0);
    EXPECT_EQ(output->uploadedClipCount(), 0);
}

TEST_F(WaveOutputTest, AClipThatCannotPlayIsLoggedOnceAndPlaysNothing) {
    auto odd = Tone(440.0f, 0.1f, 0.5f);
    odd->name = "Surround";
    odd->channels = 3;
    AudioSource& source = MakeSource();
    source.PlayOneShot(odd);
    source.PlayOneShot(odd);
    StepFrames(1);
    EXPECT_EQ(output->busyVoiceCount(), 0);
    int lines = 0;
    for (const std::string& line : Log::History()) {
        lines += line.find("clip \"Surround\" cannot be played") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace lurno::test
