/*
 * Plays visits to the garage scene against a local games service whose cloud is a folder, and
 * checks what happens to the cloud slot, the panel, the preferences and the log. A typical
 * scenario sets preferences, makes a visit, perhaps taps a button, then compares. Preferences
 * carry the state from one visit to the next: the panel's answer, the visit counter and the game
 * values that go into the blob. The service's mode stages failures of sign-in, open or read.
 * Replies arrive in later steps, so the game has to be stepped before a result is looked at.
 */
#include "game/profile/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/GamesService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/CloudGarage.h"
#include "game/profile/SaveBlob.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

// The service is installed before a test loads its first scene and is taken out only after the
// base tear-down has run, so that tear-down still finds it in place.
class SaveSystemTest : public test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        test::RegisterCloudGarage();
        UseService(GamesServiceMode::Ok);
    }
    void TearDown() override {
        FlowTest::TearDown();
        GamesService::Install(nullptr);
    }

    // Replaces the whole service object, so a reference taken from GamesService::Current() must
    // not be kept across this call. The new service points at the same cloud folder, which leaves
    // an already written slot file where it was.
    void UseService(GamesServiceMode mode) {
        GamesService::Install(std::make_unique<LocalGamesService>(
            LocalGamesServiceSettings{Cloud(), mode, "Player"}));
    }
    fs::path Cloud() const { return folder.Path() / "cloud"; }
    // The name is the slot name used in the open calls plus ".slot". Tests take the existence of
    // this file as proof of a commit, so with a wrong name the checks that nothing was written
    // would pass without testing anything.
    fs::path SlotFile() const { return Cloud() / "Lurno_SavedGame.slot"; }

    // One garage visit, long enough for sign-in and open to answer.
    void Visit() {
        Load("Garage");
        StepSeconds(0.5f);
    }
    // A scene without the panel counts as not shown. The hierarchy check also gives false when the
    // panel itself is active but a parent is not.
    bool PanelShown() {
        GameObject* panel = UiQuery::FindAny("CloudGamePanel");
        return panel != nullptr && panel->activeInHierarchy();
    }
    // The assertions leave only this helper, not the test that called it, so a test runs on after
    // a failed tap and may report follow-on failures.
    void Tap(std::string_view name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(PointerRouter::Press(*button, 0));
        PointerRouter::Release(button, 0);
    }
    // The fallback text turns a missing notice into a readable mismatch instead of a null access.
    static std::string NoteText() {
        Text* note = TextNote::textNote.Get();
        return note != nullptr ? note->text : "<no notice>";
    }
    // A player who has answered the panel already.
    void AnswerPanel() {
        // Both flags are needed: clearing the second one alone brings the panel back, as the
        // failed-read test does on purpose.
        BoolPrefs::SetBool("CheckedFirstTimeSavedGame", true);
        BoolPrefs::SetBool("isSelectedNeworLoad", true);
    }
    // Puts `text` in the cloud slot as another program might have.
    void PutInSlot(std::string_view text) {
        // The order matters: sign in, step so that the reply can land, then open, since the commit
        // needs the handle that the open passes to its callback. The commit's own result is not
        // looked at.
        auto& service = GamesService::Current();
        service.Authenticate(SignInPrompt::Never, [](SignInStatus) {});
        Step();
        // The callback owns a copy of the text because it runs in a later step, when the
        // characters behind the string_view may be gone.
        service.OpenSavedGame("Lurno_SavedGame", SavedGameSource::CacheOrNetwork,
                              SavedGameConflictPolicy::LongestPlaytime,
                              [text = std::string(text)](SavedGameStatus, SavedGame game) {
                                  GamesService::Current().CommitSavedGame(
                                      game, {}, SaveSystem::ToBytes(text), nullptr);
                              });
        Step(3);
    }
    std::string CloudBlob() {
        // Reads through the service rather than from the file, so it needs a signed-in service
        // whose mode lets open and read succeed. The optional keeps an empty blob apart from no
        // answer within two seconds, which gives "<unread>".
        auto& service = GamesService::Current();
        std::optional<std::string> text;
        service.OpenSavedGame(
            "Lurno_SavedGame", SavedGameSource::CacheOrNetwork,
            SavedGameConflictPolicy::LongestPlaytime, [&](SavedGameStatus, SavedGame game) {
                service.ReadSavedGame(game, [&](SavedGameStatus, std::vector<uint8_t> data) {
                    text = std::string(data.begin(), data.end());
                });
            });
        StepUntil([&] { return text.has_value(); }, 2.0f);
        return text.value_or("<unread>");
    }
};

// No slot has been written here, yet the cloud flag must be true: the offer follows from a
// successful open, not from what the slot contains.
TEST_F(SaveSystemTest, TheFirstVisitOffersTheCloudWhateverTheSlotHolds) {
    Visit();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(BoolPrefs::GetBool("HasSavedGameinCloud"));
    EXPECT_TRUE(BoolPrefs::GetBool("CheckedFirstTimeSavedGame"));
    EXPECT_FALSE(fs::exists(SlotFile())) << "nothing is written before the player answers";
    auto& service = dynamic_cast<LocalGamesService&>(GamesService::Current());
    EXPECT_TRUE(service.config().enableSavedGames);
    EXPECT_TRUE(service.debugLogEnabled());
    EXPECT_EQ(service.promptsShown(), 1);

    // Until the player answers, every visit asks again.
    Visit();
    EXPECT_TRUE(PanelShown());
    // Unanswered visits do not count, so the three-visit cycle begins with the first visit after
    // the answer.
    EXPECT_EQ(PrefsStore::GetInt("SaveGameCounter"), 0);
}

TEST_F(SaveSystemTest, ThePanelPagesFollowTheButtons) {
    Visit();
    // The checks below rely on child order: child 0 is the page shown first, child 1 the one that
    // "NewGame" leads to and "No" leaves again.
    GameObject* panel = UiQuery::FindAny("CloudGamePanel");
    ASSERT_NE(panel, nullptr);
    Tap("NewGame");
    EXPECT_FALSE(panel->GetChild(0)->activeSelf());
    EXPECT_TRUE(panel->GetChild(1)->activeSelf());
    EXPECT_FALSE(BoolPrefs::GetBool("isSelectedNeworLoad"));
    Tap("No");
    EXPECT_TRUE(panel->GetChild(0)->activeSelf());
    EXPECT_FALSE(panel->GetChild(1)->activeSelf());
    EXPECT_TRUE(BoolPrefs::GetBool("isSelectedNeworLoad"));
    Tap("NewGame");
    Tap("Yes");
    EXPECT_FALSE(PanelShown());
    // Quiet mode covers the deliberate error; the message must still reach the log history, which
    // the last check searches.
    Log::SetQuiet(true);
    SceneManager::Find("SaveSystem")->GetComponent<SaveSystem>()->CloudButton("Maybe");
    Log::SetQuiet(false);
    EXPECT_TRUE(Log::Contains("SaveSystem: unknown cloud button \"Maybe\""));
}

TEST_F(SaveSystemTest, EveryThirdVisitAfterTheAnswerWritesTheBlob) {
    AnswerPanel();
    PrefsStore::SetInt("Money", 700);
    // Nine visits make three full cycles: the counter goes to 1, then 2, and the third visit
    // writes and puts it back to 0.
    const int expectedCounter[] = {1, 2, 0, 1, 2, 0, 1, 2, 0};
    for (int visit = 1; visit <= 9; ++visit) {
        // From visit 4 on the file already exists, so existence alone cannot show a new write. A
        // changed modification time does, as on visit 6.
        const bool existed = fs::exists(SlotFile());
        const auto before = existed ? fs::last_write_time(SlotFile()) : fs::file_time_type{};
        // A different level per visit makes each blob distinct, so one left from an earlier cycle
        // is noticed: visit 6 must store ":Level:6:", not ":Level:3:".
        PrefsStore::SetInt("Level", visit);
        Visit();
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(PrefsStore::GetInt("SaveGameCounter"), expectedCounter[visit - 1]) << visit;
        const bool written =
            fs::exists(SlotFile()) && (!existed || fs::last_write_time(SlotFile()) != before);
        EXPECT_EQ(written, visit % 3 == 0) << "visit " << visit;
        if (visit % 3 == 0) {
            EXPECT_EQ(CloudBlob(), PrefsStore::GetString("Save")) << visit;
            EXPECT_NE(CloudBlob().find(":Level:" + std::to_string(visit) + ":"), std::string::npos);
            EXPECT_EQ(NoteText(), "Game Saved.");
        }
    }
}

// Big-endian, as PNG stores its numbers.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
    // Each byte is widened before the shift, since a plain byte becomes a signed int and 0x80 or
    // more shifted by 24 would not fit. Bytes 0, 0, 1, 0 give 256. There is no range check; the
    // caller has to ensure four bytes from `at`.
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
}

TEST_F(SaveSystemTest, TheCommitCarriesADescriptionCoverAndPlayTime) {
    AnswerPanel();
    // A counter of 2 makes the next visit the third of its cycle, so a single visit is enough to
    // commit.
    PrefsStore::SetInt("SaveGameCounter", 2);
    PrefsStore::SetInt("QuestTotalPlayedTimeCount", 42);
    Visit();
    auto& service = dynamic_cast<LocalGamesService&>(GamesService::Current());
    const std::vector<uint8_t>& cover = service.lastCoverImage();
    // The 24 bytes are the 8-byte PNG signature, a 4-byte length, the 4-byte chunk type, then
    // width at 16 and height at 20. This has to stop the test on failure because the lines below
    // index that far.
    ASSERT_GE(cover.size(), 24u) << "every commit carries a PNG cover";
    EXPECT_EQ(std::vector<uint8_t>(cover.begin(), cover.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    EXPECT_EQ(std::string(cover.begin() + 12, cover.begin() + 16), "IHDR");
    EXPECT_EQ(ReadU32(cover, 16), SaveSystem::kCoverSize);
    EXPECT_EQ(ReadU32(cover, 20), SaveSystem::kCoverSize);
    std::optional<SavedGame> slot;
    service.OpenSavedGame("Lurno_SavedGame", SavedGameSource::CacheOrNetwork,
                          SavedGameConflictPolicy::LongestPlaytime,
                          [&](SavedGameStatus, SavedGame game) { slot = game; });
    ASSERT_TRUE(StepUntil([&] { return slot.has_value(); }, 1.0f));
    EXPECT_TRUE(slot->description.starts_with("Saved game at ")) << slot->description;
    EXPECT_GT(slot->description.size(), std::string("Saved game at ").size());
    // The preference counts minutes and the slot stores seconds: 42 becomes 2520.
    EXPECT_DOUBLE_EQ(slot->playedSeconds, 42 * 60.0);
}

// Both stages share one set of preferences. The failed sign-in leaves the first-time flag unset,
// so the second stage still begins as a first visit; there the flag is set even though the open
// fails.
TEST_F(SaveSystemTest, ServiceFailuresNeverStopTheGarage) {
    Log::SetQuiet(true);
    UseService(GamesServiceMode::SignInFails);
    Visit();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(BoolPrefs::GetBool("CheckedFirstTimeSavedGame")) << "nothing was opened";

    UseService(GamesServiceMode::OpenFails);
    Visit();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(BoolPrefs::GetBool("CheckedFirstTimeSavedGame"));
    EXPECT_FALSE(fs::exists(SlotFile())) << "the failed handle refused the write";
    Log::SetQuiet(false);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
}

TEST_F(SaveSystemTest, LoadingRestoresTheCloudAndRestartsFromTheBoot) {
    AnswerPanel();
    PrefsStore::SetInt("SaveGameCounter", 2);
    PrefsStore::SetInt("Money", 4321);
    BoolPrefs::SetBool("Camaro_withDoor", true);
    Visit();
    ASSERT_TRUE(fs::exists(SlotFile()));
    const std::string saved = PrefsStore::GetString("Save");

    // Wiping the preferences imitates a new device. The slot lives in the cloud folder and
    // survives, so whatever comes back must have come from it.
    PrefsStore::DeleteAll();
    PrefsStore::SetInt("isSelectedGarage", 1);
    PrefsStore::SetString("SelectedGarageName", "Garage");
    Visit();
    ASSERT_TRUE(PanelShown());
    Tap("LoadGame");
    EXPECT_FALSE(PanelShown());
    // Stops half a second before the note's time is up, to show that the values are restored after
    // the note and not at the tap.
    StepSeconds(SaveSystem::kLoadNoteSeconds - 0.5f);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0) << "the note shows first";
    EXPECT_EQ(NoteText(), "Saved Game Loading...");
    ASSERT_TRUE(WaitForScene("DefaultScene", 2.0f));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 4321);
    EXPECT_TRUE(BoolPrefs::GetBool("Camaro_withDoor"));
    EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), "Garage") << "not in the blob";
    EXPECT_FALSE(BoolPrefs::GetBool("isClickedLoadButton"));
    // Rebuilding the blob from the restored preferences compares everything it holds, not just the
    // two values checked above.
    EXPECT_EQ(SaveBlob::BuildSaveBlob(), saved);
    // The boot routes the player back to the garage, where the answer is remembered.
    ASSERT_TRUE(WaitForScene("Garage", 10.0f));
    StepSeconds(0.5f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SaveSystemTest, AFailedReadLoadsNothing) {
    AnswerPanel();
    PrefsStore::SetInt("SaveGameCounter", 2);
    PrefsStore::SetInt("Money", 10);
    Visit();
    // The cloud now holds 10 and the device 99, so the final value tells whether anything was
    // loaded.
    PrefsStore::SetInt("Money", 99);
    BoolPrefs::SetBool("isSelectedNeworLoad", false);
    // Only the read fails in this mode. The open still works, so the panel is offered and the
    // failure comes after the tap.
    UseService(GamesServiceMode::ReadFails);
    Visit();
    ASSERT_TRUE(PanelShown());
    Log::SetQuiet(true);
    Tap("LoadGame");
    StepSeconds(SaveSystem::kLoadNoteSeconds + 1.0f);
    Log::SetQuiet(false);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    EXPECT_EQ(PrefsStore::GetInt("Money"), 99);
}

TEST_F(SaveSystemTest, LoadingASlotWithNothingOfASaveStaysInTheGarage) {
    struct Case {
        const char* what;
        const char* slot;  // nullptr: never written
        const char* logged;
    };
    // In the second case "Phantom" is no saved key and "lots" is no number for Money, so neither
    // pair can be restored.
    const Case cases[] = {
        {"never written", nullptr, "the cloud slot holds no saved game"},
        {"no saved key", "Vorandel:Phantom:5:Money:lots", "holds nothing of a saved game"},
    };
    for (const Case& c : cases) {
        PrefsStore::DeleteAll();
        fs::remove_all(Cloud());
        if (c.slot != nullptr) {
            PutInSlot(c.slot);
        }
        PrefsStore::SetInt("Money", 55);
        Visit();
        ASSERT_TRUE(PanelShown()) << c.what;
        // Cleared just before the tap so that the expected message has to come from this load, not
        // from the visit or the previous case.
        Log::ClearHistory();
        Log::SetQuiet(true);
        Tap("LoadGame");
        StepSeconds(SaveSystem::kLoadNoteSeconds + 1.0f);
        Log::SetQuiet(false);
        EXPECT_TRUE(Log::Contains(c.logged)) << c.what;
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage") << c.what << ": no restart";
        EXPECT_EQ(PrefsStore::GetInt("Money"), 55) << c.what;
    }
}

TEST_F(SaveSystemTest, ALoadWhoseOpenFailsIsDroppedAndOfferedAgain) {
    AnswerPanel();
    PrefsStore::SetInt("SaveGameCounter", 2);
    PrefsStore::SetInt("Money", 10);
    Visit();
    ASSERT_TRUE(fs::exists(SlotFile()));
    const std::string cloud = CloudBlob();

    PrefsStore::SetInt("Money", 99);
    BoolPrefs::SetBool("isSelectedNeworLoad", false);
    Visit();
    ASSERT_TRUE(PanelShown());
    Log::SetQuiet(true);
    // Changes the mode of the running service instead of installing a new one: the visit's own
    // open has already succeeded, and just the one made for the load fails.
    dynamic_cast<LocalGamesService&>(GamesService::Current()).SetMode(GamesServiceMode::OpenFails);
    Tap("LoadGame");
    StepSeconds(0.5f);
    // If this request flag stayed set, the next visit could take it for a fresh tap on the load
    // button.
    EXPECT_FALSE(BoolPrefs::GetBool("isClickedLoadButton"));

    // The service is back: the next visit asks again instead of loading unasked.
    dynamic_cast<LocalGamesService&>(GamesService::Current()).SetMode(GamesServiceMode::Ok);
    // A third value, apart from the cloud's 10 and the earlier 99. The wait after the visit
    // outlasts the loading note, so a leftover load would have had time to replace it.
    PrefsStore::SetInt("Money", 150);
    Visit();
    StepSeconds(SaveSystem::kLoadNoteSeconds + 1.0f);
    Log::SetQuiet(false);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PrefsStore::GetInt("Money"), 150);
    EXPECT_EQ(CloudBlob(), cloud) << "the save asked for is still there";
}

TEST_F(SaveSystemTest, ADamagedVisitCounterStartsOver) {
    AnswerPanel();
    Log::SetQuiet(true);
    // Valid counters are 0 to 2. The samples lie below, just above and at the int32 maximum, where
    // adding one would overflow. Each is treated as 0, so the visit ends at 1 and does not write.
    for (const int32_t damaged : {-5, 3, 2147483647}) {
        PrefsStore::SetInt("SaveGameCounter", damaged);
        Log::ClearHistory();
        Visit();
        EXPECT_EQ(PrefsStore::GetInt("SaveGameCounter"), 1) << damaged;
        EXPECT_TRUE(Log::Contains("SaveGameCounter " + std::to_string(damaged))) << damaged;
        EXPECT_FALSE(fs::exists(SlotFile())) << damaged;
    }
    Log::SetQuiet(false);
}

TEST_F(SaveSystemTest, OnlyTheGarageScenesSignIn) {
    // The same component sits in a scene with another name, so the missing sign-in must come from
    // the scene and not from a missing component.
    SceneManager::Register("NotAGarage", [](SceneBuilder& builder) {
        builder.Step(
            [](Scene& scene) { scene.CreateObject("SaveSystem").AddComponent<SaveSystem>(); });
    });
    Load("NotAGarage");
    StepSeconds(0.5f);
    EXPECT_FALSE(GamesService::Current().isAuthenticated());
    EXPECT_FALSE(BoolPrefs::GetBool("CheckedFirstTimeSavedGame"));
}

TEST(SaveSystemBytesTest, TextAndBytesConvertBothWays) {
    // The last letter takes two UTF-8 bytes, both above 0x7f. Equal sizes, 22 here, show that
    // bytes are copied one to one without re-encoding or sign trouble.
    const std::string text = "Vorandel:Money:5:caf\xc3\xa9";
    const std::vector<uint8_t> bytes = SaveSystem::ToBytes(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(SaveSystem::FromBytes(bytes), text);
}

}  // namespace
}  // namespace lurno
