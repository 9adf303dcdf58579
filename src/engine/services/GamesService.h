// The online games service (sign-in, saved games, leaderboards) as the game sees it. The
// service itself cannot be reached from here; LocalGamesService stands in for it, keeping the
// saved games and leaderboards as files in a cloud folder. Two data folders over one cloud
// folder behave as two devices of one player.
//
// Every request answers through its callback on a later frame of the main loop, never inside
// the call. Failures are results (a status), never exceptions or crashes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lurno {

struct GamesServiceConfig {
    bool enableSavedGames = false;
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;
    bool requestIdToken = false;
};

enum class SignInPrompt { Never, Once, Always };
enum class SignInStatus { Success, Failed };
enum class SavedGameStatus { Success, Failed };
// Where an open may take the slot from; the local service has only the cloud folder.
enum class SavedGameSource { CacheOrNetwork, NetworkOnly };
// Which of two versions of a slot an open keeps when they disagree.
enum class SavedGameConflictPolicy { LongestPlaytime };

// An opened (or failed-to-open) saved-game slot. Only an open handle can be read or committed.
struct SavedGame {
    std::string name;
    std::string description;
    double playedSeconds = 0.0;
    // Bumped by every commit; a commit made from an older version becomes a conflict.
    uint64_t version = 0;
    bool isOpen = false;
};

struct SavedGameUpdate {
    std::string description;
    // PNG bytes of the cover image; empty for none.
    std::vector<uint8_t> coverImagePng;
    // Total play time of the new version; none keeps the slot's.
    std::optional<double> playedSeconds;
};

struct LeaderboardScore {
    std::string player;
    int64_t score = 0;
};

class GamesService {
public:
    using SignInDone = std::function<void(SignInStatus)>;
    using OpenDone = std::function<void(SavedGameStatus, SavedGame)>;
    using ReadDone = std::function<void(SavedGameStatus, std::vector<uint8_t>)>;
    using CommitDone = std::function<void(SavedGameStatus, SavedGame)>;
    using ReportDone = std::function<void(bool)>;
    using ScoresDone = std::function<void(bool, std::vector<LeaderboardScore>)>;

    virtual ~GamesService() = default;
    virtual void Initialize(const GamesServiceConfig& config) = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes this the games platform the game talks to.
    virtual void Activate() = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isActive() const = 0;

    // Signs the player in; `prompt` says whether the service may show its sign-in screen.
    virtual void Authenticate(SignInPrompt prompt, SignInDone done) = 0;
    virtual bool isAuthenticated() const = 0;

    // Opens the slot `name`; a slot never written opens empty (version 0). When the slot holds two
    // versions, `policy` picks the one kept and the other is dropped. A failed open still answers
    // with a handle (not open) carrying the name.
    virtual void OpenSavedGame(std::string_view name, SavedGameSource source,
                               SavedGameConflictPolicy policy, OpenDone done) = 0;
    // The bytes of an open slot; a damaged slot answers Failed.
    virtual void ReadSavedGame(const SavedGame& game, ReadDone done) = 0;
    // Replaces the slot's bytes, description, cover and play time. Answers Failed for a handle
    // that is not open or when the write fails; the previous version then stays.
    virtual void CommitSavedGame(const SavedGame& game, SavedGameUpdate update,
                                 std::vector<uint8_t> data, CommitDone done) = 0;

    // Records `score` for the signed-in player on `board`, keeping the player's best.
    virtual void ReportScore(std::string_view board, int64_t score, ReportDone done) = 0;
    // The board's scores, best first.
    virtual void LoadScores(std::string_view board, ScoresDone done) = 0;

    // A slot or board name usable as a file name in the cloud folder: not empty, no path
    // separators, no "..", no ':' and no control characters.
    static bool IsSafeName(std::string_view name);

    // The service in use; a LocalGamesService until another is installed.
    static GamesService& Current();
    static void Install(std::unique_ptr<GamesService> service);
};

// What the local stand-in does; the command line sets it.
enum class GamesServiceMode { Ok, SignInFails, OpenFails, ReadFails };

struct LocalGamesServiceSettings {
    // Empty: a folder "lurno-cloud" beside the data folder, looked up at each request.
    std::filesystem::path cloudDir;
    GamesServiceMode mode = GamesServiceMode::Ok;
    // The signed-in player's name on leaderboards.
    std::string player = "Player";
};

class LocalGamesService : public GamesService {
public:
    LocalGamesService() = default;
    explicit LocalGamesService(LocalGamesServiceSettings settings);

    void Initialize(const GamesServiceConfig& config) override;
    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    bool isInitialized() const override { return initialized_; }
    bool isActive() const override { return active_; }

    void Authenticate(SignInPrompt prompt, SignInDone done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void OpenSavedGame(std::string_view name, SavedGameSource source,
                       SavedGameConflictPolicy policy, OpenDone done) override;
    void ReadSavedGame(const SavedGame& game, ReadDone done) override;
    void CommitSavedGame(const SavedGame& game, SavedGameUpdate update, std::vector<uint8_t> data,
                         CommitDone done) override;
    void ReportScore(std::string_view board, int64_t score, ReportDone done) override;
    void LoadScores(std::string_view board, ScoresDone done) override;

    // The folder in use for this request: the setting, else "lurno-cloud" beside the data folder.
    std::filesystem::path CloudFolder() const;
    void SetMode(GamesServiceMode mode) { settings_.mode = mode; }

    // What the game asked for when it set the service up.
    const GamesServiceConfig& config() const { return config_; }
    bool debugLogEnabled() const { return debugLog_; }
    // How many times the sign-in screen was shown.
    int promptsShown() const { return promptsShown_; }
    // The cover image of the last successful commit.
    const std::vector<uint8_t>& lastCoverImage() const { return lastCover_; }

private:
    LocalGamesServiceSettings settings_;
    GamesServiceConfig config_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<uint8_t> lastCover_;
    int promptsShown_ = 0;
    bool initialized_ = false;
    bool active_ = false;
    bool debugLog_ = false;
    bool signedIn_ = false;
};

}  // namespace lurno
