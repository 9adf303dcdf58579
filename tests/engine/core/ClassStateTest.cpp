// The registry of class-wide state (ClassState.h): what a new run and a scene load put back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ClassState.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/QualitySettings.h"
#include "engine/ui/UiScreen.h"

namespace lurno::test {
namespace {

// Class-wide state of this test's own, as a game class would declare it.
struct Flags {
    static inline bool inMission = false;  // reset on every scene load
    static inline int runCount = 0;        // reset on a new run only
    static inline std::string target;      // reset on a new run only
    static inline std::vector<int> picks;  // reset on every scene load
};

void RegisterFlags() {
    ClassState::Register("Flags::inMission", ResetOn::SceneLoad, Flags::inMission, false);
    ClassState::Register("Flags::runCount", ResetOn::NewRun, Flags::runCount, 0);
    // The value a reset restores is the one given here, not the one in the field's declaration, so
    // this field comes back as "Garage".
    ClassState::Register("Flags::target", ResetOn::NewRun, Flags::target, "Garage");
    ClassState::Register("Flags::picks", ResetOn::SceneLoad, Flags::picks, {});
}

// Gives each field a value that differs from its registered start value, so a field that was reset
// can be told from one that was left alone.
void Dirty() {
    Flags::inMission = true;
    Flags::runCount = 7;
    Flags::target = "City";
    Flags::picks = {1, 2, 3};
}

class ClassStateTest : public CoreTest {
protected:
    void SetUp() override {
        // The entries go in before the base SetUp because that one calls ClassState::ResetAll,
        // which brings the flags to their start values before each test body runs.
        RegisterFlags();
        CoreTest::SetUp();
    }
};

TEST_F(ClassStateTest, ANewRunPutsEveryRegisteredFieldBackToItsStartValue) {
    Dirty();
    ClassState::ResetAll();
    EXPECT_FALSE(Flags::inMission);
    EXPECT_EQ(Flags::runCount, 0);
    EXPECT_EQ(Flags::target, "Garage");
    EXPECT_TRUE(Flags::picks.empty());
}

TEST_F(ClassStateTest, ANewRunPutsTheEnginesOwnStateBack) {
    Time::SetTimeScale(0.2f);
    Input::SetAccelerometerPresent(true);
    UiScreen::SetSize({800.0f, 600.0f});
    RenderSettings::Current().fog = true;
    QualitySettings::SetLevel(1, false);
    QualitySettings::SetGraphicsTier(GraphicsTier::Tier1);
    AudioListener::volume = 0.3f;
    Resources::Register<int>("Test/Number", [] { return std::make_shared<int>(4); });
    // The reference form of dynamic_cast throws if the current services are of another type, so
    // the test cannot go on with a wrong object.
    auto& device = dynamic_cast<LocalDeviceServices&>(DeviceServices::Current());
    device.Vibrate();
    ASSERT_EQ(device.vibrations(), 1);
    Log::Info("a line of the old run");
    // The old run ends before the reset. TearDown copes with this, since EndRuntime returns early
    // when runtime is null.
    runtime.reset();

    ClassState::ResetAll();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Input::accelerometerPresent());
    EXPECT_EQ(UiScreen::Size(), UiScreen::kDefaultSize);
    EXPECT_FALSE(RenderSettings::Current().fog);
    EXPECT_EQ(QualitySettings::level(), QualitySettings::kDefaultLevel);
    EXPECT_EQ(QualitySettings::graphicsTier(), GraphicsTier::Tier3);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(Resources::IsRegistered("Test/Number"));
    // The services are fetched again instead of reusing `device`, because the reset may have
    // replaced the object that reference is bound to.
    auto* fresh = dynamic_cast<LocalDeviceServices*>(&DeviceServices::Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->vibrations(), 0);
    EXPECT_TRUE(Log::History().empty());
}

// Both ways of loading a scene reset the scene-load entries and keep the others.
class ClassStateLoadTest : public ClassStateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClassStateLoadTest, ASceneLoadResetsOnlyTheSceneLoadEntries) {
    const bool inBackground = GetParam();
    LoadTestScene([](Scene&) {});
    SceneManager::Register("Next", [](SceneBuilder& builder) { builder.Step([](Scene&) {}); });
    // Dirtying comes after the first load, which would itself have reset the scene-load fields and
    // left nothing for the second load to prove.
    Dirty();
    if (inBackground) {
        auto operation = SceneManager::LoadSceneAsync("Next");
        ASSERT_NE(operation, nullptr);
        // StepUntil returns the number of frames stepped, or -1 when it gives up, so a result
        // above 0 means the load finished within 10 frames.
        ASSERT_GT(StepUntil([&] { return operation->isDone(); }, 10), 0);
    } else {
        ASSERT_TRUE(SceneManager::LoadScene("Next"));
        StepFrames(1);
    }
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_FALSE(Flags::inMission);
    EXPECT_TRUE(Flags::picks.empty());
    EXPECT_EQ(Flags::runCount, 7);
    EXPECT_EQ(Flags::target, "City");
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndInTheBackground, ClassStateLoadTest, ::testing::Bool());

TEST_F(ClassStateTest, TheResetComesAfterTheOldScenesTeardownAndBeforeTheNewSceneWakes) {
    // The old scene's last hook raises the flag; the new scene's first hook reads it.
    LoadTestScene([this](Scene& scene) {
        AddRecorder(scene.CreateObject("Old"), {},
                    [](Recorder& r) { r.onDestroy = [](Recorder&) { Flags::inMission = true; }; });
    });
    // Starts as true so that the test also fails if the new scene's Awake hook never runs. A reset
    // placed before the old teardown would leave it true as well.
    bool seenOnAwake = true;
    LoadTestScene(
        [this, &seenOnAwake](Scene& scene) {
            AddRecorder(scene.CreateObject("New"), {}, [&seenOnAwake](Recorder& r) {
                r.onAwake = [&seenOnAwake](Recorder&) { seenOnAwake = Flags::inMission; };
            });
        },
        "Next");
    EXPECT_FALSE(seenOnAwake);
    EXPECT_FALSE(Flags::inMission);
}

TEST_F(ClassStateTest, RegisteringANameAgainReplacesItsEntry) {
    // Static, so that the lambdas can use it without a capture and it stays valid if an entry is
    // run after this test has returned.
    static int resets = 0;
    ClassState::Register("ClassStateTest::counter", ResetOn::NewRun, [] { resets += 1; });
    ClassState::Register("ClassStateTest::counter", ResetOn::SceneLoad, [] { resets += 10; });
    resets = 0;
    ClassState::ResetAll();
    // The steps 1 and 10 tell the entries apart: the first alone would give 1, both together 11,
    // and the replacement alone gives 10.
    EXPECT_EQ(resets, 10);
    // The replacement took the new moment too.
    LoadTestScene([](Scene&) {});
    // The scene load adds another 10. Had the entry kept ResetOn::NewRun, the count would have
    // stayed at 10.
    EXPECT_EQ(resets, 20);
}

}  // namespace
}  // namespace lurno::test
