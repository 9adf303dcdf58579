// The music player: one for the whole run whatever the scenes carry, its first-run values, and
// the track the profile chose.
#include <gtest/gtest.h>

#include <vector>

#include "content/MusicTracks.h"
#include "content/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/MainMusic.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class MainMusicTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        for (const char* name : {"MusicA", "MusicB"}) {
            SceneManager::Register(name, [](SceneBuilder& builder) {
                builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
            });
        }
    }
    void TearDown() override {
        SceneManager::Shutdown();
        FlowTest::TearDown();
    }

    static std::vector<MainMusic*> Players() {
        std::vector<MainMusic*> players;
        for (Scene* scene : SceneManager::LoadedScenes()) {
            scene->ForEachObject([&](GameObject& object) {
                if (auto* player = object.GetComponent<MainMusic>();
                    player != nullptr && !object.isDestroyRequested()) {
                    players.push_back(player);
                }
            });
        }
        return players;
    }
};

TEST_F(MainMusicTest, OnePlayerLastsTheWholeRunAndKeepsPlaying) {
    Load("MusicA");
    Step();
    ASSERT_EQ(Players().size(), 1u);
    MainMusic* first = MainMusic::instance.Get();
    ASSERT_NE(first, nullptr);
    const auto clip = first->audioSource->clip;
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(first->audioSource->isPlaying());

    for (const char* next : {"MusicB", "MusicA", "Garage"}) {
        Load(next);
        Step();
        SCOPED_TRACE(next);
        ASSERT_EQ(Players().size(), 1u) << "the new scene's player removed itself";
        EXPECT_EQ(MainMusic::instance.Get(), first);
        EXPECT_EQ(first->audioSource->clip, clip) << "the track goes on";
        EXPECT_TRUE(first->audioSource->isPlaying());
        EXPECT_EQ(SceneManager::Find("AudioSource"), &first->gameObject());
    }
}

TEST_F(MainMusicTest, AFreshInstallPlaysTheChosenTrackQuietly) {
    PrefsStore::SetInt("orderMusic", 2);
    Load("MusicA");
    EXPECT_TRUE(BoolPrefs::GetBool("AudiouSource_StartOptions"));
    EXPECT_TRUE(BoolPrefs::GetBool("isMusicPlay"));
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("musicVolume"), 0.12f);
    AudioSource& source = *MainMusic::instance->audioSource;
    EXPECT_FLOAT_EQ(source.volume, 0.12f);
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip->name, MusicTracks::kTracks[2]);
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(MainMusicTest, AStoredProfileKeepsTheMusicOffAndItsVolume) {
    BoolPrefs::SetBool("AudiouSource_StartOptions", true);
    BoolPrefs::SetBool("isMusicPlay", false);
    PrefsStore::SetFloat("musicVolume", 0.4f);
    Load("MusicA");
    AudioSource& source = *MainMusic::instance->audioSource;
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    EXPECT_FALSE(BoolPrefs::GetBool("isMusicPlay")) << "first-run values are not written again";
}

TEST_F(MainMusicTest, AnOrderPastTheListPlaysTheFirstTrack) {
    PrefsStore::SetInt("orderMusic", 9);
    Load("MusicA");
    ASSERT_NE(MainMusic::instance->audioSource->clip, nullptr);
    EXPECT_EQ(MainMusic::instance->audioSource->clip->name, MusicTracks::kTracks[0]);
    EXPECT_TRUE(Log::Contains("MainMusic"));
}

}  // namespace
}  // namespace lurno::test
