// The online games service (sign-in, saved games, leaderboards) as the game sees it. The
// service itself cannot be reached from here; LocalGamesService stands in for it.
#pragma once

#include <memory>

namespace lurno {

struct GamesServiceConfig {
    bool enableSavedGames = false;
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;
    bool requestIdToken = false;
};

class GamesService {
public:
    virtual ~GamesService() = default;
    virtual void Initialize(const GamesServiceConfig& config) = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes this the games platform the game talks to.
    virtual void Activate() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsActive() const = 0;

    // The service in use; a LocalGamesService until another is installed.
    static GamesService& Current();
    static void Install(std::unique_ptr<GamesService> service);
};

class LocalGamesService : public GamesService {
public:
    void Initialize(const GamesServiceConfig& config) override;
    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    bool IsInitialized() const override { return initialized_; }
    bool IsActive() const override { return active_; }
    // What the game asked for when it set the service up.
    const GamesServiceConfig& config() const { return config_; }
    bool debugLogEnabled() const { return debugLog_; }

private:
    GamesServiceConfig config_;
    bool initialized_ = false;
    bool active_ = false;
    bool debugLog_ = false;
};

}  // namespace lurno
