/*
 * Keeps saved games and leaderboards as text files in a folder that plays the part of the cloud,
 * and answers through delayed callbacks. A saved game is opened, then read or committed through
 * the handle that opening gave. The handle's version tells a commit whether the stored slot has
 * moved on; if so, the commit goes to a separate conflict file, which the next open merges by play
 * time. Opening and the leaderboards need an earlier successful Authenticate(). Files are loaded
 * afresh for each request, so nothing of their content is cached except the last committed cover.
 */
#include "engine/services/GamesService.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/Base64.h"
#include "engine/store/DataFolder.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSlotMagic = "lurno-slot 1";
constexpr std::string_view kSlotExtension = ".slot";
// The second version of a slot, written when a commit was made from an outdated open.
constexpr std::string_view kConflictExtension = ".conflict";
constexpr std::string_view kBoardPrefix = "leaderboard-";
// Far beyond any save blob; a bigger file is not ours.
constexpr uintmax_t kMaxSlotFileBytes = 64u * 1024u * 1024u;

std::unique_ptr<GamesService>& Installed() {
    static std::unique_ptr<GamesService> service = std::make_unique<LocalGamesService>();
    return service;
}

// The full content of one slot on disk. Version 0 stands for a slot that has not been stored yet,
// as the first commit writes version 1.
struct SlotFile {
    uint64_t version = 0;
    double playedSeconds = 0.0;
    std::string description;
    std::vector<uint8_t> cover;
    std::vector<uint8_t> data;
};

std::string EncodeBytes(const std::vector<uint8_t>& bytes) {
    return Base64::Encode(bytes);
}

// Descriptions are encoded because they may hold line breaks, which would upset the format of one
// field per line.
std::string EncodeText(std::string_view text) {
    const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
    return Base64::Encode(std::span<const uint8_t>(begin, text.size()));
}

std::string FormatSlot(const SlotFile& slot) {
    std::ostringstream out;
    // ParseSlot() expects exactly these six lines in this order, so a change here needs the same
    // change there and a new magic line. fmt writes the shortest digits that read back as the same
    // double, so the play time survives unchanged.
    out << kSlotMagic << '\n'
        << "version " << slot.version << '\n'
        << "played " << fmt::format("{}", slot.playedSeconds) << '\n'
        << "description " << EncodeText(slot.description) << '\n'
        << "cover " << EncodeBytes(slot.cover) << '\n'
        << "data " << EncodeBytes(slot.data) << '\n';
    return out.str();
}

// The value of the line "<field> <value>", or nothing when the line is another.
std::optional<std::string_view> FieldValue(std::string_view line, std::string_view field) {
    // The space is part of the match: "version 7" gives "7", while "versions 7" gives nothing.
    // "cover " gives an empty value, which is how an empty cover is stored.
    if (line.size() < field.size() + 1 || line.substr(0, field.size()) != field ||
        line[field.size()] != ' ') {
        return std::nullopt;
    }
    return line.substr(field.size() + 1);
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "12x", an empty text and a value too big for the
    // type are all refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Nothing when the text is not a whole, well-formed slot.
std::optional<SlotFile> ParseSlot(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;  // a slot always ends with a line break: this one was cut
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The magic line also serves as the format version; a slot written in another format counts as
    // damaged.
    if (lines.size() != 6 || lines[0] != kSlotMagic) {
        return std::nullopt;
    }
    const auto version = FieldValue(lines[1], "version");
    const auto played = FieldValue(lines[2], "played");
    const auto description = FieldValue(lines[3], "description");
    const auto cover = FieldValue(lines[4], "cover");
    const auto data = FieldValue(lines[5], "data");
    if (!version || !played || !description || !cover || !data) {
        return std::nullopt;
    }
    SlotFile slot;
    const auto versionNumber = ParseNumber<uint64_t>(*version);
    const auto playedNumber = ParseNumber<double>(*played);
    auto descriptionBytes = Base64::Decode(*description);
    auto coverBytes = Base64::Decode(*cover);
    auto dataBytes = Base64::Decode(*data);
    // Written as a negated comparison so that NaN, which from_chars accepts, is refused along with
    // negative times.
    if (!versionNumber || !playedNumber || !(*playedNumber >= 0.0) || !descriptionBytes ||
        !coverBytes || !dataBytes) {
        return std::nullopt;
    }
    slot.version = *versionNumber;
    slot.playedSeconds = *playedNumber;
    slot.description.assign(descriptionBytes->begin(), descriptionBytes->end());
    slot.cover = std::move(*coverBytes);
    slot.data = std::move(*dataBytes);
    return slot;
}

// Missing is an ordinary state, a game not saved yet, while Damaged means a file is there but
// cannot be used. Callers treat the two differently.
enum class FileState { Missing, Damaged, Good };

struct LoadedSlot {
    FileState state = FileState::Missing;
    SlotFile slot;
};

LoadedSlot LoadSlot(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return {};
    }
    const uintmax_t size = fs::file_size(file, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > kMaxSlotFileBytes) {
        Log::Error("GamesService: saved game {} is unreadable or too big", file.string());
        return {FileState::Damaged, {}};
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that cannot be opened, or that shrank after its size was taken, leaves the stream
    // failed here.
    if (!in) {
        Log::Error("GamesService: saved game {} could not be read", file.string());
        return {FileState::Damaged, {}};
    }
    // An empty file gets this far and is refused for having no lines, so it counts as Damaged and
    // not as Missing.
    auto slot = ParseSlot(text);
    if (!slot) {
        Log::Error("GamesService: saved game {} is damaged", file.string());
        return {FileState::Damaged, {}};
    }
    return {FileState::Good, std::move(*slot)};
}

bool StoreSlot(const fs::path& file, const SlotFile& slot) {
    std::error_code error;
    // Not an error when the folder already exists; the first save creates it.
    fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("GamesService: cannot create the cloud folder {}: {}",
                   file.parent_path().string(), error.message());
        return false;
    }
    return AtomicFile::Write(file, FormatSlot(slot));
}

// The handle carries only the descriptive fields and the version; the data stays in the file until
// ReadSavedGame() fetches it.
SavedGame Handle(std::string_view name, const SlotFile& slot, bool isOpen) {
    return SavedGame{std::string(name), slot.description, slot.playedSeconds, slot.version, isOpen};
}

std::vector<LeaderboardScore> LoadBoard(const fs::path& file) {
    std::vector<LeaderboardScore> scores;
    // A board without a file reads as an empty list, so the first score needs no special case.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splitting at the last tab allows tabs in player names: "a\tb\t10" is player "a\tb" with
        // 10 points.
        const size_t tab = line.rfind('\t');
        const auto score = tab == std::string::npos
                               ? std::nullopt
                               : ParseNumber<int64_t>(std::string_view(line).substr(tab + 1));
        // Refuses a line with no tab, a malformed score or an empty player name. ReportScore()
        // writes back only what was loaded, so a skipped line disappears from the file with the
        // next score.
        if (!score || tab == 0) {
            Log::Warning("GamesService: leaderboard {} has a bad line, skipped", file.string());
            continue;
        }
        scores.push_back({line.substr(0, tab), *score});
    }
    return scores;
}

std::string FormatBoard(const std::vector<LeaderboardScore>& scores) {
    std::string text;
    for (const LeaderboardScore& entry : scores) {
        text += fmt::format("{}\t{}\n", entry.player, entry.score);
    }
    return text;
}

}  // namespace

bool GamesService::IsSafeName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" fails as well as "../x".
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    // Names become parts of file names, so path separators and the colon, which Windows gives a
    // meaning of its own, are kept out.
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f;
    });
}

GamesService& GamesService::Current() {
    return *Installed();
}

void GamesService::Install(std::unique_ptr<GamesService> service) {
    // Null installs a fresh local service, which starts signed out. Callbacks of the replaced one
    // may still be pending, hence the alive token in Authenticate().
    Installed() = service ? std::move(service) : std::make_unique<LocalGamesService>();
}

LocalGamesService::LocalGamesService(LocalGamesServiceSettings settings)
    : settings_(std::move(settings)) {}

void LocalGamesService::Initialize(const GamesServiceConfig& config) {
    config_ = config;
    initialized_ = true;
    Log::Info("GamesService: initialised (saved games {}, e-mail {}, server code {}, id token {})",
              config.enableSavedGames ? "on" : "off", config.requestEmail ? "asked" : "not asked",
              config.requestServerAuthCode ? "asked" : "not asked",
              config.requestIdToken ? "asked" : "not asked");
}

void LocalGamesService::SetDebugLogEnabled(bool enabled) {
    debugLog_ = enabled;
    Log::Info("GamesService: debug log {}", enabled ? "on" : "off");
}

void LocalGamesService::Activate() {
    active_ = true;
    Log::Info("GamesService: active");
}

fs::path LocalGamesService::CloudFolder() const {
    if (!settings_.cloudDir.empty()) {
        return settings_.cloudDir;
    }
    // The folder sits beside the data folder, not in it. Both "saves/data" and "saves/data/" lead
    // to "saves/lurno-cloud"; without the step below, the trailing separator would put it inside
    // "saves/data".
    fs::path data = DataFolder::Root().lexically_normal();
    if (data.filename().empty()) {
        data = data.parent_path();  // written with a trailing separator
    }
    return data.parent_path() / "lurno-cloud";
}

void LocalGamesService::Authenticate(SignInPrompt prompt, SignInDone done) {
    // Once means once in the life of this service object. The prompt is only counted and logged;
    // the answer depends on the mode alone.
    const bool showPrompt =
        prompt == SignInPrompt::Always || (prompt == SignInPrompt::Once && promptsShown_ == 0);
    if (showPrompt && !signedIn_) {
        ++promptsShown_;
        Log::Info("GamesService: sign-in screen shown");
    }
    const bool fails = settings_.mode == GamesServiceMode::SignInFails;
    // Signed in only once the answer arrives, as with the real service; the service may be
    // replaced meanwhile.
    std::weak_ptr<bool> alive = alive_;
    ServiceCallbacks::Later([this, alive, done = std::move(done), fails] {
        // Only the member write depends on the service still existing; the caller gets its answer
        // either way.
        if (!alive.expired()) {
            // A failed repeat does not sign out a player who is already signed in, although its
            // answer is still Failed.
            signedIn_ = signedIn_ || !fails;
        }
        Log::Info("GamesService: sign-in {}", fails ? "failed" : "succeeded");
        done(fails ? SignInStatus::Failed : SignInStatus::Success);
    });
}

void LocalGamesService::OpenSavedGame(std::string_view name, SavedGameSource /*source*/,
                                      SavedGameConflictPolicy /*policy*/, OpenDone done) {
    SavedGame failed{std::string(name), {}, 0.0, 0, false};
    // Moves `done` and `failed` away, so it can run only once; each use therefore returns straight
    // after it.
    auto fail = [&](std::string_view why) {
        Log::Error("GamesService: cannot open saved game \"{}\": {}", name, why);
        ServiceCallbacks::Later([done = std::move(done), failed = std::move(failed)] {
            done(SavedGameStatus::Failed, failed);
        });
    };
    if (!signedIn_) {
        return fail("not signed in");
    }
    if (!IsSafeName(name)) {
        return fail("the name cannot be a file name");
    }
    if (settings_.mode == GamesServiceMode::OpenFails) {
        return fail("the service is unavailable (setting)");
    }
    const fs::path main = CloudFolder() / (std::string(name) + std::string(kSlotExtension));
    const fs::path other = CloudFolder() / (std::string(name) + std::string(kConflictExtension));
    LoadedSlot current = LoadSlot(main);
    const LoadedSlot rival = LoadSlot(other);
    if (rival.state == FileState::Good) {
        // Only the longest play time is a conflict policy here; a damaged version always loses.
        const bool rivalWins = current.state != FileState::Good ||
                               rival.slot.playedSeconds > current.slot.playedSeconds;
        // On equal play times the main version stays, as the rival must be strictly longer. A
        // missing main file loses to a good rival too.
        SlotFile kept = rivalWins ? rival.slot : current.slot;
        // Going above both versions makes every handle opened earlier outdated: versions 3 and 3
        // merge into 4, so a commit from either 3 is seen as late.
        kept.version = std::max(current.slot.version, rival.slot.version) + 1;
        // The merged slot is stored before the conflict file is removed; if writing fails, both
        // versions remain for the next open.
        if (!StoreSlot(main, kept)) {
            return fail("the resolved version could not be written");
        }
        Log::Info("GamesService: \"{}\" had two versions; kept the one played {} s", name,
                  kept.playedSeconds);
        current = {FileState::Good, std::move(kept)};
    }
    if (rival.state != FileState::Missing) {
        std::error_code error;
        fs::remove(other, error);
    }
    // A name with no file opens successfully too, at version 0 with no play time, which is how a
    // new saved game begins.
    SavedGame game = Handle(name, current.slot, true);
    ServiceCallbacks::Later(
        [done = std::move(done), game = std::move(game)] { done(SavedGameStatus::Success, game); });
}

void LocalGamesService::ReadSavedGame(const SavedGame& game, ReadDone done) {
    // Takes `done` with it, so only one answer can be given per call.
    auto answer = [&](SavedGameStatus status, std::vector<uint8_t> bytes) {
        ServiceCallbacks::Later(
            [done = std::move(done), status, bytes = std::move(bytes)] { done(status, bytes); });
    };
    if (!game.isOpen || !IsSafeName(game.name)) {
        Log::Error("GamesService: read of saved game \"{}\", which is not open", game.name);
        return answer(SavedGameStatus::Failed, {});
    }
    if (settings_.mode == GamesServiceMode::ReadFails) {
        Log::Error("GamesService: read of saved game \"{}\" failed (setting)", game.name);
        return answer(SavedGameStatus::Failed, {});
    }
    // Reads what the main file holds now, which may be newer than the version in the handle.
    LoadedSlot loaded = LoadSlot(CloudFolder() / (game.name + std::string(kSlotExtension)));
    if (loaded.state == FileState::Damaged) {
        return answer(SavedGameStatus::Failed, {});
    }
    // A missing file is a success with no bytes, which lets the caller tell a new game from a
    // damaged one.
    answer(SavedGameStatus::Success, std::move(loaded.slot.data));
}

void LocalGamesService::CommitSavedGame(const SavedGame& game, SavedGameUpdate update,
                                        std::vector<uint8_t> data, CommitDone done) {
    auto answer = [&](SavedGameStatus status, SavedGame result) {
        ServiceCallbacks::Later([done = std::move(done), status, result = std::move(result)] {
            // Unlike open and read, a commit may be made without a handler.
            if (done) {
                done(status, result);
            }
        });
    };
    if (!game.isOpen || !IsSafeName(game.name)) {
        Log::Error("GamesService: commit to saved game \"{}\", which is not open", game.name);
        return answer(SavedGameStatus::Failed, game);
    }
    const fs::path main = CloudFolder() / (game.name + std::string(kSlotExtension));
    const LoadedSlot current = LoadSlot(main);
    SlotFile next;
    // Counted from the version that was opened, not from the one on disk, so that a late commit
    // does not pass for a successor of the stored slot.
    next.version = game.version + 1;
    // Without a new play time, the one from the handle is carried on. Description and cover have
    // no such fallback and are replaced by whatever the update holds.
    next.playedSeconds = update.playedSeconds.value_or(game.playedSeconds);
    next.description = std::move(update.description);
    next.cover = std::move(update.coverImagePng);
    next.data = std::move(data);
    // Another device committed since this one opened: keep both and let the next open choose.
    const bool outdated = current.state == FileState::Good && current.slot.version != game.version;
    // Example: two devices open version 2. The first commit finds 2 on disk and writes version 3
    // to the main file; the second finds 3 where it expected 2, and its own version 3 goes to the
    // conflict file. A missing or damaged main file is simply written over.
    const fs::path target =
        outdated ? CloudFolder() / (game.name + std::string(kConflictExtension)) : main;
    if (!StoreSlot(target, next)) {
        return answer(SavedGameStatus::Failed, game);
    }
    // Remembered only after the slot was stored, so a failed commit leaves the previous cover in
    // place.
    lastCover_ = next.cover;
    Log::Info("GamesService: saved game \"{}\" committed ({} bytes{})", game.name, next.data.size(),
              outdated ? ", in conflict with a newer version" : "");
    answer(SavedGameStatus::Success, Handle(game.name, next, true));
}

void LocalGamesService::ReportScore(std::string_view board, int64_t score, ReportDone done) {
    bool ok = signedIn_ && IsSafeName(board);
    if (ok) {
        const fs::path file = CloudFolder() / (std::string(kBoardPrefix) + std::string(board));
        std::vector<LeaderboardScore> scores = LoadBoard(file);
        auto mine = std::find_if(scores.begin(), scores.end(), [&](const LeaderboardScore& e) {
            return e.player == settings_.player;
        });
        // One line per player, holding the best score: with 120 stored, reporting 90 leaves 120
        // and still counts as recorded.
        if (mine == scores.end()) {
            scores.push_back({settings_.player, score});
        } else {
            mine->score = std::max(mine->score, score);
        }
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        // The write is skipped when the folder could not be created, and either failure is
        // reported as false.
        ok = !error && AtomicFile::Write(file, FormatBoard(scores));
    }
    if (!ok) {
        Log::Error("GamesService: score {} for leaderboard \"{}\" not recorded", score, board);
    }
    ServiceCallbacks::Later([done = std::move(done), ok] {
        if (done) {
            done(ok);
        }
    });
}

void LocalGamesService::LoadScores(std::string_view board, ScoresDone done) {
    const bool ok = signedIn_ && IsSafeName(board);
    std::vector<LeaderboardScore> scores;
    if (ok) {
        scores = LoadBoard(CloudFolder() / (std::string(kBoardPrefix) + std::string(board)));
        // Highest score first. The stable sort leaves players with equal scores in file order,
        // which is the order of their first report.
        std::stable_sort(scores.begin(), scores.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
    } else {
        Log::Error("GamesService: leaderboard \"{}\" cannot be loaded", board);
    }
    // A board nobody has scored on answers true with an empty list; false means not signed in or
    // an unusable name.
    ServiceCallbacks::Later(
        [done = std::move(done), ok, scores = std::move(scores)] { done(ok, scores); });
}

}  // namespace lurno
