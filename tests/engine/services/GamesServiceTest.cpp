/*
 * Runs one or more devices against a cloud folder on disk and checks sign-in, saved games and
 * leaderboards. A Device owns its own LocalGamesService and turns callback answers into return
 * values by stepping the fixture's loop; what two devices share is the folder they were given. A
 * slot is used in a fixed order: sign in, open it to get a SavedGame handle, then read or commit
 * with that handle. Some tests change or delete the files between calls, so they rely on the
 * services looking at the disk again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/GamesService.h"
#include "engine/services/ServiceFixture.h"
#include "engine/store/DataFolder.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

// The braces pick the iterator range constructor, because string iterators cannot themselves be
// bytes. Null bytes in the text are kept.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// One device: a local service over the shared cloud folder, with blocking helpers that step
// the loop until the answer arrives.
class Device {
public:
    // The loop is held by reference, so a Device must not outlive the test that made it.
    Device(test::ServiceTest& loop, fs::path cloud, GamesServiceMode mode = GamesServiceMode::Ok,
           std::string player = "Player")
        : loop_(loop), service_(LocalGamesServiceSettings{std::move(cloud), mode, player}) {}

    LocalGamesService& service() { return service_; }

    // Gives no value when no answer came in time; the test's comparison with a status then fails.
    // The helpers below record that failure themselves.
    std::optional<SignInStatus> SignIn(SignInPrompt prompt = SignInPrompt::Once) {
        std::optional<SignInStatus> result;
        service_.Authenticate(prompt, [&](SignInStatus status) { result = status; });
        loop_.StepUntil([&] { return result.has_value(); });
        return result;
    }
    // The handle is returned whatever the status, so that tests can also try to commit with one
    // that was refused.
    std::pair<SavedGameStatus, SavedGame> Open(std::string_view name = "Slot") {
        std::optional<std::pair<SavedGameStatus, SavedGame>> result;
        service_.OpenSavedGame(name, SavedGameSource::CacheOrNetwork,
                               SavedGameConflictPolicy::LongestPlaytime,
                               [&](SavedGameStatus status, SavedGame game) {
                                   result.emplace(status, std::move(game));
                               });
        EXPECT_TRUE(loop_.StepUntil([&] { return result.has_value(); }));
        // An answer that never came is turned into Failed, so a caller that expects success stops
        // there.
        return result.value_or(std::pair{SavedGameStatus::Failed, SavedGame{}});
    }
    std::pair<SavedGameStatus, std::string> Read(const SavedGame& game) {
        std::optional<std::pair<SavedGameStatus, std::string>> result;
        service_.ReadSavedGame(game, [&](SavedGameStatus status, std::vector<uint8_t> data) {
            // The bytes become a string so that tests can compare them with plain text.
            result.emplace(status, std::string(data.begin(), data.end()));
        });
        EXPECT_TRUE(loop_.StepUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{SavedGameStatus::Failed, std::string()});
    }
    // `played` is the play time in seconds that decides between two versions of a slot. The
    // description is the same for every commit, and ASecondDeviceReadsWhatTheFirstCommitted looks
    // for that exact text.
    SavedGameStatus Commit(const SavedGame& game, std::string_view data, double played,
                           std::vector<uint8_t> cover = {}) {
        // The SavedGame passed to the callback is dropped, so tests open the slot again to see
        // what a commit stored.
        std::optional<SavedGameStatus> result;
        service_.CommitSavedGame(game, {"Saved game at noon", std::move(cover), played},
                                 Bytes(data),
                                 [&](SavedGameStatus status, SavedGame) { result = status; });
        EXPECT_TRUE(loop_.StepUntil([&] { return result.has_value(); }));
        return result.value_or(SavedGameStatus::Failed);
    }
    bool Report(std::string_view board, int64_t score) {
        std::optional<bool> result;
        service_.ReportScore(board, score, [&](bool ok) { result = ok; });
        EXPECT_TRUE(loop_.StepUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    std::vector<LeaderboardScore> Scores(std::string_view board) {
        std::optional<std::vector<LeaderboardScore>> result;
        service_.LoadScores(board, [&](bool ok, std::vector<LeaderboardScore> scores) {
            // Checked inside the callback because a failed load would otherwise look like an empty
            // board.
            EXPECT_TRUE(ok);
            result = std::move(scores);
        });
        EXPECT_TRUE(loop_.StepUntil([&] { return result.has_value(); }));
        return result.value_or(std::vector<LeaderboardScore>{});
    }

private:
    test::ServiceTest& loop_;
    LocalGamesService service_;
};

// Takes the text by value, so the caller's good copy stays as it was; at() throws when the
// position lies outside the text.
std::string WithByte(std::string text, size_t at, char byte) {
    text.at(at) = byte;
    return text;
}

class GamesServiceTest : public test::ServiceTest {
protected:
    // One level below the temporary folder, so that a test can notice anything written beside it.
    fs::path Cloud() const { return folder.Path() / "cloud"; }
    fs::path SlotFile(std::string_view name = "Slot") const {
        return Cloud() / (std::string(name) + ".slot");
    }
};

TEST_F(GamesServiceTest, AnswersArriveOnALaterFrameNotInsideTheCall) {
    Device device(*this, Cloud());
    bool answered = false;
    device.service().Authenticate(SignInPrompt::Once, [&](SignInStatus) { answered = true; });
    EXPECT_FALSE(answered);
    // The signed-in state waits for the frame too; it does not change as soon as the call is made.
    EXPECT_FALSE(device.service().isAuthenticated());
    Step();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(device.service().isAuthenticated());
}

TEST_F(GamesServiceTest, SignInShowsItsScreenOnceAndFailsOnlyBySetting) {
    Device device(*this, Cloud());
    EXPECT_EQ(device.SignIn(), SignInStatus::Success);
    EXPECT_EQ(device.SignIn(), SignInStatus::Success);
    EXPECT_TRUE(device.service().isAuthenticated());
    // Two sign-ins with SignInPrompt::Once share a single screen.
    EXPECT_EQ(device.service().promptsShown(), 1);

    Device failing(*this, Cloud(), GamesServiceMode::SignInFails);
    EXPECT_EQ(failing.SignIn(), SignInStatus::Failed);
    EXPECT_FALSE(failing.service().isAuthenticated());
    // Without a sign-in the open is still answered, with Failed, rather than left waiting.
    EXPECT_EQ(failing.Open().first, SavedGameStatus::Failed);
}

TEST_F(GamesServiceTest, ASecondDeviceReadsWhatTheFirstCommitted) {
    Device a(*this, Cloud());
    Device b(*this, Cloud());
    a.SignIn();
    b.SignIn();
    auto [opened, slot] = a.Open();
    ASSERT_EQ(opened, SavedGameStatus::Success);
    EXPECT_TRUE(slot.isOpen);
    // A slot nobody has written yet opens with success and reads as empty data, so a first start
    // is not an error.
    EXPECT_EQ(a.Read(slot), std::pair(SavedGameStatus::Success, std::string()));
    const std::vector<uint8_t> cover = {0x89, 'P', 'N', 'G'};
    ASSERT_EQ(a.Commit(slot, "Vorandel:Money:5", 120.0, cover), SavedGameStatus::Success);
    EXPECT_EQ(a.service().lastCoverImage(), cover);

    // B opens after A's commit and so finds the new version. Description, play time and data all
    // have to come through the folder.
    auto [status, seen] = b.Open();
    ASSERT_EQ(status, SavedGameStatus::Success);
    EXPECT_EQ(seen.description, "Saved game at noon");
    EXPECT_DOUBLE_EQ(seen.playedSeconds, 120.0);
    EXPECT_EQ(b.Read(seen), std::pair(SavedGameStatus::Success, std::string("Vorandel:Money:5")));
}

TEST_F(GamesServiceTest, TwoVersionsResolveToTheLongerPlayTime) {
    struct Case {
        double playedA;
        double playedB;
        const char* kept;
    };
    const Case cases[] = {
        {100.0, 300.0, "from B"},
        {300.0, 100.0, "from A"},
        {200.0, 200.0, "from A"},  // a tie keeps the version that was there first
    };
    for (const Case& c : cases) {
        // Each case starts without a slot. Otherwise the 300-second version left by the first case
        // would take part in the second.
        fs::remove_all(Cloud());
        Device a(*this, Cloud());
        Device b(*this, Cloud());
        a.SignIn();
        b.SignIn();
        // Both handles are opened before either commit, so they stem from the same empty slot.
        // That makes B's commit a conflict and not a plain update.
        const SavedGame fromA = a.Open().second;
        const SavedGame fromB = b.Open().second;
        ASSERT_EQ(a.Commit(fromA, "from A", c.playedA), SavedGameStatus::Success);
        // B opened before A's commit: its commit must not silently replace A's version.
        ASSERT_EQ(b.Commit(fromB, "from B", c.playedB), SavedGameStatus::Success);

        // B's commit answers Success even when its version loses: with 300 seconds for A and 100
        // for B, the slot still holds "from A". Both devices are asked, so that neither keeps
        // showing its own version.
        for (Device* reader : {&a, &b}) {
            auto [status, slot] = reader->Open();
            ASSERT_EQ(status, SavedGameStatus::Success);
            EXPECT_EQ(reader->Read(slot).second, c.kept) << c.playedA << " vs " << c.playedB;
            EXPECT_DOUBLE_EQ(slot.playedSeconds, std::max(c.playedA, c.playedB));
        }
        // Once the conflict is resolved, no second version may stay in the folder.
        EXPECT_FALSE(fs::exists(Cloud() / "Slot.conflict"));
    }
}

TEST_F(GamesServiceTest, ADamagedSlotReadsAsAFailureAndCanBeWrittenAgain) {
    Device device(*this, Cloud());
    device.SignIn();
    ASSERT_EQ(device.Commit(device.Open().second, "good save", 10.0), SavedGameStatus::Success);
    // Read once, so that each damaged text is made from the same good file and not from the "fresh
    // save" that the round before left. The offsets 5, 7 and 8 are the lengths of "data ", "played
    // " and "version ", so the byte replaced is the first one of that field's value.
    const std::string good = test::ReadFile(SlotFile());
    const std::string damaged[] = {
        "",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 1),  // the last line break lost
        "lurno-slot 2" + good.substr(good.find('\n')),
        good + "extra line\n",
        WithByte(good, good.find("data ") + 5, '*'),
        WithByte(good, good.find("played ") + 7, 'x'),
        WithByte(good, good.find("version ") + 8, '-'),
        std::string(4096, '\xff'),
    };
    Log::SetQuiet(true);
    for (const std::string& bytes : damaged) {
        test::WriteFile(SlotFile(), bytes);
        // Opening a damaged slot succeeds and the damage shows when it is read. The handle has to
        // be usable, because the commit below goes through it.
        auto [opened, slot] = device.Open();
        ASSERT_EQ(opened, SavedGameStatus::Success) << bytes;
        EXPECT_EQ(device.Read(slot).first, SavedGameStatus::Failed) << bytes;
        // Saving again replaces the damage.
        ASSERT_EQ(device.Commit(slot, "fresh save", 20.0), SavedGameStatus::Success);
        EXPECT_EQ(device.Read(device.Open().second).second, "fresh save");
    }
    Log::SetQuiet(false);
}

TEST_F(GamesServiceTest, SlotNamesThatCouldLeaveTheCloudFolderAreRefused) {
    // The rule is stricter than staying inside the folder needs: "x..y" is refused for its two
    // dots in a row, while the single dot in "save.v2" is allowed. Separators of either kind, a
    // colon and control characters are refused as well.
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"Lurno_SavedGame", true},
        {"save.v2", true},
        {"..", false},
        {"../escape", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {"C:save", false},
        {"", false},
        {".", false},
        {"a\nb", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"x..y", false},
    };
    Device device(*this, Cloud());
    device.SignIn();
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        EXPECT_EQ(GamesService::IsSafeName(c.name), c.safe) << c.name;
        auto [status, slot] = device.Open(c.name);
        EXPECT_EQ(status == SavedGameStatus::Success, c.safe) << c.name;
        EXPECT_EQ(slot.isOpen, c.safe) << c.name;
        // A refused name comes back in the handle unchanged, so the commit below really tries to
        // write under it and has to refuse by itself.
        EXPECT_EQ(slot.name, c.name);
        EXPECT_EQ(device.Commit(slot, "data", 1.0) == SavedGameStatus::Success, c.safe) << c.name;
    }
    Log::SetQuiet(false);
    // Nothing was written beside the cloud folder.
    EXPECT_EQ(test::NamesStartingWith(folder.Path(), ""), std::vector<std::string>{"cloud"});
}

TEST_F(GamesServiceTest, FailureSettingsReachEachStep) {
    Log::SetQuiet(true);
    // A healthy device saves first, so the failing ones have something they could spoil; the last
    // check reads it back.
    Device writer(*this, Cloud());
    writer.SignIn();
    ASSERT_EQ(writer.Commit(writer.Open().second, "kept", 5.0), SavedGameStatus::Success);

    Device openFails(*this, Cloud(), GamesServiceMode::OpenFails);
    // The setting affects one step only: sign-in still works, so the failure below belongs to the
    // open.
    EXPECT_EQ(openFails.SignIn(), SignInStatus::Success);
    auto [status, handle] = openFails.Open();
    EXPECT_EQ(status, SavedGameStatus::Failed);
    EXPECT_FALSE(handle.isOpen);
    // 99 seconds is longer than the 5 already stored, so this version would win if the commit got
    // through.
    EXPECT_EQ(openFails.Commit(handle, "lost", 99.0), SavedGameStatus::Failed);

    Device readFails(*this, Cloud(), GamesServiceMode::ReadFails);
    readFails.SignIn();
    auto [opened, slot] = readFails.Open();
    EXPECT_EQ(opened, SavedGameStatus::Success);
    EXPECT_EQ(readFails.Read(slot), std::pair(SavedGameStatus::Failed, std::string()));
    Log::SetQuiet(false);

    EXPECT_EQ(writer.Read(writer.Open().second).second, "kept");
}

TEST_F(GamesServiceTest, TheDefaultCloudFolderSitsBesideTheDataFolder) {
    DataFolder::SetOverride(folder.Path() / "deviceA");
    LocalGamesService service;
    EXPECT_EQ(service.CloudFolder(), folder.Path() / "lurno-cloud");
    // The trailing slash matters: the parent path of "deviceB/" is "deviceB" itself, which would
    // put the cloud inside the data folder.
    DataFolder::SetOverride(folder.Path() / "deviceB/");
    EXPECT_EQ(service.CloudFolder(), folder.Path() / "lurno-cloud");
    // The override is shared by the whole process, so it is set back before other tests run.
    DataFolder::SetOverride({});
}

TEST_F(GamesServiceTest, LeaderboardKeepsEachPlayersBestScoreBestFirst) {
    Device mine(*this, Cloud(), GamesServiceMode::Ok, "Ada");
    Device other(*this, Cloud(), GamesServiceMode::Ok, "Ben");
    mine.SignIn();
    other.SignIn();
    EXPECT_TRUE(mine.Report("TotalExp", 500));
    EXPECT_TRUE(other.Report("TotalExp", 800));
    EXPECT_TRUE(mine.Report("TotalExp", 300));  // lower than Ada's best: kept at 500
    // Ada reported 500 and then 300 but has one row, and Ben's 800 comes before it.
    const std::vector<LeaderboardScore> scores = mine.Scores("TotalExp");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].player, "Ben");
    EXPECT_EQ(scores[0].score, 800);
    EXPECT_EQ(scores[1].player, "Ada");
    EXPECT_EQ(scores[1].score, 500);

    Log::SetQuiet(true);
    // None of the three added lines is a usable score: "junk" has no tab, the second has no player
    // and "x" is not a number. They are skipped, and the two good rows still load.
    test::WriteFile(Cloud() / "leaderboard-TotalExp",
                    test::ReadFile(Cloud() / "leaderboard-TotalExp") + "junk\n\t5\nCy\tx\n");
    EXPECT_EQ(mine.Scores("TotalExp").size(), 2u);
    // Board names follow the same kind of rule as slot names, since they become part of a file
    // name.
    EXPECT_FALSE(mine.Report("../TotalExp", 1));
    // This device never signs in; its report is answered with false.
    Device signedOut(*this, Cloud());
    EXPECT_FALSE(signedOut.Report("TotalExp", 1));
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lurno
