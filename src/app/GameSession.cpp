/*
 * Ties the runtime, the scenes and the profile store to one object's lifetime and steps them frame
 * by frame. Start asks for the boot scene once, StepFrame advances the runtime and reports how
 * much time to count, and RunBoot loops over StepFrame until another scene is active. The
 * destructor unwinds in a fixed order: scenes, pointer presses, then the profile.
 */
#include "app/GameSession.h"

#include <cassert>

#include "app/QuitSignal.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/PointerRouter.h"
#include "game/flow/SettingsPanel.h"

namespace lurno {

GameSession::GameSession(std::string bootScene, float frameSeconds)
    : bootScene_(std::move(bootScene)), frameSeconds_(frameSeconds) {
    assert(frameSeconds > 0.0f && "a frame must last some time");
    // Presses are class-wide: one left over from an earlier session would catch a release.
    PointerRouter::Clear();
}

GameSession::~GameSession() {
    // The scenes go first: their OnDestroy hooks may still write to the profile.
    SceneManager::Shutdown();
    PointerRouter::Clear();
    PrefsStore::Close();
}

bool GameSession::OpenProfile() {
    const auto file = DataFolder::ProfileFile();
    const bool opened = PrefsStore::Open(file);
    // The player's display and key choices hold from the first frame, saved or not.
    SettingsPanel::ApplySaved();
    if (!opened) {
        Log::Error("GameSession: the profile at {} cannot be saved ({}); playing on without saving",
                   file.string(), ToString(PrefsStore::ProfileHealth()));
        return false;
    }
    Log::Info("GameSession: profile {}", file.string());
    return true;
}

bool GameSession::Start() {
    if (!started_) {
        started_ = SceneManager::LoadScene(bootScene_);
        if (!started_) {
            Log::Error("GameSession: cannot start: the boot scene \"{}\" is not registered",
                       bootScene_);
        }
    }
    return started_;
}

float GameSession::StepFrame(float seconds) {
    // The signal flag stays raised, so the second test keeps the request and its log line to a
    // single frame.
    if (QuitSignal::Raised() && !runtime_.quitRequested()) {
        Log::Info("GameSession: quit signal received");
        runtime_.RequestQuit();
    }
    if (beforeEachFrame_) {
        beforeEachFrame_();
    }
    runtime_.Step(seconds);
    // The time scale is read after the step, so a frame that pauses the game already counts its
    // unscaled seconds.
    return Time::timeScale() > 0.0f ? Time::deltaTime() : Time::unscaledDeltaTime();
}

std::optional<std::string> GameSession::RunBoot(float limitSeconds) {
    if (!Start()) {
        return std::nullopt;
    }
    auto handedOver = [this] {
        const std::string active = SceneManager::ActiveSceneName();
        // An empty name means that no scene is active yet, as before the first frame has built the
        // boot scene; that must not pass for a handover.
        return !active.empty() && active != bootScene_;
    };
    double elapsed = 0.0;
    // The handover is tested first, so a boot that finishes in the same frame as a quit request or
    // the time limit still succeeds.
    while (!handedOver()) {
        if (quitRequested()) {
            Log::Info("GameSession: quit during the boot");
            return std::nullopt;
        }
        if (elapsed >= limitSeconds) {
            Log::Error("GameSession: the boot did not hand over within {} s (active scene \"{}\")",
                       limitSeconds, SceneManager::ActiveSceneName());
            return std::nullopt;
        }
        elapsed += StepFrame();
    }
    return SceneManager::ActiveSceneName();
}

}  // namespace lurno
