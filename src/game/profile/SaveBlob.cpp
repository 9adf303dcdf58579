/*
 * Turns the profile into one line of text and back, with a single entry table deciding both
 * directions. BuildSaveBlob walks the table in order and reads each value from the preferences.
 * Restore looks keys up in a map made from the same table, so a key added there is both written
 * and accepted. It works in two passes: the first checks the pairs without touching the profile,
 * the second writes the accepted ones inside one batch. Table and map are built on first use and
 * then never change.
 */
#include "game/profile/SaveBlob.h"

#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// A restored junk text could otherwise flood the log with one line per piece.
constexpr int kMaxSkipLines = 20;
constexpr size_t kMaxLoggedText = 200;

// The order of the calls below is the order of the blob. Restore finds values by key and not by
// position, so it does not depend on that order.
std::vector<SaveBlob::Entry> MakeEntries() {
    using Kind = SaveBlob::Kind;
    std::vector<SaveBlob::Entry> entries;
    // Copies the key into the entry, because the composers return temporary strings and a view of
    // one would dangle.
    auto add = [&](std::string_view key, Kind kind) {
        entries.push_back({std::string(key), kind});
    };
    add(ProfileKeys::kStartMoney, Kind::Bool);
    add(ProfileKeys::kFirstClothes, Kind::Bool);
    for (std::string_view key : {ProfileKeys::kMoney, ProfileKeys::kPMoney, ProfileKeys::kNoAds,
                                 ProfileKeys::kTotalStarCount, ProfileKeys::kLevel}) {
        add(key, Kind::Int);
    }
    for (std::string_view cloth : ProfileKeys::ClothCategories()) {
        add(cloth, Kind::Int);
    }
    for (int level = 1; level <= 7; ++level) {
        add(ProfileKeys::LevelRewardKey(level), Kind::Bool);
    }
    add(ProfileKeys::kDriftPointMultiplyLevel, Kind::Int);
    add(ProfileKeys::kVideoAdsRewardMultiply, Kind::Bool);
    add(ProfileKeys::kTotalExp, Kind::Int);
    add(ProfileKeys::kLevelExp, Kind::Int);
    for (std::string_view map : ProfileKeys::MapNames()) {
        add(ProfileKeys::StarCountKey(map), Kind::Int);
    }
    for (std::string_view car : ProfileKeys::CarNames()) {
        add(car, Kind::Bool);
    }
    for (std::string_view category : ProfileKeys::DecalCategories()) {
        for (std::string_view car : ProfileKeys::CarNames()) {
            add(ProfileKeys::DecalPurchaseKey(category, car), Kind::Bool);
        }
    }
    for (std::string_view map : ProfileKeys::MapNames()) {
        add(map, Kind::Bool);
    }
    for (std::string_view quest : ProfileKeys::QuestKeys()) {
        add(quest, Kind::Int);
        // A quest's tiers follow its counter directly: QuestPaintCount, then
        // QuestPaintCount_Reward0, _Reward1 and _Reward2.
        for (int tier = 0; tier <= 2; ++tier) {
            add(ProfileKeys::QuestRewardKey(quest, tier), Kind::Int);
        }
    }
    add(ProfileKeys::kExtraRewardParking, Kind::Int);
    add(ProfileKeys::kExtraRewardTournament, Kind::Int);
    add(ProfileKeys::RacingRoadRewardKey(1), Kind::Int);
    add(ProfileKeys::RacingRoadRewardKey(2), Kind::Int);
    add(ProfileKeys::kTournamentPart, Kind::Int);
    add(ProfileKeys::kYoutube, Kind::Bool);
    add(ProfileKeys::kInstagram, Kind::Bool);
    return entries;
}

// The map's keys are views into the strings of the entry table, so that table must stay unchanged
// once built. For a key listed twice emplace keeps the first kind, so both listings must have the
// same kind.
const std::unordered_map<std::string_view, SaveBlob::Kind>& KindsByKey() {
    static const auto kinds = [] {
        std::unordered_map<std::string_view, SaveBlob::Kind> map;
        for (const SaveBlob::Entry& entry : SaveBlob::Entries()) {
            map.emplace(entry.key, entry.kind);
        }
        return map;
    }();
    return kinds;
}

// Only what the writer produces: an optional "-" and digits, within 32 bits.
std::optional<int32_t> ParseInt(std::string_view text) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12x"
    // yields 12 but is refused. 2147483648 is refused through the error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Shortened(std::string_view text) {
    if (text.size() <= kMaxLoggedText) {
        return std::string(text);
    }
    return fmt::format("{}... ({} bytes)", text.substr(0, kMaxLoggedText), text.size());
}

// Counts every refusal but logs only the first kMaxSkipLines. With 25 refusals, 20 get their own
// line and Finish reports "5 more pieces skipped", so Finish must come after the last Skip.
class SkipLog {
public:
    void Skip(std::string_view key, std::string_view why) {
        ++count_;
        if (count_ <= kMaxSkipLines) {
            Log::Warning("SaveBlob: skipped \"{}\": {}", Shortened(key), why);
        }
    }
    void Finish() const {
        if (count_ > kMaxSkipLines) {
            Log::Warning("SaveBlob: {} more pieces skipped", count_ - kMaxSkipLines);
        }
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace

std::span<const SaveBlob::Entry> SaveBlob::Entries() {
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

std::string SaveBlob::BuildSaveBlob() {
    std::string blob(kHeader);
    // Nothing is escaped, so no key may contain a colon. A key listed twice is written twice with
    // the same value.
    for (const Entry& entry : Entries()) {
        blob += ':';
        blob += entry.key;
        blob += ':';
        if (entry.kind == Kind::Bool) {
            blob += BoolPrefs::GetBool(entry.key) ? "True" : "False";
        } else {
            blob += std::to_string(PrefsStore::GetInt(entry.key));
        }
    }
    PrefsStore::SetString(ProfileKeys::kSave, blob);
    return blob;
}

SaveBlob::RestoreResult SaveBlob::Restore(std::string_view text) {
    std::vector<std::string_view> pieces;
    // "Vorandel:Money:500" becomes "Vorandel", "Money" and "500". Even an empty text gives one
    // piece, which front() below relies on. On the last piece the length is oversized and substr
    // cuts it at the end of the text.
    for (size_t start = 0;;) {
        const size_t colon = text.find(':', start);
        pieces.push_back(text.substr(start, colon - start));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    RestoreResult result;
    result.headerOk = pieces.front().starts_with(kHeader);
    if (!result.headerOk) {
        Log::Error("Failed to parse game progress from: {}", Shortened(text));
    }
    // The last value of each key wins; it is written once, so a long text costs one write per
    // saved key at most.
    std::unordered_map<std::string_view, std::string_view> accepted;
    SkipLog skips;
    // Piece 0 is the header, so keys sit at odd positions and values at even ones. A lost or extra
    // colon shifts the pairing of everything after it.
    for (size_t i = 1; i < pieces.size(); i += 2) {
        const std::string_view key = pieces[i];
        if (i + 1 >= pieces.size()) {
            skips.Skip(key, "no value");
            break;
        }
        const std::string_view value = pieces[i + 1];
        const auto kind = KindsByKey().find(key);
        if (kind == KindsByKey().end()) {
            skips.Skip(key, "not a saved key");
        } else if (kind->second == Kind::Bool && value != "True" && value != "False") {
            skips.Skip(key, fmt::format("\"{}\" is not True or False", Shortened(value)));
        } else if (kind->second == Kind::Int && !ParseInt(value)) {
            skips.Skip(key, fmt::format("\"{}\" is not a whole number", Shortened(value)));
        } else {
            // Only valid values get here, so a bad repeat does not displace an earlier good one:
            // Money 5 followed by Money x keeps 5. The views point into the caller's text, which
            // outlives this map.
            accepted[key] = value;
        }
    }
    if (!accepted.empty()) {
        // All at once: a restore cut short would leave a mix of this device's progress and
        // the other's.
        PrefsStore::Batch batch;
        // The order of an unordered map is arbitrary, which is harmless because each key occurs
        // once. The at() lookup and the dereferenced ParseInt below rely on the checks of the
        // first pass.
        for (const auto& [key, value] : accepted) {
            if (KindsByKey().at(key) == Kind::Bool) {
                BoolPrefs::SetBool(key, value == "True");
            } else {
                PrefsStore::SetInt(key, *ParseInt(value));
                Log::Info("{}  =  {}", key, value);
            }
            ++result.written;
        }
        if (!batch.Commit()) {
            Log::Error(
                "SaveBlob: the restored progress could not be saved; the profile is as it was");
            result.written = 0;
            result.kept = false;
        }
    }
    skips.Finish();
    result.skipped = skips.count();
    return result;
}

}  // namespace lurno
