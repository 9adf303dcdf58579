#include "engine/EngineClassState.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CrashReportingService.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/GamesService.h"
#include "engine/services/PushService.h"
#include "engine/services/QualitySettings.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiScreen.h"

// Class-wide engine state that is deliberately not registered:
// - indexes of live objects, kept by the objects as they come and go: the current Runtime and
//   PhysicsWorld, the enabled canvases, event systems, joysticks, audio sources and listeners,
//   renderers and lights, terrains, the listener last heard from, and the listeners of
//   class-wide events (SceneManager::sceneLoaded). They are empty once a run has ended; one
//   still filled at a new run is a leaked object, which clearing it would hide;
// - the scene builders the game registers, and the scene manager's own state, which its
//   Shutdown clears;
// - identities that must never repeat in a process: audio source ids, temporary file names;
// - what the one who starts a run chooses: the data folder, the open profile, the random seed
//   (--seed or the clock);
// - assets made once per process from fixed recipes, which a restart would make the same:
//   the interface sprites (and the sprite names already reported missing), the catalogue
//   cars' thinned levels of detail, the default physic material, the fallback renderer and the
//   silent sound output.

namespace lurno {

void EngineClassState::Register() {
    using enum ResetOn;
    // Nothing of the engine resets on a scene load: the clock, the input, the settings and the
    // services all outlive scenes.
    ClassState::Register("Time", NewRun, [] { Time::Reset(); });
    // Shared records (the vehicle settings) are changed in place by whoever loads them.
    ClassState::Register("Resources", NewRun, [] { Resources::Clear(); });
    ClassState::Register("AudioClips", NewRun, [] { AudioClips::Clear(); });
    ClassState::Register("Input", NewRun, [] { Input::Reset(); });
    // A press still held when a run ended would catch the next run's release.
    ClassState::Register("PointerRouter", NewRun, [] { PointerRouter::Clear(); });
    ClassState::Register("UiScreen", NewRun, [] { UiScreen::Reset(); });
    // Scene builders set the look while they build, before their scene is loaded: a reset at
    // the load would undo it.
    ClassState::Register("RenderSettings", NewRun, [] { RenderSettings::Reset(); });
    ClassState::Register("QualitySettings", NewRun, [] {
        // Setting a level logs it: only when it changes.
        if (QualitySettings::level() != QualitySettings::kDefaultLevel) {
            QualitySettings::SetLevel(QualitySettings::kDefaultLevel, false);
        }
        QualitySettings::SetGraphicsTier(GraphicsTier::Tier3);
        QualitySettings::SetHardwareRendering(false);
        QualitySettings::SetResolutionScale(1.0f);
        QualitySettings::SetFullscreen(false);
    });
    ClassState::Register("AudioListener::volume", NewRun, AudioListener::volume, 1.0f);
    ClassState::Register("AudioListener::duck", NewRun, AudioListener::duck, 1.0f);
    // Not owned: the window or the sound device that installed them has gone with its run.
    ClassState::Register("AudioOutput", NewRun, [] { AudioOutput::SetCurrent(nullptr); });
    ClassState::Register("Renderer", NewRun, [] { Renderer::SetCurrent(nullptr); });
    // The local services keep what a run did with them (signed in, adverts loaded, vibrations).
    ClassState::Register("AdvertService", NewRun,
                         [] { AdvertService::Install(std::make_unique<LocalAdvertService>()); });
    ClassState::Register("AnalyticsService", NewRun, [] {
        AnalyticsService::Install(std::make_unique<LocalAnalyticsService>());
    });
    ClassState::Register("CrashReportingService", NewRun, [] {
        CrashReportingService::Install(std::make_unique<LocalCrashReportingService>());
    });
    ClassState::Register("DeviceServices", NewRun,
                         [] { DeviceServices::Install(std::make_unique<LocalDeviceServices>()); });
    ClassState::Register("GamesService", NewRun,
                         [] { GamesService::Install(std::make_unique<LocalGamesService>()); });
    ClassState::Register("PushService", NewRun,
                         [] { PushService::Install(std::make_unique<LocalPushService>()); });
    ClassState::Register("ReviewService", NewRun,
                         [] { ReviewService::Install(std::make_unique<LocalReviewService>()); });
    // Last, so that the lines the resets above write are not remembered by the new run.
    ClassState::Register("Log", NewRun, [] {
        Log::SetLevel(Log::Level::Info);
        Log::SetQuiet(false);
        Log::ClearHistory();
    });
}

}  // namespace lurno
