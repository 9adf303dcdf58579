// The cloud folder of the local games service, which another device writes: the input's first
// byte says which file it becomes (the slot, the second version of a slot beside a good one, or
// a leaderboard) and the rest is the file. Opening, reading and committing answer, never crash,
// and a commit that succeeds reads back as written.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/services/GamesService.h"

namespace {

namespace fs = std::filesystem;
using lurno::SavedGame;
using lurno::SavedGameStatus;

constexpr std::string_view kSlot = "Slot";
constexpr std::string_view kBoard = "Board";
constexpr float kFrame = 1.0f / 60.0f;
// Answers come on the next frame; a few more leave room for any that wait.
constexpr int kMaxFrames = 8;

// A slot of version 3, played 10 s, with the data "good".
constexpr std::string_view kGoodSlot =
    "lurno-slot 1\nversion 3\nplayed 10\ndescription \ncover \ndata Z29vZA==\n";

enum class Role : uint8_t { Slot, Conflict, Board, Count };

lurno::fuzz::ScratchFolder& Folder() {
    static lurno::fuzz::ScratchFolder folder("cloud_slot");
    return folder;
}

// Never destroyed: at exit, the scene state its destructor shuts down is already gone.
lurno::Runtime& Loop() {
    static auto* runtime = new lurno::Runtime();
    return *runtime;
}

template <typename Result>
Result Await(std::optional<Result>& result) {
    for (int i = 0; i < kMaxFrames && !result; ++i) {
        Loop().Step(kFrame);
    }
    FUZZ_CHECK(result.has_value(), "the games service never answered");
    return std::move(*result);
}

void PlaySlot(lurno::LocalGamesService& service) {
    std::optional<std::pair<SavedGameStatus, SavedGame>> opened;
    service.OpenSavedGame(
        kSlot, lurno::SavedGameSource::CacheOrNetwork,
        lurno::SavedGameConflictPolicy::LongestPlaytime,
        [&](SavedGameStatus status, SavedGame game) { opened.emplace(status, std::move(game)); });
    auto [status, game] = Await(opened);
    if (status != SavedGameStatus::Success) {
        FUZZ_CHECK(!game.isOpen, "a failed open gave an open handle");
        return;
    }
    std::optional<std::pair<SavedGameStatus, std::vector<uint8_t>>> read;
    service.ReadSavedGame(game, [&](SavedGameStatus s, std::vector<uint8_t> bytes) {
        read.emplace(s, std::move(bytes));
    });
    (void)Await(read);

    const std::vector<uint8_t> next{'n', 'e', 'x', 't'};
    std::optional<std::pair<SavedGameStatus, SavedGame>> committed;
    service.CommitSavedGame(game, {"fuzz", {}, 1.0}, next, [&](SavedGameStatus s, SavedGame g) {
        committed.emplace(s, std::move(g));
    });
    auto [commitStatus, after] = Await(committed);
    FUZZ_CHECK(commitStatus == SavedGameStatus::Success, "a commit to an open slot failed");
    std::optional<std::pair<SavedGameStatus, std::vector<uint8_t>>> reread;
    service.ReadSavedGame(after, [&](SavedGameStatus s, std::vector<uint8_t> bytes) {
        reread.emplace(s, std::move(bytes));
    });
    const auto [rereadStatus, bytes] = Await(reread);
    FUZZ_CHECK(rereadStatus == SavedGameStatus::Success && bytes == next,
               "a committed slot does not read back");
}

void PlayBoard(lurno::LocalGamesService& service) {
    std::optional<bool> reported;
    service.ReportScore(kBoard, 42, [&](bool ok) { reported = ok; });
    const bool ok = Await(reported);
    std::optional<std::pair<bool, std::vector<lurno::LeaderboardScore>>> loaded;
    service.LoadScores(kBoard, [&](bool done, std::vector<lurno::LeaderboardScore> scores) {
        loaded.emplace(done, std::move(scores));
    });
    const auto [loadedOk, scores] = Await(loaded);
    FUZZ_CHECK(loadedOk, "a leaderboard could not be loaded");
    for (size_t i = 1; i < scores.size(); ++i) {
        FUZZ_CHECK(scores[i - 1].score >= scores[i].score, "a leaderboard out of order");
    }
    if (ok) {
        bool mine = false;
        for (const lurno::LeaderboardScore& entry : scores) {
            mine = mine || (entry.player == "Player" && entry.score >= 42);
        }
        FUZZ_CHECK(mine, "a recorded score is missing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Answers are delivered by the running runtime, which must exist before the first request.
    (void)Loop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto role = static_cast<Role>(data[0] % static_cast<uint8_t>(Role::Count));
    const std::span<const uint8_t> file(data + 1, size - 1);
    const fs::path cloud = Folder().Path() / "cloud";
    Folder().Clear();
    switch (role) {
        case Role::Slot:
            lurno::fuzz::WriteFile(cloud / (std::string(kSlot) + ".slot"), file);
            break;
        case Role::Conflict:
            lurno::fuzz::WriteFile(
                cloud / (std::string(kSlot) + ".slot"),
                std::span(reinterpret_cast<const uint8_t*>(kGoodSlot.data()), kGoodSlot.size()));
            lurno::fuzz::WriteFile(cloud / (std::string(kSlot) + ".conflict"), file);
            break;
        case Role::Board:
        case Role::Count:
            lurno::fuzz::WriteFile(cloud / ("leaderboard-" + std::string(kBoard)), file);
            break;
    }

    lurno::LocalGamesService service(lurno::LocalGamesServiceSettings{cloud});
    std::optional<lurno::SignInStatus> signedIn;
    service.Authenticate(lurno::SignInPrompt::Never,
                         [&](lurno::SignInStatus status) { signedIn = status; });
    FUZZ_CHECK(Await(signedIn) == lurno::SignInStatus::Success, "sign-in failed");
    if (role == Role::Board) {
        PlayBoard(service);
    } else {
        PlaySlot(service);
    }
    return 0;
}
