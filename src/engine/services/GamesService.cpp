#include "engine/services/GamesService.h"

#include "engine/core/Log.h"

namespace lurno {
namespace {

std::unique_ptr<GamesService>& Installed() {
    static std::unique_ptr<GamesService> service = std::make_unique<LocalGamesService>();
    return service;
}

}  // namespace

GamesService& GamesService::Current() {
    return *Installed();
}

void GamesService::Install(std::unique_ptr<GamesService> service) {
    Installed() = service ? std::move(service) : std::make_unique<LocalGamesService>();
}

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

}  // namespace lurno
