// The music player: one for the whole run whatever the scenes carry, its first-run values, and
// the track the profile chose.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "content/MusicTracks.h"
#include "content/SceneKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/MainMusic.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

// Adds two small scenes holding just the common parts, the music player among them, so that the
// tests can change scenes without opening a full map each time.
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
        // The scenes close first, while everything the base fixture set up is still there.
        SceneManager::Shutdown();
        FlowTest::TearDown();
    }

    // Searches every loaded scene and not just the active one, because the lasting player outlives
    // the scene that brought it. A surplus player that has asked to be destroyed may still be
    // listed for a while, so it is not counted.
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

    // Going back to MusicA matters: that scene brings a player of its own again, which has to give
    // way to the first one. Garage repeats the check with a real scene.
    for (const char* next : {"MusicB", "MusicA", "Garage"}) {
        Load(next);
        Step();
        SCOPED_TRACE(next);
        ASSERT_EQ(Players().size(), 1u) << "the new scene's player removed itself";
        EXPECT_EQ(MainMusic::instance.Get(), first);
        EXPECT_EQ(first->audioSource->clip, clip) << "the track goes on";
        EXPECT_TRUE(first->audioSource->isPlaying());
        // Code that looks the player up by its object name must also reach the lasting one.
        EXPECT_EQ(SceneManager::Find("AudioSource"), &first->gameObject());
    }
}

TEST_F(MainMusicTest, AFreshInstallPlaysTheChosenTrackQuietly) {
    // Stored before the load because the player picks its track as it starts. The order counts
    // from zero, so 2 means the third entry of kTracks.
    PrefsStore::SetInt("orderMusic", 2);
    Load("MusicA");
    // This flag records that the first-run values have been written. The tests below set it
    // beforehand when they need a profile that already has its own values.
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
    // Without this flag the load would count as a first run, turning the music on and setting the
    // volume to 0.12 in place of 0.4.
    BoolPrefs::SetBool("AudiouSource_StartOptions", true);
    BoolPrefs::SetBool("isMusicPlay", false);
    PrefsStore::SetFloat("musicVolume", 0.4f);
    Load("MusicA");
    AudioSource& source = *MainMusic::instance->audioSource;
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    EXPECT_FALSE(BoolPrefs::GetBool("isMusicPlay")) << "first-run values are not written again";
}

// The saved volumes hold from the first frame of every scene, the boot and the garages
// included, not only from the maps whose options panel reads them; a value that is no volume
// falls back to the first-run one.
TEST_F(MainMusicTest, EverySceneStartsAtTheSavedVolumesMadeSafe) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Row {
        float stored;
        float master;  // the listener's volume that results
        float music;   // the music player's
    };
    // Finite values are clamped to the range 0 to 1, so 1.7 gives 1 and -0.2 gives 0. The
    // infinities are not clamped but treated like NaN: the listener falls back to 1 and the music
    // to kFirstRunVolume.
    const Row rows[] = {{0.3f, 0.3f, 0.3f},
                        {kNaN, 1.0f, MainMusic::kFirstRunVolume},
                        {kInfinity, 1.0f, MainMusic::kFirstRunVolume},
                        {-kInfinity, 1.0f, MainMusic::kFirstRunVolume},
                        {1.7f, 1.0f, 1.0f},
                        {-0.2f, 0.0f, 0.0f}};
    BoolPrefs::SetBool("AudiouSource_StartOptions", true);
    Load("MusicA");
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "stored " << row.stored);
        // No row expects 0.77, so a check that passes proves that the load itself set the
        // listener's volume.
        AudioListener::volume = 0.77f;
        PrefsStore::SetFloat("Global_Volume", row.stored);
        PrefsStore::SetFloat("musicVolume", row.stored);
        Load("MusicB");
        EXPECT_FLOAT_EQ(AudioListener::volume, row.master) << "after the first frame";
        // The same player lasts through all rows, so it has to take up the stored volume at each
        // scene change and not just at its first start.
        EXPECT_FLOAT_EQ(MainMusic::instance->audioSource->volume, row.music);
        // Leaves MusicB again, so that the next row's load is a real change of scene.
        Load("MusicA");
    }
}

TEST_F(MainMusicTest, AnOrderPastTheListPlaysTheFirstTrack) {
    // An index past the end must neither leave the player without a clip nor pass silently: track
    // 0 plays and the log names MainMusic.
    PrefsStore::SetInt("orderMusic", 9);
    Load("MusicA");
    ASSERT_NE(MainMusic::instance->audioSource->clip, nullptr);
    EXPECT_EQ(MainMusic::instance->audioSource->clip->name, MusicTracks::kTracks[0]);
    EXPECT_TRUE(Log::Contains("MainMusic"));
}

}  // namespace
}  // namespace lurno::test
