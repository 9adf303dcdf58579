/*
 * These tests drive the on-screen notice and the sound effects through real scenes. The notice
 * tests post a message with TextNotification, advance time by stepping, and read opacity and
 * visibility back from the text element. The sound tests swap in an output that records clip
 * names, and check that one sound player is left across scene loads. The last test skips scenes
 * and inspects the samples of the interface clips directly.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"

namespace lurno::test {
namespace {

class RecordingOutput : public AudioOutput {
public:
    // Only one-shot clips are recorded. Play is overridden to do nothing, so a source started that
    // way cannot add a name to the list a test compares.
    void PlayOneShot(uint64_t, const AudioClip& clip, float) override {
        played.push_back(clip.name);
    }
    void Play(uint64_t, const AudioClip&, float, float, bool) override {}
    void Stop(uint64_t) override {}
    std::vector<std::string> played;
};

// Dereferences a static handle, so a scene with a notice element must be loaded and stepped first.
Text& Notice() {
    return *TextNote::textNote.Get();
}

TEST_F(FlowTest, NoticeIsOpaqueThenFadesForASecondThenHides) {
    Load("Characters");
    Step();
    ASSERT_TRUE(TextNote::textNote);
    EXPECT_FALSE(Notice().enabled()) << "hidden until asked";

    TextNote::TextNotification("Money is not enough.", 1.0f);
    EXPECT_EQ(Notice().text, "Money is not enough.");
    struct Sample {
        float at;
        bool shown;
        float minAlpha;
        float maxAlpha;
    };
    // Times count from the notice call. With a duration of 1 s the text stays opaque until 1 s and
    // fades over the next, so 1.5 s is halfway and alpha should be near 0.5. The alpha range of
    // the 2.05 s row is not read, because the notice is hidden by then.
    const Sample samples[] = {
        {0.5f, true, 1.0f, 1.0f},  {0.98f, true, 1.0f, 1.0f},  {1.5f, true, 0.40f, 0.60f},
        {1.9f, true, 0.0f, 0.15f}, {2.05f, false, 0.0f, 1.0f},
    };
    float now = 0.0f;
    for (const Sample& sample : samples) {
        // Steps only the difference, for example 0.98 - 0.5 = 0.48 s, so the samples must stay in
        // ascending order.
        StepSeconds(sample.at - now);
        now = sample.at;
        EXPECT_EQ(Notice().enabled(), sample.shown) << "at " << sample.at;
        if (sample.shown) {
            EXPECT_GE(Notice().color.a, sample.minAlpha - 1e-3f) << "at " << sample.at;
            EXPECT_LE(Notice().color.a, sample.maxAlpha + 1e-3f) << "at " << sample.at;
        }
    }
    EXPECT_FALSE(TextNote::isLook);
}

TEST_F(FlowTest, ASecondNoticeDuringTheFadeRestartsAtFullOpacity) {
    Load("Characters");
    Step();
    TextNote::TextNotification("first", 1.0f);
    StepSeconds(1.5f);
    // Without a fade already under way, the full opacity expected below would prove nothing.
    ASSERT_LT(Notice().color.a, 0.9f);
    TextNote::TextNotification("second", 1.0f);
    EXPECT_EQ(Notice().text, "second");
    EXPECT_FLOAT_EQ(Notice().color.a, 1.0f);
    // This is 2.4 s after the first notice, past the end of its own fade at 2 s, so a first
    // countdown still running would show here.
    StepSeconds(0.9f);
    EXPECT_TRUE(Notice().enabled());
    EXPECT_FLOAT_EQ(Notice().color.a, 1.0f);
}

TEST(TextNoteColour, BlendIsPerChannelAndTruncated) {
    const TextNote::Color32 from{240, 240, 240, 255};
    const TextNote::Color32 to{240, 240, 240, 0};
    EXPECT_EQ(TextNote::Lerp(from, to, 0.0f), from);
    EXPECT_EQ(TextNote::Lerp(from, to, 1.0f), to);
    EXPECT_EQ(TextNote::Lerp(from, to, 0.5f).a, 127);  // 127.5 truncated
    // A factor above 1 is clamped; unclamped, alpha would be 255 - 2 * 255 = -255, which a channel
    // cannot hold.
    EXPECT_EQ(TextNote::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(TextNote::Lerp(from, to, 0.5f).r, 240);
}

TEST_F(FlowTest, NoticeWithoutAnElementGoesToTheLog) {
    SceneManager::Register("FlowEmpty", [](SceneBuilder&) {});
    Load("FlowEmpty");
    TextNote::TextNotification("Wait mee!", 1.0f);
    EXPECT_TRUE(Log::Contains("Wait mee!"));
}

TEST_F(FlowTest, TwoSoundPlayersLeaveOneThatOutlivesTheScene) {
    SceneManager::Register("FlowTwoPlayers", [](SceneBuilder& builder) {
        builder.Step([](Scene& scene) {
            for (const char* name : {"SoundEffectsA", "SoundEffectsB"}) {
                scene.CreateObject(name).AddComponent<SoundEffects>();
            }
        });
    });
    Load("FlowTwoPlayers");
    Step(2);
    const bool a = SceneManager::Find("SoundEffectsA") != nullptr;
    const bool b = SceneManager::Find("SoundEffectsB") != nullptr;
    // Either player may win, so the test compares two flags: they are equal both when two players
    // remain and when none does. The winner is remembered for the name check at the end.
    EXPECT_NE(a, b) << "exactly one player stays";

    Load("Characters");  // brings a player of its own, which must give way
    Step(2);
    std::vector<SoundEffects*> players;
    // Walks the objects of every loaded scene, so a surplus player is counted whatever its name or
    // scene.
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            if (auto* player = object.GetComponent<SoundEffects>()) {
                players.push_back(player);
            }
        });
    }
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->gameObject().name(), a ? "SoundEffectsA" : "SoundEffectsB");
}

TEST_F(FlowTest, PlaySoundPlaysTheNamedClipOnceAndSkipsMissingOnes) {
    RecordingOutput output;
    AudioOutput::SetCurrent(&output);
    Load("Characters");
    Step();
    SoundEffects::PlaySound("click");
    SoundEffects::PlaySound("BuySuccess");
    SoundEffects::PlaySound("NoSuchSound");
    // The output is a local object, so the current pointer is cleared before it goes out of scope.
    AudioOutput::SetCurrent(nullptr);
    EXPECT_EQ(output.played, (std::vector<std::string>{"click", "BuySuccess"}));
}

TEST(InterfaceSoundsTest, EveryInterfaceSoundNameHasAnAudibleClip) {
    GameScenes::Register();
    for (const char* name :
         {"click",       "Click",      "PaintClick", "Blob",     "Paint",         "CoinBag",
          "ChainUnlock", "Dingaling",  "Teleport",   "Tada",     "CameraCapture", "OpenSlide",
          "CloseSlide",  "BuySuccess", "NotEnough",  "EnterCar", "DoorOpen",      "DoorClose",
          "PortalClick", "SurfClick",  "CollectStar"}) {
        auto clip = AudioClips::Find(name);
        // Stops at the first missing name, since the lines below dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->lengthSeconds(), 0.02f) << name;
        EXPECT_LT(clip->lengthSeconds(), 2.0f) << name;
        float peak = 0.0f;
        for (float sample : clip->samples) {
            EXPECT_LE(std::abs(sample), 1.0f);
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.1f) << name << " is silent";
    }
}

}  // namespace
}  // namespace lurno::test
