/*
 * Checks the text that carries a profile between devices: a header, then a key and a value per
 * entry, all joined by colons. BuildSaveBlob reads the entries from the profile, returns the text
 * and also stores it under "Save"; Restore takes such a text, writes the pairs it accepts and
 * reports the count. The first fixture covers layout, values and bad input on a temporary profile.
 * The second starts child processes to kill a restore midway or to block it, so its tests open the
 * profile themselves, after the fork.
 */
#include "game/profile/SaveBlob.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using Kind = SaveBlob::Kind;

// The blob's "key:value" pairs in order, after the header.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& blob) {
    // Splits at each colon, so adjacent colons give empty pieces, and the text after the last
    // colon is the final piece.
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t colon; (colon = blob.find(':', start)) != std::string::npos; start = colon + 1) {
        pieces.push_back(blob.substr(start, colon - start));
    }
    pieces.push_back(blob.substr(start));
    std::vector<std::pair<std::string, std::string>> pairs;
    // Starts past the header and needs both halves of a pair: the pieces of
    // "Vorandel:Money:5:PMoney" give one pair, and the lone key at the end is dropped.
    for (size_t i = 1; i + 1 < pieces.size(); i += 2) {
        pairs.emplace_back(pieces[i], pieces[i + 1]);
    }
    return pairs;
}

// A profile with a value in every saved key, each different, plus keys that are not saved.
void FillProfile() {
    // Values follow the entry's position: "Money" is third and gets 3 * 37 = 111, "NoADS" is fifth
    // and gets -5000. A bool is false where the position divides by three. "TotalStarCount" comes
    // up twice, and its later value stays.
    int n = 1;
    for (const SaveBlob::Entry& entry : SaveBlob::Entries()) {
        if (entry.kind == Kind::Bool) {
            BoolPrefs::SetBool(entry.key, n % 3 != 0);
        } else {
            PrefsStore::SetInt(entry.key, n % 5 == 0 ? -n * 1000 : n * 37);
        }
        ++n;
    }
}

// Every key of the profile that the tests touch, with its kind and value as text.
std::map<std::string, std::string> Snapshot() {
    // The kind goes into the text so that int 1 and string "1" count as different, and an absent
    // key is noted as "none" so that a newly created one shows up.
    std::map<std::string, std::string> values;
    auto take = [&](const std::string& key) {
        switch (PrefsStore::KindOf(key)) {
            case PrefsStore::PrefKind::Int:
                values[key] = "int " + std::to_string(PrefsStore::GetInt(key));
                break;
            case PrefsStore::PrefKind::Float:
                values[key] = "float " + std::to_string(PrefsStore::GetFloat(key));
                break;
            case PrefsStore::PrefKind::String:
                values[key] = "string " + PrefsStore::GetString(key);
                break;
            case PrefsStore::PrefKind::None:
                values[key] = "none";
                break;
        }
    };
    for (const SaveBlob::Entry& entry : SaveBlob::Entries()) {
        take(entry.key);
    }
    // These keys are outside the blob. "Vorandel" is the header, listed in case a restore takes it
    // for a key.
    for (const char* key : {"SelectedGarageName", "isSelectedGarage", "Phantom", "Save",
                            "CheckedFirstTimeSavedGame", "QuestMapCity", "Vorandel"}) {
        take(key);
    }
    return values;
}

class SaveBlobTest : public test::TempProfileTest {};

TEST_F(SaveBlobTest, AFreshProfileGivesTheFullLayoutInOrder) {
    const std::string blob = SaveBlob::BuildSaveBlob();
    // Nothing has been written yet, so missing bools come out as False and missing ints as 0.
    EXPECT_TRUE(blob.starts_with("Vorandel:StartMoney:False:FirstClothes:False:Money:0:")) << blob;
    EXPECT_TRUE(blob.ends_with(":TournamentPart:0:Youtube:False:Instagram:False"));
    EXPECT_EQ(PrefsStore::GetString("Save"), blob);

    const auto pairs = Pairs(blob);
    // 2 + 4 + (1 + 10) + 7 + 1 + 1 + 2 + 5 + 15 + 150 + 5 + 14 * 4 + 2 + 2 + 1 + 2
    EXPECT_EQ(pairs.size(), 266u);
    auto countEnding = [&](std::string_view suffix) {
        return std::count_if(pairs.begin(), pairs.end(),
                             [&](const auto& pair) { return pair.first.ends_with(suffix); });
    };
    EXPECT_EQ(countEnding("_HadStarCount"), 5);
    // Decal keys end in the car's name, so this suffix finds the 15 car keys and the 150 decal
    // keys together.
    EXPECT_EQ(countEnding("_withDoor"), 15 + 150);
    auto countStarting = [&](std::string_view prefix) {
        return std::count_if(pairs.begin(), pairs.end(),
                             [&](const auto& pair) { return pair.first.starts_with(prefix); });
    };
    EXPECT_EQ(countStarting("LevelReward_"), 7);
    EXPECT_EQ(countStarting("ExtraRewardRacingRoad"), 2);
    for (std::string_view quest : ProfileKeys::QuestKeys()) {
        const auto at = std::find_if(pairs.begin(), pairs.end(),
                                     [&](const auto& pair) { return pair.first == quest; });
        ASSERT_NE(at, pairs.end()) << quest;
        // The search stops at the first match. For this quest that is the balance near the start,
        // where "Level" follows instead of the reward keys.
        if (quest == "TotalStarCount") {
            continue;  // also among the balances, earlier
        }
        // Makes sure the three entries after the quest exist before they are looked at.
        ASSERT_LT(at + 3, pairs.end());
        for (int tier = 0; tier <= 2; ++tier) {
            EXPECT_EQ((at + 1 + tier)->first, ProfileKeys::QuestRewardKey(quest, tier));
        }
    }
    // Two bools and five ints make up the first seven pairs, so the ten cloth categories take
    // places 7 to 16.
    EXPECT_EQ(pairs[6].first, "Level");
    EXPECT_EQ(pairs[7].first, "Beards");
    EXPECT_EQ(pairs[16].first, "Hats");
}

// The whole layout, written out from the stored texts rather than drawn from the catalogue: a
// key whose text, kind or place drifts would not restore into the same key on another device.
std::vector<std::pair<std::string, Kind>> ExpectedLayout() {
    const std::vector<std::string> cars = {
        "Aventador_withDoor", "Sahin_withDoor",      "Passat_withDoor",
        "Camaro_withDoor",    "M3-E46_withDoor",     "Land-Cruiser-200_withDoor",
        "Skyline_withDoor",   "Scirocco_withDoor",   "GranTurismo_withDoor",
        "Veyron_withDoor",    "Mustang-GT_withDoor", "S600_withDoor",
        "Chiron_withDoor",    "Megane-RS_withDoor",  "i8_withDoor"};
    const std::vector<std::string> maps = {"Desert", "Forest", "City", "Desert2", "SnowyMountains"};
    std::vector<std::pair<std::string, Kind>> layout;
    auto add = [&](std::string key, Kind kind) { layout.emplace_back(std::move(key), kind); };
    add("StartMoney", Kind::Bool);
    add("FirstClothes", Kind::Bool);
    for (const char* key :
         {"Money", "PMoney", "NoADS", "TotalStarCount", "Level", "Beards", "Bottoms", "Eyewears",
          "Gloves", "Hairs", "Masks", "Moustaches", "Shoes", "Tops", "Hats"}) {
        add(key, Kind::Int);
    }
    for (int level = 1; level <= 7; ++level) {
        add("LevelReward_" + std::to_string(level), Kind::Bool);
    }
    add("DriftPointMultiplyLevel", Kind::Int);
    add("VideoADS_RewardMultiply", Kind::Bool);
    add("TotalExp", Kind::Int);
    add("LevelExp", Kind::Int);
    for (const std::string& map : maps) {
        add(map + "_HadStarCount", Kind::Int);
    }
    for (const std::string& car : cars) {
        add(car, Kind::Bool);
    }
    // Category is the outer loop: all fifteen cars under "BODY" come before the first one under
    // "BASICS".
    for (const char* category : {"BODY", "BASICS", "SHAPES", "ALPHABETS", "NUMBERS", "CURVES",
                                 "STRIPES", "PATTERNS", "CLIPARTS", "FLAGS"}) {
        for (const std::string& car : cars) {
            add(std::string(category) + "_isPurchasedin" + car, Kind::Bool);
        }
    }
    for (const std::string& map : maps) {
        add(map, Kind::Bool);
    }
    for (const char* quest :
         {"QuestPhoneBatteryCount", "QuestPaintCount", "QuestDressUpCount",
          "QuestMiniGameTotalScoreCount", "QuestBuyCarCount", "TotalStarCount",
          "QuestPlayedMapCount", "QuestUsePortalCount", "QuestLevelUpCount", "QuestWatchVideoCount",
          "QuestTotalPlayedTimeCount", "QuestWinRaceCount", "QuestWinTournamentCount",
          "QuestParkingLevelCount"}) {
        add(quest, Kind::Int);
        for (int tier = 0; tier <= 2; ++tier) {
            add(std::string(quest) + "_Reward" + std::to_string(tier), Kind::Int);
        }
    }
    for (const char* key : {"ExtraRewardParking", "ExtraRewardTournament", "ExtraRewardRacingRoad1",
                            "ExtraRewardRacingRoad2", "TournamentPart"}) {
        add(key, Kind::Int);
    }
    add("Youtube", Kind::Bool);
    add("Instagram", Kind::Bool);
    return layout;
}

TEST_F(SaveBlobTest, EveryEntryKeepsItsKeyKindAndPlace) {
    const auto expected = ExpectedLayout();
    ASSERT_EQ(expected.size(), 266u);
    std::vector<std::pair<std::string, Kind>> entries;
    for (const SaveBlob::Entry& entry : SaveBlob::Entries()) {
        entries.emplace_back(entry.key, entry.kind);
    }
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].first, expected[i].first) << "entry " << i;
        EXPECT_EQ(entries[i].second, expected[i].second) << expected[i].first;
    }
    // And the text: a true bool and an int in every entry, in that order.
    FillProfile();
    // Filled ints differ from key to key, so a pair built from the wrong key would show; on a
    // fresh profile they would all be 0.
    const auto pairs = Pairs(SaveBlob::BuildSaveBlob());
    ASSERT_EQ(pairs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pairs[i].first, expected[i].first) << "pair " << i;
        if (expected[i].second == Kind::Bool) {
            EXPECT_TRUE(pairs[i].second == "True" || pairs[i].second == "False") << pairs[i].first;
        } else {
            EXPECT_EQ(std::to_string(PrefsStore::GetInt(expected[i].first)), pairs[i].second)
                << pairs[i].first;
        }
    }
}

TEST_F(SaveBlobTest, ValuesAreWrittenAsTheirKindSays) {
    BoolPrefs::SetBool("StartMoney", true);
    // Written as a subtraction because 2147483648 alone does not fit an int.
    PrefsStore::SetInt("Money", -2147483647 - 1);
    PrefsStore::SetInt("PMoney", 2147483647);
    PrefsStore::SetInt("Youtube", 2);     // not 1: reads as false
    PrefsStore::SetString("Level", "7");  // a string where an int belongs reads as 0
    const auto pairs = Pairs(SaveBlob::BuildSaveBlob());
    // "TotalStarCount" occurs twice with the same text, so it does not matter which one the map
    // keeps.
    const std::map<std::string, std::string> values(pairs.begin(), pairs.end());
    EXPECT_EQ(values.at("StartMoney"), "True");
    EXPECT_EQ(values.at("Money"), "-2147483648");
    EXPECT_EQ(values.at("PMoney"), "2147483647");
    EXPECT_EQ(values.at("Youtube"), "False");
    EXPECT_EQ(values.at("Level"), "0");
}

TEST_F(SaveBlobTest, RestoringThenBuildingGivesTheSameText) {
    FillProfile();
    const std::string original = SaveBlob::BuildSaveBlob();
    // Emptied so that the values in the second blob must have come out of the first text.
    PrefsStore::DeleteAll();
    const SaveBlob::RestoreResult result = SaveBlob::Restore(original);
    EXPECT_TRUE(result.headerOk);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_EQ(result.written, 265);  // 266 entries, "TotalStarCount" twice
    EXPECT_EQ(SaveBlob::BuildSaveBlob(), original);
}

TEST_F(SaveBlobTest, RestoreTouchesNoKeyOutsideTheBlob) {
    PrefsStore::SetString("SelectedGarageName", "Garage2");
    PrefsStore::SetInt("isSelectedGarage", 1);
    PrefsStore::SetInt("QuestMapCity", 1);
    FillProfile();
    const std::string blob = SaveBlob::BuildSaveBlob();
    // Taken after the build, which itself writes "Save"; a snapshot from before would differ by
    // that key.
    const auto before = Snapshot();
    // Gives the restore a value to put back, so doing nothing would fail the test.
    PrefsStore::SetInt("Money", 1);
    SaveBlob::Restore(blob);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveBlobTest, BadInputIsSkippedAndLeavesEveryOtherValueAsItWas) {
    struct Case {
        const char* what;
        std::string text;
        // Keys the text may change, with the value they must end with.
        std::map<std::string, std::string> changed;
        bool headerOk;
    };
    // Number parsing is strict: a plus sign, a blank, a letter after the digits or a value one
    // above 2147483647 drops that pair and leaves the next one usable. For a bool, "1" and "true"
    // are refused. A wrong header is reported, but the pairs are still applied. In
    // "Vorandel:::Money:9" the first pair is an empty key with an empty value, and "Money" follows
    // as the second.
    const Case cases[] = {
        {"wrong first token", "Vorandol:Money:5", {{"Money", "int 5"}}, false},
        {"empty text", "", {}, false},
        {"trailing key", "Vorandel:Money:5:PMoney", {{"Money", "int 5"}}, true},
        {"non-number value", "Vorandel:Money:5k:PMoney:12", {{"PMoney", "int 12"}}, true},
        {"number too big", "Vorandel:Money:2147483648", {}, true},
        {"plus sign", "Vorandel:Money:+5", {}, true},
        {"spaces", "Vorandel:Money: 5:Level:6 ", {}, true},
        {"unknown key", "Vorandel:Phantom:5:Save:True:Level:3", {{"Level", "int 3"}}, true},
        {"bool in an int key", "Vorandel:Money:True", {}, true},
        {"int in a bool key", "Vorandel:StartMoney:1:Youtube:true", {}, true},
        {"empty key and value", "Vorandel:::Money:9", {{"Money", "int 9"}}, true},
        {"header only", "Vorandel", {}, true},
        {"last value wins", "Vorandel:Money:1:Money:2", {{"Money", "int 2"}}, true},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        PrefsStore::DeleteAll();
        PrefsStore::SetString("SelectedGarageName", "Garage");
        PrefsStore::SetString("Phantom", "ghost");
        FillProfile();
        auto expected = Snapshot();
        for (const auto& [key, value] : c.changed) {
            expected[key] = value;
        }
        const SaveBlob::RestoreResult result = SaveBlob::Restore(c.text);
        EXPECT_EQ(result.headerOk, c.headerOk) << c.what;
        // Counts keys, not pairs: "Money" given twice in the last case is one write.
        EXPECT_EQ(result.written, static_cast<int>(c.changed.size())) << c.what;
        EXPECT_EQ(Snapshot(), expected) << c.what;
    }
    Log::SetQuiet(false);
}

TEST_F(SaveBlobTest, AMegabyteOfJunkChangesNothingAndLogsBriefly) {
    std::string junk;
    junk.reserve(1 << 20);
    // A fixed start makes the same junk on each run. Zero bytes become colons, on top of the
    // colons that turn up by chance, so about two bytes in 256 are separators and the megabyte
    // breaks into several thousand pieces.
    uint32_t state = 12345;
    while (junk.size() < (1u << 20)) {
        state = state * 1664525u + 1013904223u;
        const char c = static_cast<char>(state >> 24);
        junk += c == 0 ? ':' : c;
    }
    FillProfile();
    const auto before = Snapshot();
    Log::ClearHistory();
    Log::SetQuiet(true);
    const SaveBlob::RestoreResult result = SaveBlob::Restore(junk);
    Log::SetQuiet(false);
    EXPECT_FALSE(result.headerOk);
    EXPECT_EQ(result.written, 0);
    EXPECT_GT(result.skipped, 0);
    EXPECT_EQ(Snapshot(), before);
    // Thousands of bad pairs must not give a log line each.
    EXPECT_LT(Log::History().size(), 30u);
    for (const std::string& line : Log::History()) {
        EXPECT_LT(line.size(), 1000u);
    }
}

// Restores with another process in play: one killed midway, or another copy of the game
// holding the profile. The profile holds all of the blob or none of it.
using SaveBlobRestoreTest = test::TempFolderTest;

TEST_F(SaveBlobRestoreTest, ARestoreKilledAtAnyMomentKeepsAllOfTheBlobOrNone) {
    // Every saved key gets a value a fresh profile cannot hold.
    std::string blob(SaveBlob::kHeader);
    std::map<std::string, Kind> keys;
    for (const SaveBlob::Entry& entry : SaveBlob::Entries()) {
        blob += ":" + entry.key + (entry.kind == Kind::Bool ? ":True" : ":7");
        // The map takes "TotalStarCount" once, so it holds 265 keys for 266 pairs.
        keys.emplace(entry.key, entry.kind);
    }
    auto restored = [&] {
        size_t count = 0;
        for (const auto& [key, kind] : keys) {
            const bool isNew =
                kind == Kind::Bool ? BoolPrefs::GetBool(key) : PrefsStore::GetInt(key) == 7;
            count += isNew ? 1 : 0;
        }
        return count;
    };

    std::random_device seedSource;
    const unsigned seed = seedSource();
    // Shown with a failure so that the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The first trial lets the restore finish and times it; the others kill it somewhere in
    // that time, or just after.
    using Clock = std::chrono::steady_clock;
    Clock::duration restoreTime{};
    constexpr int kTrials = 40;
    int killedMidway = 0;
    for (int trial = 0; trial <= kTrials; ++trial) {
        // Each trial starts without a profile, so side files whose names begin with that of the
        // database go too.
        for (const std::string& name : test::NamesStartingWith(folder.Path(), "profile.db")) {
            std::filesystem::remove(folder.Path() / name);
        }
        // The child must not inherit an open connection: closing it there would disturb ours.
        ASSERT_FALSE(PrefsStore::IsOpen());
        // The child sends a byte on the first pipe once the profile is open and on the second once
        // Restore has returned.
        int ready[2];
        int done[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            close(done[0]);
            Log::SetQuiet(true);
            if (!PrefsStore::Open(ProfileFile()) || write(ready[1], "r", 1) != 1) {
                // _exit leaves without running the exit handlers or flushing the buffers copied
                // from the test process.
                _exit(2);
            }
            SaveBlob::Restore(blob);
            if (write(done[1], "d", 1) != 1) {
                _exit(3);
            }
            // Waits to be killed, so the child never closes the profile in an orderly way.
            for (;;) {
                pause();
            }
        }
        // The parent's copies of the write ends must go. While one is open, a read from a dead
        // child's pipe blocks instead of returning 0.
        close(ready[1]);
        close(done[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not open the profile";
        close(ready[0]);
        if (trial == 0) {
            const Clock::time_point start = Clock::now();
            ASSERT_EQ(read(done[0], &byte, 1), 1);
            restoreTime = Clock::now() - start;
        } else {
            // The delay goes up to five quarters of the measured time: for 800 microseconds it is
            // drawn from 0 to 1000, so some kills may come after the end.
            const auto limit =
                std::chrono::duration_cast<std::chrono::microseconds>(restoreTime * 5 / 4).count();
            usleep(
                static_cast<useconds_t>(std::uniform_int_distribution<int64_t>(0, limit)(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A byte in the pipe means Restore had returned before the kill; end of file, read as 0,
        // means it had not. Trial 0 is left out because its byte was already taken above.
        killedMidway += read(done[0], &byte, 1) == 1 || trial == 0 ? 0 : 1;
        close(done[0]);

        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
        const size_t count = restored();
        EXPECT_TRUE(count == 0 || count == keys.size())
            << "trial " << trial << ": " << count << " of " << keys.size() << " keys restored";
        if (trial == 0) {
            EXPECT_EQ(count, keys.size());
        }
        // Closed again because the next trial deletes the files and forks.
        PrefsStore::Close();
    }
    // A check on the test itself: kills did land while the restore ran.
    EXPECT_GT(killedMidway, 0);
}

TEST_F(SaveBlobRestoreTest, ARestoreThatCannotBeSavedKeepsNothingAndSaysSo) {
    // Another copy of the game holds the profile's write lock for longer than a write waits.
    int opened[2];
    int go[2];
    int locked[2];
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_FALSE(PrefsStore::IsOpen());
    // The three pipes force the steps into order: the child opens the profile, the parent opens it
    // and stores 10, the child takes the lock and stores 1, and then the parent tries to restore.
    // If the lock came first, the parent's own write of 10 would run into it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetQuiet(true);
        char byte = 0;
        if (!PrefsStore::Open(ProfileFile()) || write(opened[1], "o", 1) != 1 ||
            read(go[0], &byte, 1) != 1) {
            _exit(2);
        }
        // Stays open until the kill, so its write is held back and the 1 never reaches the
        // profile.
        PrefsStore::Batch holding;
        PrefsStore::SetInt("Money", 1);
        if (write(locked[1], "l", 1) != 1) {
            _exit(3);
        }
        for (;;) {
            pause();
        }
    }
    char byte = 0;
    ASSERT_EQ(read(opened[0], &byte, 1), 1);
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    PrefsStore::SetInt("Money", 10);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    ASSERT_EQ(read(locked[0], &byte, 1), 1);

    Log::ClearHistory();
    const SaveBlob::RestoreResult result = SaveBlob::Restore("Vorandel:Money:500:Level:3");
    // The lock is needed only while Restore runs; killing its holder drops the unfinished batch.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (int fd : {opened[0], opened[1], go[0], go[1], locked[0], locked[1]}) {
        close(fd);
    }
    EXPECT_FALSE(result.kept);
    EXPECT_EQ(result.written, 0);
    EXPECT_TRUE(Log::Contains("SaveBlob: the restored progress could not be saved"));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 10);
    EXPECT_FALSE(PrefsStore::HasKey("Level"));
}

}  // namespace
}  // namespace lurno
