/*
 * Loads the boot scene under different stored profiles and checks where it leads, how its progress
 * text moves, which settings it makes and whether it warns that progress cannot be saved. The
 * usual course is to write the preferences, load the scene and then step time until another scene
 * is active, within a limit so that a stuck boot fails instead of hanging. The garage name is also
 * followed through the driver screen and the way back from the map. Graphics tier and hardware
 * rendering are settings outside the scenes, so tests that change them set them again at the end.
 */
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/GamesService.h"
#include "engine/services/QualitySettings.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/DefaultScene.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/SavingNotice.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

struct BootCase {
    // A number and not a bool, so that a stored value other than 0 and 1 can be tried.
    int isSelectedGarage;
    const char* selectedGarageName;
    const char* expected;
};

class BootRouting : public FlowTest, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootRouting, OpensTheSceneTheProfileAsksFor) {
    const BootCase& c = GetParam();
    // Both entries are written before the scene loads, since the boot takes its decision from
    // them.
    PrefsStore::SetInt("isSelectedGarage", c.isSelectedGarage);
    PrefsStore::SetString("SelectedGarageName", c.selectedGarageName);
    Load("DefaultScene");
    EXPECT_TRUE(WaitForScene(c.expected, 10.0f)) << "ended in " << SceneManager::ActiveSceneName();
}

// The flag is weighed before the name: with 0, even the valid Garage2 leads to Characters. With 1
// the name decides, and one that cannot be used falls back to Garage.
INSTANTIATE_TEST_SUITE_P(
    Profiles, BootRouting,
    ::testing::Values(BootCase{0, "", "Characters"}, BootCase{0, "Garage2", "Characters"},
                      BootCase{1, "Garage2", "Garage2"}, BootCase{1, "Garage", "Garage"},
                      // a true flag is exactly 1
                      BootCase{2, "Garage2", "Characters"},
                      // a damaged garage name must not leave the player on the boot screen
                      BootCase{1, "", "Garage"}, BootCase{1, "NoSuchScene", "Garage"}));

TEST_F(FlowTest, BadGarageNameIsLogged) {
    PrefsStore::SetInt("isSelectedGarage", 1);
    // Looks like the real names but is not among them, so a check on the beginning of the name
    // alone would let it through.
    PrefsStore::SetString("SelectedGarageName", "Garage3");
    // Asks for the target directly, without loading a scene, so the message must come from the
    // decision itself.
    EXPECT_EQ(DefaultScene::TargetScene(), "Garage");
    EXPECT_TRUE(Log::Contains(
        "DefaultScene: \"SelectedGarageName\" holds \"Garage3\", which is not a garage"));
}

// Whatever "SelectedGarageName" holds, the boot, the driver screen and the map's way back each
// open a garage: a scene that is not one (the boot, the driver screen, a map) would open
// itself again, or the map, for ever.
struct GarageNameCase {
    // Written to "SelectedGarageName" before each of the three ways in.
    const char* stored;
    // The scene that has to open. It equals the stored name only when that name is a real garage,
    // and the check on the log uses this.
    const char* garage;
};

class GarageNameRouting : public FlowTest, public ::testing::WithParamInterface<GarageNameCase> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Log::SetQuiet(true);
        world = std::make_unique<PhysicsWorld>(*runtime);
        PrefsStore::SetInt("isSelectedGarage", 1);
        // The profile of a player who is past the first choices: the driver screen is then
        // expected to move on to the garage with no tap.
        PrefsStore::SetInt("CharacterSelected", 1);
        PrefsStore::SetInt("isEverEnterCarinGarage", 1);
        PrefsStore::SetString("SelectedGarageName", GetParam().stored);
    }
    void TearDown() override {
        // The scene is closed while the physics world still exists, and the world goes before the
        // runtime it was built on.
        SceneManager::Shutdown();
        world.reset();
        FlowTest::TearDown();
        Log::SetQuiet(false);
    }
    // The garage opened, and still open a second later.
    void ExpectInTheGarage(const char* opener) {
        EXPECT_TRUE(WaitForScene(GetParam().garage, 10.0f))
            << opener << " ended in " << SceneManager::ActiveSceneName();
        // Catches a garage that opens and is at once replaced by another scene, which the wait
        // above would accept.
        StepSeconds(1.0f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), GetParam().garage) << opener;
        // Puts the tested name back, so that the next way in meets it too, whatever the garage has
        // stored in the meantime.
        PrefsStore::SetString("SelectedGarageName", GetParam().stored);
    }

    std::unique_ptr<PhysicsWorld> world;
};

TEST_P(GarageNameRouting, TheBootTheDriverScreenAndTheWayBackOpenAGarage) {
    Load("DefaultScene");
    ExpectInTheGarage("the boot");
    Load("Characters");
    ExpectInTheGarage("the driver screen");
    Load("City");
    Step(2);
    // The order matters: the second button can be tapped only once the first has opened the
    // options.
    for (const char* button : {"Options", "Options_BackMenu"}) {
        GameObject* tappable = UiQuery::FindTappable(button);
        ASSERT_NE(tappable, nullptr) << button;
        tappable->GetComponent<Button>()->onClick.Invoke();
    }
    ExpectInTheGarage("the options");
    // The fallback is itself a valid name, so a bad one never equals its result: "Garage2" gives
    // "Garage2" and no message, while "garage2" gives "Garage" and must be logged.
    const bool garage = std::string(GetParam().stored) == GetParam().garage;
    EXPECT_EQ(Log::Contains("which is not a garage"), !garage);
}

// Several of these are real scenes that are not garages, so it is not enough that a scene of that
// name exists. "garage2" shows that upper and lower case count.
INSTANTIATE_TEST_SUITE_P(
    Names, GarageNameRouting,
    ::testing::Values(GarageNameCase{"Garage", "Garage"}, GarageNameCase{"Garage2", "Garage2"},
                      GarageNameCase{"", "Garage"}, GarageNameCase{"DefaultScene", "Garage"},
                      GarageNameCase{"Characters", "Garage"}, GarageNameCase{"City", "Garage"},
                      GarageNameCase{"GarageMenu", "Garage"}, GarageNameCase{"garage2", "Garage"},
                      GarageNameCase{"Garage3", "Garage"}),
    [](const auto& info) {
        const std::string stored = info.param.stored;
        // GoogleTest does not accept an empty name for a case, so the empty string gets a word of
        // its own.
        return stored.empty() ? std::string("Empty") : stored;
    });

TEST_F(FlowTest, ProgressIsScaledToTheBuildPartOfTheLoad) {
    // Loading counts as complete at 0.9, so 0.45 is half way and gives 50. Above 0.9 the result
    // stays at 100. The first value is rounded because the division need not come out exact.
    EXPECT_EQ(math::RoundToInt(DefaultScene::ProgressPercent(0.45f)), 50);
    EXPECT_FLOAT_EQ(DefaultScene::ProgressPercent(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(DefaultScene::ProgressPercent(0.9f), 100.0f);
    EXPECT_FLOAT_EQ(DefaultScene::ProgressPercent(1.0f), 100.0f);
}

TEST_F(FlowTest, BootProgressRisesToAHundredAndHoldsThereForTwoAndAHalfSeconds) {
    Load("DefaultScene");
    GameObject* percentObject = SceneManager::Find("percentLoaded");
    ASSERT_NE(percentObject, nullptr);
    // Handles are used because the scene and its objects go away while the test is still stepping;
    // the loop asks the handle before reading the text.
    Handle<Text> percent = percentObject->GetComponent<Text>();
    Handle<Slider> slider = SceneManager::Find("LoadingSlider")->GetComponent<Slider>();

    int last = 0;
    // Negative until 100% has been seen, which also lets the check after the loop tell that it
    // never was.
    double firstFull = -1.0;
    // The time limit ends the loop if the boot never leaves its scene.
    while (SceneManager::ActiveSceneName() == "DefaultScene" && Time::time() < 10.0f) {
        ASSERT_TRUE(percent);
        const std::string& shown = percent->text;
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.back(), '%') << shown;
        // The conversion stops at the percent sign, so "45%" gives 45.
        const int value = std::stoi(shown);
        EXPECT_LE(value, 100) << shown;
        // Equal values are allowed, since several frames can show the same whole percent.
        EXPECT_GE(value, last) << "progress went back";
        EXPECT_LE(slider->value(), 100.0f);
        // Only the first full frame counts; later ones would make the hold look shorter.
        if (value == 100 && firstFull < 0.0) {
            firstFull = Time::timeAsDouble();
        }
        last = value;
        Step();
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Characters");
    ASSERT_GE(firstFull, 0.0) << "never showed 100%";
    const double held = Time::timeAsDouble() - firstFull;
    EXPECT_GE(held, DefaultScene::kHoldSeconds);
    // The tenth of a second leaves room for the frames around the scene change.
    EXPECT_LE(held, DefaultScene::kHoldSeconds + 0.1);
}

TEST_F(FlowTest, BootPreparesTheGamesServiceAndTheQualityOfTheTier) {
    // Set before the load, because the boot turns the tier into a quality level; Tier2 gives level
    // 1.
    QualitySettings::SetGraphicsTier(GraphicsTier::Tier2);
    Load("DefaultScene");
    Step();
    EXPECT_EQ(QualitySettings::level(), 1);
    // The pointer form of the cast gives null for any other kind of service, so the assert stops
    // the test before the settings are read.
    auto* service = dynamic_cast<LocalGamesService*>(&GamesService::Current());
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->isInitialized());
    EXPECT_TRUE(service->isActive());
    EXPECT_TRUE(service->debugLogEnabled());
    const GamesServiceConfig& config = service->config();
    EXPECT_TRUE(config.enableSavedGames);
    EXPECT_TRUE(config.requestEmail);
    EXPECT_TRUE(config.requestServerAuthCode);
    EXPECT_FALSE(config.forceRefreshToken);
    EXPECT_TRUE(config.requestIdToken);
    QualitySettings::SetGraphicsTier(GraphicsTier::Tier3);
}

// The machine's tier picks the level until the player chooses one; a desktop drawing on a
// graphics processor starts at the finest.
TEST_F(FlowTest, BootTakesThePlayersQualityElseTheFinestOnAGraphicsProcessor) {
    struct Case {
        bool hardware;
        int saved;  // -1: never chosen
        int level;
    };
    // Tier2 stands for level 1, which only the first case gets. Hardware drawing raises it to the
    // last level, and a saved choice wins over both: 2 stays 2 with hardware and 4 stays 4
    // without.
    const Case cases[] = {
        {false, -1, 1}, {true, -1, QualitySettings::kLevelCount - 1}, {true, 2, 2}, {false, 4, 4}};
    for (const Case& c : cases) {
        // Adds the case to each failure message, since all four run through the same checks.
        SCOPED_TRACE(::testing::Message() << "hardware " << c.hardware << ", saved " << c.saved);
        QualitySettings::SetGraphicsTier(GraphicsTier::Tier2);
        QualitySettings::SetHardwareRendering(c.hardware);
        if (c.saved >= 0) {
            PrefsStore::SetInt(ProfileKeys::kGraphicsQuality, c.saved);
        } else {
            // Never chosen means that the key is absent, and the delete also clears what an
            // earlier case has saved.
            PrefsStore::DeleteKey(ProfileKeys::kGraphicsQuality);
        }
        Load("DefaultScene");
        Step();
        EXPECT_EQ(QualitySettings::level(), c.level);
    }
    QualitySettings::SetGraphicsTier(GraphicsTier::Tier3);
    QualitySettings::SetHardwareRendering(false);
}

class BootNotice : public FlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BootNotice, AProfileThatIsNotSavedIsToldOnTheBootScreenLongEnoughToRead) {
    const bool unsaved = GetParam();
    if (unsaved) {
        // The store has to let go of the file before its bytes are changed underneath it.
        PrefsStore::Close();
        // The header's write version, as a newer format would set it.
        std::string bytes = ReadFile(ProfileFile());
        bytes[18] = 3;
        WriteFile(ProfileFile(), bytes);
        // Opening reports failure, but the boot below still runs on this store, and its health
        // picks the notice.
        ASSERT_FALSE(PrefsStore::Open(ProfileFile()));
    }

    Load("DefaultScene");
    Step();
    Handle<Text> notice = SceneManager::Find("TextNote")->GetComponent<Text>();
    ASSERT_TRUE(notice);
    // Checked both ways: a profile that saves normally must show no notice.
    EXPECT_EQ(notice->enabled(), unsaved);
    if (unsaved) {
        EXPECT_EQ(notice->text, SavingNotice::Text(PrefsStore::Health::NewerFormat));
    }
    const double shownFrom = Time::timeAsDouble();
    // The limit is longer than in the other tests, because the notice holds the boot scene back.
    ASSERT_TRUE(WaitForScene("Characters", 20.0f));
    const double held = Time::timeAsDouble() - shownFrom;
    if (unsaved) {
        EXPECT_GE(held, SavingNotice::kSeconds);
    } else {
        // An ordinary boot must be shorter than the notice time; otherwise the check above would
        // pass even if the notice delayed nothing.
        EXPECT_LT(held, SavingNotice::kSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(SavedOrNot, BootNotice, ::testing::Bool());

TEST(SavingNoticeTest, EveryReasonForNotSavingHasItsOwnNoticeAndSavingHasNone) {
    using Health = PrefsStore::Health;
    // A store that had to be created anew does save, so it counts with the healthy ones and gets
    // no notice.
    for (Health saved : {Health::Closed, Health::Healthy, Health::Recreated}) {
        EXPECT_EQ(SavingNotice::Text(saved), "") << ToString(saved);
    }
    // A set keeps equal texts only once, so its size shows whether two reasons share a notice.
    std::set<std::string_view> notices;
    for (Health unsaved :
         {Health::DiskFull, Health::ReadOnly, Health::NoPermission, Health::NewerFormat,
          Health::Locked, Health::DiskError, Health::OutOfMemory}) {
        const std::string_view notice = SavingNotice::Text(unsaved);
        EXPECT_TRUE(notice.starts_with("Your progress cannot be saved: ")) << notice;
        EXPECT_NE(notice.find("restart"), std::string_view::npos) << notice;
        notices.insert(notice);
    }
    // One for each reason in the list above; a new reason for not saving has to be added there and
    // counted here.
    EXPECT_EQ(notices.size(), 7u);
}

}  // namespace
}  // namespace lurno::test
