// The phone as the maps and garages build it: its texts, the slide and what it covers, the
// battery, the exchange, the music player, the web search, the leaderboard sign-in, the photo
// list kept in the profile, the gallery, and the lane game played to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content/MusicTracks.h"
#include "content/PhonePanels.h"
#include "content/UiSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/GamesService.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/avatar/AICharacterControl.h"
#include "game/flow/FlowFixture.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameStates.h"
#include "game/minigame/LaneCar.h"
#include "game/minigame/Managers.h"
#include "game/minigame/Obstacle.h"
#include "game/minigame/PlayerInputManager.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/StatsUI.h"
#include "game/minigame/UIManager.h"
#include "game/phone/HiResScreenShots.h"
#include "game/phone/Phone.h"
#include "game/phone/PhoneFormat.h"
#include "game/phone/PhotoNumbers.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

// The formatters take a filled-in time or plain numbers and read no clock or stored value, so each
// text can be checked exactly.
TEST(PhoneFormatTest, StatusBarTextsAndBalances) {
    std::tm monday{};
    // A std::tm counts weekdays from Sunday as 0, so 1 is Monday. The date fields stay zero, which
    // means Weekday has to read tm_wday and cannot work the day out from the date.
    monday.tm_wday = 1;
    monday.tm_hour = 7;
    monday.tm_min = 5;
    std::tm sunday{};
    sunday.tm_wday = 0;
    sunday.tm_hour = 23;
    sunday.tm_min = 59;
    EXPECT_EQ(PhoneFormat::Clock(monday), "07:05");
    EXPECT_EQ(PhoneFormat::Clock(sunday), "23:59");
    EXPECT_EQ(PhoneFormat::Weekday(monday), "Mon");
    EXPECT_EQ(PhoneFormat::Weekday(sunday), "Sun");

    // The first argument is the time left, not the time used: 15300 of 18000 is 0.85, written with
    // the percent sign in front.
    EXPECT_EQ(PhoneFormat::BatteryPercent(18000.0f, 18000.0f), "%100");
    EXPECT_EQ(PhoneFormat::BatteryPercent(15300.0f, 18000.0f), "%85");
    EXPECT_EQ(PhoneFormat::BatteryPercent(0.0f, 18000.0f), "%0");

    EXPECT_EQ(PhoneFormat::Balance(1250000), "1.250.000");
    EXPECT_EQ(PhoneFormat::Balance(999), "999");
    EXPECT_EQ(PhoneFormat::Balance(0), "") << "the pattern writes nothing for zero";
}

TEST(PhoneFormatTest, ScreenshotsAreNamedBySizeAndLocalTime) {
    std::tm when{};
    // A std::tm counts years from 1900 and months from 0, so the stored 125 and 2 must come out as
    // 2025 and 03.
    when.tm_year = 2025 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    // Month, day and time are padded to two digits, so the names of shots of one size sort in the
    // order they were taken.
    EXPECT_EQ(HiResScreenShots::ScreenShotName(1920, 1080, when),
              "screen_1920x1080_2025-03-03_14-05-09.png");
}

TEST(PhoneFormatTest, ASearchQueryCannotChangeTheAddress) {
    // A space turns into a plus, so a typed plus has to become %2B or the two could not be told
    // apart.
    EXPECT_EQ(PhoneFormat::EncodeQuery("red car"), "red+car");
    // Left as they are, & and = would start a new parameter and # would cut the query short. The
    // percent sign is encoded too, so typed text that looks like an escape stays text.
    EXPECT_EQ(PhoneFormat::EncodeQuery("a&b=c#d/e?f%g+h"), "a%26b%3Dc%23d%2Fe%3Ff%25g%2Bh");
    EXPECT_EQ(PhoneFormat::EncodeQuery("\r\n\"<x>\\"), "%0D%0A%22%3Cx%3E%5C");
    // In UTF-8 the accented letter is the two bytes C3 and A9, and each byte gets its own escape.
    EXPECT_EQ(PhoneFormat::EncodeQuery("caf\xC3\xA9"), "caf%C3%A9");
    // Whatever is typed, only these characters reach the address.
    std::string every;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. It starts at 1, leaving out the zero byte.
    for (int c = 1; c < 256; ++c) {
        every += static_cast<char>(c);
    }
    for (const char c : PhoneFormat::EncodeQuery(every)) {
        // The cast matters because std::isalnum is undefined for negative values, which a signed
        // char gives for bytes above 127. The percent sign is let through as the head of an
        // escape; that a typed one is itself encoded is checked above.
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                    std::string_view("-._~+%").find(c) != std::string_view::npos)
            << "\"" << c << "\" left unencoded";
    }
}

// A scene with the phone the game builds and the music player it shares.
class PhoneTest : public FlowTest {
protected:
    // The scene is only registered here and gets built when Open loads it, so a test can write its
    // preferences in between. Sprites and tracks are registered before the player and the panels
    // are added.
    void SetUp() override {
        FlowTest::SetUp();
        StartMoneyTaken();
        SceneManager::Register("PhoneTestScene", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                UiSprites::Register();
                MusicTracks::Register();
                MusicTracks::AddPlayer(scene);
                PhonePanels::Add(scene, {});
            });
        });
    }

    // Preferences the phone should start from must be written before this call, since the step at
    // its end is where the phone starts. Each call loads the scene again and points the phone
    // field at the new phone.
    void Open() {
        Load("PhoneTestScene");
        Step();  // the phone starts before its first frame
        phone = SceneManager::ActiveScene()->Find("Phone", true)->GetComponent<Phone>();
        ASSERT_NE(phone, nullptr);
    }

    // Passing true to Find includes inactive objects, so tests can look up hidden panels and
    // buttons and check that they are hidden.
    static GameObject& Named(std::string_view name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // This also asks whether the parents are active, unlike the activeSelf checks, so an object
    // that is on inside a hidden parent counts as not shown.
    static bool Shown(std::string_view name) { return Named(name).activeInHierarchy(); }
    static std::string TextOf(std::string_view name) {
        return Named(name).GetComponent<Text>()->text;
    }

    // The panel of that name (a home screen button may share it).
    GameObject* Panel(std::string_view name) const {
        for (const Handle<GameObject>& panel : phone->Panels) {
            if (panel && panel->name() == name) {
                return panel.Get();
            }
        }
        return nullptr;
    }

    // The unlocking call must wait for the slide to finish, because the phone ignores it while it
    // is animating. Five seconds is the limit before the test reports a slide that never ends.
    void SlideOpen() {
        phone->AnimatePhone();
        ASSERT_TRUE(StepUntil([this] { return !phone->isAnimating; }, 5.0f));
        phone->OpenClosewithButtons(Phone::kOpenPhone);
    }

    // Null until Open has run. The phone belongs to the loaded scene, so the pointer is not owned
    // here and must not be kept across another Open.
    Phone* phone = nullptr;
};

// Runs one full opening and shutting for each vehicle. Both covered objects go away on opening,
// but on shutting NOS comes back for the bike and stays hidden for the car.
TEST_F(PhoneTest, SlidingOpenHidesTheCoveredObjectsAndShuttingShowsThemForTheVehicleDriven) {
    struct Case {
        std::string_view vehicle;
        bool nosShownAfter;
    };
    for (const Case c :
         {Case{AICharacterControl::kCar, false}, Case{AICharacterControl::kBike, true}}) {
        SCOPED_TRACE(c.vehicle);
        Open();
        // The covered objects are made after Open because they have to live in the scene it has
        // just loaded.
        GameObject& gas = SceneManager::ActiveScene()->CreateObject("Gas");
        GameObject& nos = SceneManager::ActiveScene()->CreateObject("NOS");
        phone->willOpenCloseObjects = {&gas, &nos};
        AICharacterControl::currentVehicle = std::string(c.vehicle);
        EXPECT_FALSE(Shown(PhonePanels::kBody)) << "the shut phone takes no touch";

        phone->AnimatePhone();
        // Either flag will do, as the slide may still be running. The covered objects, however,
        // must already be hidden when the call returns.
        EXPECT_TRUE(Phone::isOpenPhone || phone->isAnimating);
        EXPECT_FALSE(gas.activeSelf());
        EXPECT_FALSE(nos.activeSelf());
        // Had this second press been taken, it would have turned phoneOpen back to false.
        phone->AnimatePhone();  // ignored while sliding
        EXPECT_TRUE(phone->phoneOpen);
        Step();
        phone->OpenClosewithButtons(Phone::kOpenPhone);
        EXPECT_TRUE(Panel(Phone::kLockScreen)->activeSelf()) << "unlocking waits for the slide";
        ASSERT_TRUE(StepUntil([this] { return !phone->isAnimating; }, 5.0f));
        EXPECT_NEAR(phone->phoneRect->anchoredPosition.y, phone->openY, 2.0f);
        // An angle of -20 degrees may be read back as 340. std::remainder folds both to -20, so
        // the comparison does not depend on which form comes back.
        EXPECT_NEAR(
            std::remainder(phone->phoneButtonIcon->transform().localEulerAngles().z, 360.0f),
            -20.0f, 1e-3f);

        phone->AnimatePhone();
        // The objects return as soon as shutting begins, while isOpenPhone and the phone body
        // change only by the end of the slide.
        EXPECT_TRUE(gas.activeSelf());
        EXPECT_EQ(nos.activeSelf(), c.nosShownAfter);
        ASSERT_TRUE(StepUntil([this] { return !phone->isAnimating; }, 5.0f));
        EXPECT_FALSE(Phone::isOpenPhone);
        EXPECT_FALSE(Shown(PhonePanels::kBody));
        EXPECT_NEAR(
            std::remainder(phone->phoneButtonIcon->transform().localEulerAngles().z, 360.0f), 0.0f,
            1e-3f);
    }
}

// The preference holds time used, not time left, so it counts up towards 18000 and a recharge sets
// it back to zero.
TEST_F(PhoneTest, AnEmptyBatteryShowsOnlyItsScreenUntilAnAdvertOrNoAdsRecharges) {
    PrefsStore::SetInt(ProfileKeys::kUsingTimeBatteryBool, 1);
    PrefsStore::SetFloat(ProfileKeys::kUsingTimeBattery, 17995.0f);
    Open();
    SlideOpen();
    EXPECT_EQ(TextOf("BatteryPercent"), "%0");  // 5 s left of 18000 rounds to nothing
    // This carries the used time past 18000. The time left would then be negative, and the text
    // and the bar must both stop at zero.
    StepSeconds(10.5f);
    EXPECT_EQ(TextOf("BatteryPercent"), "%0");
    const glm::vec4 bar = Named("BatteryBar").GetComponent<Image>()->color;
    EXPECT_TRUE(bar.r > 0.8f && bar.g < 0.5f && bar.b < 0.5f) << "an empty bar is red";
    EXPECT_FLOAT_EQ(Named("BatteryBar").transform().localScale().x, 0.0f);
    // Walks all the panels, so a menu or lock screen left on beside the empty battery screen would
    // fail here.
    for (const Handle<GameObject>& panel : phone->Panels) {
        EXPECT_EQ(panel->activeSelf(), panel->name() == Phone::kNullBattery) << panel->name();
    }
    // The stored time keeps its overshoot and is not cut back to the capacity.
    EXPECT_GT(PrefsStore::GetFloat(ProfileKeys::kUsingTimeBattery), 18000.0f);

    // Stands for an advert watched to its end: the quest counter goes up by one, the menu returns
    // and the stored time is cleared.
    phone->EarnedRewardPhone();
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kQuestPhoneBatteryCount), 1);
    EXPECT_EQ(TextOf("BatteryPercent"), "%100");
    EXPECT_TRUE(Panel(Phone::kMenu)->activeSelf());
    EXPECT_FALSE(Panel(Phone::kNullBattery)->activeSelf());
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat(ProfileKeys::kUsingTimeBattery), 0.0f);

    // With adverts bought off, the charge button recharges at once and counts nothing.
    phone->batteryUsedTime = 18001.0f;
    // Setting the field and ticking by hand empties the battery again without stepping through the
    // seconds.
    phone->BatteryTick();
    PrefsStore::SetInt(ProfileKeys::kNoAds, 1);
    phone->ChargeBattery();
    // Still the 1 from the advert above, which shows that this way of charging does not advance
    // the quest.
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kQuestPhoneBatteryCount), 1);
    EXPECT_EQ(TextOf("BatteryPercent"), "%100");
    EXPECT_TRUE(Panel(Phone::kMenu)->activeSelf());
}

// The money is taken and the gold paid while isExchanging runs, so the balances are read only
// after it has dropped.
TEST_F(PhoneTest, ExchangeTakesWholeStepsOfWhatIsOwnedAndPaysInTheRange) {
    PrefsStore::SetInt(ProfileKeys::kMoney, 120000);
    Open();
    phone->StartExchange();
    EXPECT_FALSE(phone->isExchanging) << "nothing added, nothing to trade";
    // Three presses reach past what 120000 can cover in whole steps, so the amount stops at 100000
    // and the odd 20000 stays out of the trade.
    for (int press = 0; press < 3; ++press) {
        phone->AddMoneyforExchange();
    }
    EXPECT_EQ(phone->exchangeMoney, 100000);
    EXPECT_EQ(TextOf("ExchangeMoney"), "100000");
    EXPECT_EQ(TextOf("ExchangeGoldRange"), "250 - 350");
    phone->StartExchange();
    phone->StartExchange();  // a second press while it runs changes nothing
    ASSERT_TRUE(StepUntil([this] { return !phone->isExchanging; }, 5.0f));
    // 120000 less one payment of 100000. A second trade started by the extra press would have
    // shown up here.
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kMoney), 20000);
    const int gold = PrefsStore::GetInt(ProfileKeys::kPMoney);
    EXPECT_GE(gold, 250);
    // The upper end of the range on show is exclusive: 350 is displayed, 349 is the most that is
    // paid.
    EXPECT_LE(gold, 349);
    EXPECT_EQ(TextOf("EarnMoney"), std::to_string(gold));

    // The same amount again is more than is left.
    phone->StartExchange();
    // The amount is still 100000 from the last trade while only 20000 is owned, so the trade must
    // be refused and the balance left alone.
    EXPECT_FALSE(phone->isExchanging);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kMoney), 20000);
    phone->ResetExchange();
    EXPECT_EQ(TextOf("ExchangeMoney"), "0");
    EXPECT_EQ(TextOf("ExchangeGoldRange"), "0 - 0");
}

TEST_F(PhoneTest, TheMusicPlayerWrapsBothWaysAndKeepsItsTrack) {
    Open();
    ASSERT_EQ(phone->musics.size(), 4u);
    // False steps back and true steps forward. From track 0 the step back lands on 3, the last of
    // four, and the step forward from there returns to 0.
    phone->ChangeMusic(false);
    EXPECT_EQ(phone->musicIndex, 3);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kOrderMusic), 3);
    EXPECT_EQ(TextOf("SongName"), "Cold Summit");
    phone->ChangeMusic(true);
    EXPECT_EQ(phone->musicIndex, 0);
    EXPECT_EQ(TextOf("SongName"), "Open Road");
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kIsMusicPlay), 1);
    // Changing the track left the music marked as playing, so this press acts as a toggle and
    // switches it off.
    phone->PlayMusic();
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kIsMusicPlay), 0);
}

TEST_F(PhoneTest, ProfileShowsBalancesWithDotsAndNothingForZero) {
    PrefsStore::SetInt(ProfileKeys::kMoney, 1250000);
    PrefsStore::SetInt(ProfileKeys::kPMoney, 0);
    PrefsStore::SetInt(ProfileKeys::kLevel, 7);
    PrefsStore::SetInt(ProfileKeys::kQuestTotalPlayedTimeCount, 42);
    Open();
    phone->OpenClosewithButtons(Phone::kProfile);
    EXPECT_EQ(TextOf("ProfileMoney"), "1.250.000");
    EXPECT_EQ(TextOf("ProfileGold"), "");
    EXPECT_EQ(TextOf("ProfileLevel"), "Level: 7");
    EXPECT_EQ(TextOf("ProfilePlayedTime"), "42 min.");
}

TEST_F(PhoneTest, TheLeaderboardSignsInAtMostOnceAtATime) {
    auto service = std::make_unique<LocalGamesService>();
    // The reference is taken before ownership moves to GamesService, so the test can still read
    // the prompt count. It is valid only until another service is installed.
    LocalGamesService& games = *service;
    GamesService::Install(std::move(service));
    Open();
    phone->ShowLeaderBoard();
    // Comes while the first sign-in is still pending, so it must join that one and not raise a
    // second prompt.
    phone->ShowLeaderBoard();
    EXPECT_TRUE(phone->isSigningIn);
    StepUntil([&] { return !phone->isSigningIn; }, 2.0f);
    EXPECT_EQ(games.promptsShown(), 1);
    EXPECT_FALSE(phone->isSigningIn);
    // The installed service is shared beyond this test, so a new one replaces it and the sign-in
    // made here does not carry over.
    GamesService::Install(std::make_unique<LocalGamesService>());
}

TEST_F(PhoneTest, CorruptPhotoListsReadAsEmptyAndLeaveTheProfileAlone) {
    struct Case {
        std::vector<int32_t> numbers;
        bool valid;
    };
    // A valid list has at most seven numbers, none negative, each larger than the one before. Gaps
    // are allowed, since deleting a photo leaves them: {0, 2, 3} passes, {3, 3} and {2, 1} do not.
    const Case cases[] = {
        {{}, true},
        {{0, 1, 2}, true},
        {{0, 2, 3}, true},
        {{0, 1, 2, 3, 4, 5, 6}, true},
        {{0, 1, 2, 3, 4, 5, 6, 7}, false},
        {{-1}, false},
        {{2, 1}, false},
        {{3, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhotoNumbers::IsValid(c.numbers), c.valid) << ::testing::PrintToString(c.numbers);
        ArrayPrefs::SetIntArray(ProfileKeys::kPhotoNumbers, c.numbers);
        EXPECT_EQ(PhotoNumbers::Load(), c.valid ? c.numbers : std::vector<int32_t>());
    }
    PrefsStore::SetInt(ProfileKeys::kMoney, 777);
    PrefsStore::SetString(ProfileKeys::kPhotoNumbers, "not base64 at all!");
    // Clearing the history first makes sure the message found below comes from this load and not
    // from the bad lists above.
    Log::ClearHistory();
    EXPECT_TRUE(PhotoNumbers::Load().empty());
    EXPECT_TRUE(Log::Contains("photoNumbers"));
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kMoney), 777);
    EXPECT_EQ(PrefsStore::GetString(ProfileKeys::kPhotoNumbers), "not base64 at all!")
        << "the damaged value is left for the player's next save to replace";
}

// Photos on disk (as the camera saves them) shown, a missing one stopping the gallery there,
// and deleting one removing its file.
TEST_F(PhoneTest, TheGalleryShowsPhotosUpToAMissingFileAndDeletesWithTheFile) {
    ASSERT_TRUE(DataFolder::Ensure());
    // Four by four pixels with three channels need 48 bytes, here all 200, which is an even light
    // grey.
    PngImage picture{4, 4, 3, std::vector<std::uint8_t>(48, 200)};
    for (int n : {0, 2, 3}) {
        ASSERT_TRUE(Png::Save(picture, DataFolder::Root() / Phone::PhotoFileName(n)));
    }
    // Stored before Open so that the phone finds the list when it starts.
    ArrayPrefs::SetIntArray(ProfileKeys::kPhotoNumbers, std::vector<int32_t>{0, 2, 3});
    Open();
    EXPECT_EQ(phone->photoNumbers, (std::vector<int32_t>{0, 2, 3}));
    // Buttons follow the position in the list, not the photo's number: PhotoButton2 stands for the
    // third entry, which is photo 3.
    EXPECT_TRUE(Named("PhotoButton2").activeSelf());
    EXPECT_TRUE(Named("LastPhoto").activeSelf());
    EXPECT_EQ(phone->lastPhoto->sprite, "Photo3");

    std::filesystem::remove(DataFolder::Root() / Phone::PhotoFileName(2));
    // Photo 2 sits at position 1, so button 0 stays and buttons 1 and 2 go, although the file of
    // photo 3 still exists.
    phone->RefreshGallery();
    EXPECT_TRUE(Named("PhotoButton0").activeSelf());
    EXPECT_FALSE(Named("PhotoButton1").activeSelf()) << "the refresh stops at the missing photo";
    EXPECT_FALSE(Named("PhotoButton2").activeSelf());

    // The argument is a position in the list, so 1 removes photo number 2. Photo 3 then moves up
    // to position 1, which is why that button shows again.
    phone->DeletePhoto(1);  // its file is already gone
    EXPECT_EQ(phone->photoNumbers, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(ArrayPrefs::GetIntArray(ProfileKeys::kPhotoNumbers), (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(Named("PhotoButton1").activeSelf());
    phone->DeletePhoto(0);
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Root() / Phone::PhotoFileName(0)));
    // The same position now holds photo 3, because the list closed up after the last deletion.
    phone->DeletePhoto(0);
    EXPECT_TRUE(phone->photoNumbers.empty());
    EXPECT_FALSE(Named("LastPhoto").activeSelf()) << "no photo, no newest-photo image";
    // Without a picture to read (no GL here) no number is listed for a file that is not there.
    phone->TakePhoto();
    EXPECT_TRUE(phone->photoNumbers.empty());
}

TEST(DuolaneDifficultyTest, TheSpawnIntervalStopsAtItsFloor) {
    DifficultyManager difficulty;
    difficulty.difficultyModifier = 0.02f;
    difficulty.ResetDifficulty();
    // A reset puts the interval at 1, so one step of 0.02 gives 0.98. The fall speed is 8 divided
    // by the interval, so shapes fall faster as they come closer together.
    difficulty.Harder();
    EXPECT_FLOAT_EQ(difficulty.spawnInterval, 0.98f);
    EXPECT_FLOAT_EQ(difficulty.FallSpeed(), 8.0f / 0.98f);
    // A thousand more steps of 0.02 add up to 20, far more than the interval has to give, so only
    // the floor keeps it above zero.
    for (int point = 0; point < 1000; ++point) {
        difficulty.Harder();
    }
    EXPECT_FLOAT_EQ(difficulty.spawnInterval, DifficultyManager::kMinSpawnInterval);
    for (const float set : {0.0f, -1.0f, 0.1f}) {
        // Writing the field directly goes round the limit in Harder. Interval applies the floor
        // again on reading, so zero cannot cause a division by zero and a negative value cannot
        // turn the fall upwards.
        difficulty.spawnInterval = set;
        EXPECT_FLOAT_EQ(difficulty.Interval(), DifficultyManager::kMinSpawnInterval) << set;
        EXPECT_TRUE(std::isfinite(difficulty.FallSpeed())) << set;
        EXPECT_FLOAT_EQ(difficulty.FallSpeed(), 8.0f / DifficultyManager::kMinSpawnInterval);
    }
    // 3725.9 seconds are 3600 for the hour, 120 for two minutes and 5.9 left over. The fraction is
    // cut off, not rounded up to 06.
    EXPECT_EQ(StatsUI::FormatTime(3725.9f), "01:02:05");
    EXPECT_EQ(StatsUI::FormatTime(-3.0f), "00:00:00");
}

class DuolaneTest : public PhoneTest {
protected:
    // The order counts: opening the games panel and stepping once brings up the managers, and only
    // then can the play state be set.
    void StartGame() {
        Open();
        phone->OpenClosewithButtons(Phone::kGames);
        Step();
        ASSERT_NE(Managers::game.Get(), nullptr);
        Managers::game->SetState<GamePlayState>();
        Step();
    }
    // The cast gives null for any other state, and also when there is no state, so both read as
    // not over.
    static bool Over() {
        return dynamic_cast<GameOverState*>(Managers::game->currentState()) != nullptr;
    }
    // Collected afresh on each call, because shapes are destroyed during play and older pointers
    // would no longer be good.
    static std::vector<Obstacle*> Shapes() {
        std::vector<Obstacle*> shapes;
        Managers::spawn->obstacles->GetComponentsInChildren(shapes);
        return shapes;
    }
    // A player tapping both halves: each car moves to the lane of its colour's lowest circle,
    // away from its lowest square, minding a square still beside it.
    void Autopilot() {
        for (const bool blue : {false, true}) {
            LaneCar& car = *(blue ? Managers::game->blue : Managers::game->red);
            const Obstacle* lowest = nullptr;
            for (Obstacle* shape : Shapes()) {
                const float x = shape->transform().position().x;
                const bool mine =
                    LaneCar::IsOnLane(x, car.leftLane) || LaneCar::IsOnLane(x, car.rightLane);
                // Shapes at or below -3 are left out; otherwise one already passed would go on
                // being the lowest and hide the next one to react to.
                if (mine && shape->transform().position().y > -3.0f &&
                    (lowest == nullptr ||
                     shape->transform().position().y < lowest->transform().position().y)) {
                    lowest = shape;
                }
            }
            if (lowest == nullptr) {
                continue;
            }
            const float x = lowest->transform().position().x;
            const bool onIt = LaneCar::IsOnLane(car.transform().position().x, x);
            // A touch is needed in two cases: the circle is in the other lane, or the square is in
            // the car's own. With a circle ahead in its lane or a square in the other, the car
            // stays where it is.
            if ((lowest->myType == Obstacle::kCircle) != onIt) {
                Managers::input->TouchInput(blue);
            }
        }
    }
};

TEST_F(DuolaneTest, AScriptedGameScoresSpeedsUpAndCountsInTheStatistics) {
    StartGame();
    // A fixed seed makes the shapes fall the same way in each run, so the score does not depend on
    // luck.
    Random::Seed(7);
    EXPECT_TRUE(Managers::game->isGameActive);
    const bool played = StepUntil(
        [this] {
            // The condition also plays the game: it steers both cars each time it is asked, then
            // checks the score. It stops on a loss as well, so the check for a loss has to follow.
            Autopilot();
            return Managers::score->currentScore >= 15 || Over();
        },
        60.0f);
    ASSERT_TRUE(played);
    ASSERT_FALSE(Over()) << "the autopilot lost at " << Managers::score->currentScore;
    const int score = Managers::score->currentScore;
    EXPECT_GE(score, 15);
    // The bound allows for one step fewer than the 15 points and a little rounding. With a
    // modifier of 0.02 it would be 0.7201, while 15 steps bring the interval to 0.70.
    EXPECT_LT(Managers::difficulty->spawnInterval,
              1.0f - 14 * Managers::difficulty->difficultyModifier + 1e-4f);
    // The quest total grows as points are scored, before the game has ended; the game statistics
    // are checked after the end.
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kQuestMiniGameTotalScoreCount), score);

    // Hands off: the next missed circle or hit square ends the game.
    ASSERT_TRUE(StepUntil([] { return Over(); }, 10.0f));
    Step();
    EXPECT_FALSE(Managers::game->isGameActive);
    EXPECT_TRUE(Shapes().empty()) << "the game over clears the shapes";
    EXPECT_TRUE(Named("GameOverPopUp").activeSelf());
    EXPECT_EQ(TextOf("GameOverScore"), "Score: " + std::to_string(Managers::score->currentScore));
    // This is the first game in these statistics, so the total and the high score both equal its
    // score.
    EXPECT_EQ(Managers::game->stats.numberOfGames, 1);
    EXPECT_EQ(Managers::game->stats.totalScore, Managers::score->currentScore);
    EXPECT_EQ(Managers::game->stats.highScore, Managers::score->currentScore);
    // The spawn interval is below one second by now, so three seconds would be enough for a
    // running spawner to drop something.
    StepSeconds(3.0f);
    EXPECT_TRUE(Shapes().empty()) << "nothing falls until the game restarts";
}

// A press on the dimmed screen beside a card closes the settings or statistics, never the
// game-over card.
TEST_F(DuolaneTest, APressBesideAPopUpClosesItButNotTheGameOver) {
    StartGame();
    // The dimmed background is itself a button, found here although it may still be hidden, and it
    // is clicked by invoking its handler.
    Button& beside = *Named("DuolanePanel").GetComponent<Button>();
    Managers::ui->PlayerStatsButton();
    EXPECT_TRUE(Named("StatsPopUp").activeSelf());
    beside.onClick.Invoke();
    EXPECT_FALSE(Named("StatsPopUp").activeSelf());
    EXPECT_FALSE(Named("DuolanePanel").activeSelf());
    // The same click now arrives with the game-over card up, which has to survive it.
    Managers::game->SetState<GameOverState>();
    beside.onClick.Invoke();
    EXPECT_TRUE(Named("GameOverPopUp").activeSelf());
}

TEST_F(DuolaneTest, ASquareEndsTheGameOnlyWhenItHitsACar) {
    StartGame();
    // With the spawner off, no random circle can be missed and end the game in place of the
    // squares placed below.
    Managers::spawn->StopSpawning();
    LaneCar& red = *Managers::game->red;
    // A square beside the car passes the end line and the game goes on.
    GameObject* square = nullptr;
    // The spawner chooses the shape, so circles are thrown away until a square comes. A circle let
    // past the car would itself end the game.
    while (square == nullptr || square->GetComponent<Obstacle>()->myType != Obstacle::kSquare) {
        if (square != nullptr) {
            GameObject::Destroy(*square);
        }
        square = Managers::spawn->SpawnOne(false);
        ASSERT_NE(square, nullptr);
    }
    // Exact comparison works because a car at rest stands on its lane's own value; the square goes
    // into whichever lane the car is not in.
    const float other = red.transform().position().x == red.leftLane ? red.rightLane : red.leftLane;
    square->transform().SetPosition({other, 10.5f, 0.0f});
    // The handle turns empty once the square is destroyed, which the raw pointer could not show.
    // That is how the wait knows the square has passed.
    Handle<GameObject> passing = square;
    ASSERT_TRUE(StepUntil([&] { return !passing; }, 5.0f));
    EXPECT_FALSE(Over());
    // One on the car's lane ends it.
    GameObject& hit =
        GameObject::Instantiate(*Managers::spawn->red[1], Managers::spawn->obstacles.Get());
    hit.transform().SetPosition({red.transform().position().x, 10.5f, 0.0f});
    // Activated only after it has been placed, so it never takes part in the game from the
    // position it was copied with.
    hit.SetActive(true);
    ASSERT_TRUE(StepUntil([] { return Over(); }, 5.0f));
    // One game counted in all, so the square that passed beside the car did not end one.
    EXPECT_EQ(Managers::game->stats.numberOfGames, 1);
}

}  // namespace
}  // namespace lurno::test
