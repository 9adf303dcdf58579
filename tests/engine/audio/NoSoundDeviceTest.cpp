// A machine with no sound device: OpenAL Soft is told to use a device kind that does not exist.
// A process of its own, since OpenAL Soft reads its settings once per process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/CoreFixture.h"

namespace lurno::test {
namespace {

namespace fs = std::filesystem;

class NoSoundDeviceTest : public CoreTest {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(Folder());
        std::ofstream(Folder() / "alsoft.conf") << "[general]\ndrivers = no-such-device\n";
        ::setenv("ALSOFT_CONF", (Folder() / "alsoft.conf").c_str(), 1);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    }
    static fs::path Folder() {
        static const fs::path folder =
            fs::temp_directory_path() / fmt::format("lurno-nodevice-test-{}", ::getpid());
        return folder;
    }
};

TEST_F(NoSoundDeviceTest, OpeningLogsOnceAndTheGamePlaysOnSilently) {
    LoadTestScene([](Scene&) {});
    auto output = OpenAlAudioOutput::Open(*runtime);
    EXPECT_EQ(output, nullptr);
    EXPECT_TRUE(Log::Contains("Audio: no sound device"));
    auto* silent = dynamic_cast<SilentAudioOutput*>(&AudioOutput::Current());
    ASSERT_NE(silent, nullptr);

    auto clip = std::make_shared<AudioClip>();
    clip->name = "horn";
    clip->samples.assign(4410, 0.0f);
    auto& source = GameObject::Create("Horn").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    StepFrames(2);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(silent->Playing(source.sourceId()), nullptr);
    EXPECT_EQ(silent->Playing(source.sourceId())->clip, "horn");
}

}  // namespace
}  // namespace lurno::test
