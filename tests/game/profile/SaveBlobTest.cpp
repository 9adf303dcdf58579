#include "game/profile/SaveBlob.h"

#include <gtest/gtest.h>

#include <map>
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
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t colon; (colon = blob.find(':', start)) != std::string::npos; start = colon + 1) {
        pieces.push_back(blob.substr(start, colon - start));
    }
    pieces.push_back(blob.substr(start));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 1; i + 1 < pieces.size(); i += 2) {
        pairs.emplace_back(pieces[i], pieces[i + 1]);
    }
    return pairs;
}

// A profile with a value in every saved key, each different, plus keys that are not saved.
void FillProfile() {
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
    for (const char* key : {"SelectedGarageName", "isSelectedGarage", "Phantom", "Save",
                            "CheckedFirstTimeSavedGame", "QuestMapCity", "Vorandel"}) {
        take(key);
    }
    return values;
}

class SaveBlobTest : public test::TempProfileTest {};

TEST_F(SaveBlobTest, AFreshProfileGivesTheFullLayoutInOrder) {
    const std::string blob = SaveBlob::BuildSaveBlob();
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
        if (quest == "TotalStarCount") {
            continue;  // also among the balances, earlier
        }
        ASSERT_LT(at + 3, pairs.end());
        for (int tier = 0; tier <= 2; ++tier) {
            EXPECT_EQ((at + 1 + tier)->first, ProfileKeys::QuestRewardKey(quest, tier));
        }
    }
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
    PrefsStore::SetInt("Money", -2147483647 - 1);
    PrefsStore::SetInt("PMoney", 2147483647);
    PrefsStore::SetInt("Youtube", 2);     // not 1: reads as false
    PrefsStore::SetString("Level", "7");  // a string where an int belongs reads as 0
    const auto pairs = Pairs(SaveBlob::BuildSaveBlob());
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
    const auto before = Snapshot();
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
        EXPECT_EQ(result.written, static_cast<int>(c.changed.size())) << c.what;
        EXPECT_EQ(Snapshot(), expected) << c.what;
    }
    Log::SetQuiet(false);
}

TEST_F(SaveBlobTest, AMegabyteOfJunkChangesNothingAndLogsBriefly) {
    std::string junk;
    junk.reserve(1 << 20);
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
    EXPECT_LT(Log::History().size(), 30u);
    for (const std::string& line : Log::History()) {
        EXPECT_LT(line.size(), 1000u);
    }
}

}  // namespace
}  // namespace lurno
