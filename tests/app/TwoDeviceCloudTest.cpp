// Two devices of one player over one cloud folder: progress saved on the first is offered on
// the second, which loads it, restarts from the boot and plays on with the first's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/GameSession.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/GameScenes.h"
#include "engine/core/ClassState.h"
#include "engine/services/GamesService.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/GameClassState.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

// Device A: answers the cloud offer with a new game, plays (the results of its drives are set
// as the profile values they leave; back in the garage, level 9 earns the first level reward
// of 3500 gold), and goes to a map and back until the third garage visit after the answer
// writes the save.
constexpr std::string_view kDeviceA = R"(
set-pref isEverEnterCarinGarage int 1
set-pref isSelectedGarage int 1
set-pref SelectedGarageName string Garage
wait-scene Garage 10
wait-visible LoadGame 5
tap NewGame
tap Yes
expect-hidden CloudGamePanel
set-pref Money int 48250
set-pref PMoney int 730
set-pref Level int 9
set-pref TotalExp int 15400
set-pref Camaro_withDoor int 1
set-pref Skyline_withDoor int 1
set-pref QuestBuyCarCount int 2
set-pref QuestBuyCarCount_Reward0 int 2
set-pref QuestBuyCarCount_Reward1 int 1
set-pref QuestPlayedMapCount int 1
set-pref QuestPlayedMapCount_Reward0 int 1
wait 1
tap City
wait-scene City 5
wait 1.5
tap Options
tap Options_BackMenu
wait-scene Garage 5
wait 0.5
expect-pref SaveGameCounter 1
expect-pref PMoney 4230
wait 1.5
tap City
wait-scene City 5
wait 1.5
tap Options
tap Options_BackMenu
wait-scene Garage 5
wait 0.5
expect-pref SaveGameCounter 2
wait 1.5
tap City
wait-scene City 5
wait 1.5
tap Options
tap Options_BackMenu
wait-scene Garage 5
wait 0.5
expect-pref SaveGameCounter 0
expect-log saved game "Lurno_SavedGame" committed
expect-text TextNote Game Saved.
)";

// Device B: a new player, who picks the avatar and so lands in the first garage, is offered
// A's save, loads it and is sent back through the boot, which routes it on to the garage this
// device chose (the choice of garage is not part of the save).
constexpr std::string_view kDeviceB = R"(
expect-pref Money 0
wait-scene Characters 10
wait 1
tap BuyButton
tap Yes
wait-scene Garage 5
wait-visible LoadGame 5
tap LoadGame
expect-hidden CloudGamePanel
wait 0.2
expect-text TextNote Saved Game Loading...
expect-pref Money 500000
wait-scene DefaultScene 5
expect-pref Money 48250
expect-pref PMoney 4230
expect-pref Level 9
expect-pref TotalExp 15400
expect-pref Camaro_withDoor 1
expect-pref Skyline_withDoor 1
expect-pref Aventador_withDoor 0
expect-pref QuestBuyCarCount 2
expect-pref QuestBuyCarCount_Reward0 2
expect-pref QuestBuyCarCount_Reward1 1
expect-pref QuestPlayedMapCount_Reward0 1
expect-pref SelectedGarageName Garage
wait-scene Garage 10
expect-pref Money 48250
)";

class TwoDeviceCloudTest : public test::TempFolderTest {
protected:
    void TearDown() override {
        DataFolder::SetOverride({});
        GamesService::Install(nullptr);
        TempFolderTest::TearDown();
    }

    // Plays `script` on the device whose data folder is `device`, over the shared cloud.
    void Play(const std::string& device, std::string_view script,
              GamesServiceMode mode = GamesServiceMode::Ok) {
        // Each device is a run of its own.
        GameClassState::Register();
        ClassState::ResetAll();
        LaunchOptions options;
        options.headless = true;
        options.gamesService = mode;
        options.dataDir = folder.Path() / device;
        options.cloudDir = folder.Path() / "cloud";
        DataFolder::SetOverride(options.dataDir);
        App::InstallServices(options);
        GameScenes::Register();

        const ParsedScript parsed = ScriptParser::Parse(script);
        ASSERT_TRUE(parsed.ok()) << parsed.errors.front().line << ": "
                                 << parsed.errors.front().message;
        GameSession session(std::string(GameScenes::kBootScene), options.FrameSeconds());
        ASSERT_TRUE(session.OpenProfile());
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(session, device, out, err);
        EXPECT_EQ(runner.Run(parsed.commands), ScriptRunner::kPassed) << err.str();
    }
};

TEST_F(TwoDeviceCloudTest, ProgressSavedOnOneDeviceIsLoadedOnTheOther) {
    Play("deviceA", kDeviceA);
    ASSERT_TRUE(fs::exists(folder.Path() / "cloud" / "Lurno_SavedGame.slot"));
    Play("deviceB", kDeviceB);
    EXPECT_TRUE(fs::exists(folder.Path() / "deviceA" / "profile.db"));
    EXPECT_TRUE(fs::exists(folder.Path() / "deviceB" / "profile.db"));
}

// Device B again, where the cloud cannot be reached: the garage plays on and nothing changes.
constexpr std::string_view kDeviceWithoutCloud = R"(
wait-scene Characters 10
wait 1
tap BuyButton
tap Yes
wait-scene Garage 5
wait 1
expect-hidden CloudGamePanel
expect-pref Money 500000
expect-scene Garage
)";

// Device B, where the save is offered but cannot be read: the load asked for changes nothing.
constexpr std::string_view kDeviceFailingRead = R"(
wait-scene Characters 10
wait 1
tap BuyButton
tap Yes
wait-scene Garage 5
wait-visible LoadGame 5
tap LoadGame
wait 4
expect-log the cloud save could not be read
expect-scene Garage
expect-pref Money 500000
)";

TEST_F(TwoDeviceCloudTest, WithoutTheCloudTheSecondDevicePlaysOnUntouched) {
    Play("deviceA", kDeviceA);
    const fs::path slot = folder.Path() / "cloud" / "Lurno_SavedGame.slot";
    const std::string saved = test::ReadFile(slot);
    ASSERT_FALSE(saved.empty());
    Play("deviceB", kDeviceWithoutCloud, GamesServiceMode::SignInFails);
    Play("deviceC", kDeviceWithoutCloud, GamesServiceMode::OpenFails);
    Play("deviceD", kDeviceFailingRead, GamesServiceMode::ReadFails);
    EXPECT_EQ(test::ReadFile(slot), saved) << "a failing device never overwrites the save";
}

// Device B, whose first load fails to read: the offer comes back on each of the next three
// garage visits, and none of them writes B's fresh profile to the slot.
constexpr std::string_view kDeviceReadFailsThenVisits = R"(
set-pref isEverEnterCarinGarage int 1
wait-scene Characters 10
wait 1
tap BuyButton
tap Yes
wait-scene Garage 5
wait-visible LoadGame 5
tap LoadGame
wait 4
expect-log the cloud save could not be read
expect-pref isSelectedNeworLoad 0
tap City
wait-scene City 5
wait 1.5
tap Options
tap Options_BackMenu
wait-scene Garage 5
wait-visible LoadGame 5
tap City
wait-scene City 5
wait 1.5
tap Options
tap Options_BackMenu
wait-scene Garage 5
wait-visible LoadGame 5
tap City
wait-scene City 5
wait 1.5
tap Options
tap Options_BackMenu
wait-scene Garage 5
wait-visible LoadGame 5
expect-pref SaveGameCounter 0
expect-pref Money 500000
)";

// Device B later, with the service answering: the save it could not read before loads now.
constexpr std::string_view kDeviceLoadsOnALaterVisit = R"(
wait-scene Garage 10
wait-visible LoadGame 5
tap LoadGame
wait-scene DefaultScene 8
expect-pref Money 48250
expect-pref Level 9
)";

TEST_F(TwoDeviceCloudTest, AFailedReadLeavesTheSaveAloneAndOffersTheChoiceAgain) {
    Play("deviceA", kDeviceA);
    const fs::path slot = folder.Path() / "cloud" / "Lurno_SavedGame.slot";
    const std::string saved = test::ReadFile(slot);
    ASSERT_FALSE(saved.empty());
    Play("deviceB", kDeviceReadFailsThenVisits, GamesServiceMode::ReadFails);
    EXPECT_EQ(test::ReadFile(slot), saved) << "the visits after the failed read wrote the slot";
    Play("deviceB", kDeviceLoadsOnALaterVisit);
}

}  // namespace
}  // namespace lurno
