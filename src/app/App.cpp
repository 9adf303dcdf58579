/*
 * Picks one way to run from the launch options and turns its outcome into an exit status. A mesh
 * bake, a drive test and a ride test each return early, before the data folder, seed or services
 * are touched. Otherwise the order is fixed: parse the script, set process-wide state, register
 * scenes, build the session, try for a window. That one session is then driven by a script, the
 * window loop, the headless showcase or the headless boot, in that order of preference.
 */
#include "app/App.h"

#include <ostream>

#include <fmt/format.h>

#include "app/DriveTest.h"
#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/NavMeshBake.h"
#include "app/QuitSignal.h"
#include "app/RideTest.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/GameScenes.h"
#include "content/Showcase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/services/AdvertService.h"
#include "engine/services/GamesService.h"
#include "engine/services/ReviewService.h"
#include "engine/store/DataFolder.h"

namespace lurno {

// Steps the session until it asks to quit, with the pacer built from the session's own frame
// length. A raised quit signal decides the status only after the loop, so the frame in progress is
// finished first.
int App::RunWindow(GameSession& session) {
    if (!session.Start()) {
        return 1;
    }
    FramePacer pacer(session.frameSeconds());
    while (!session.quitRequested()) {
        session.StepFrame(pacer.BeginFrame());
    }
    return QuitSignal::Raised() ? QuitSignal::kExitStatus : 0;
}

// Each service is handed over as a unique_ptr, so the installed slot owns it. Run calls this
// before it builds the session.
void App::InstallServices(const LaunchOptions& options) {
    LocalGamesServiceSettings games;
    games.cloudDir = options.cloudDir;
    games.mode = options.gamesService;
    GamesService::Install(std::make_unique<LocalGamesService>(std::move(games)));
    AdvertService::Install(std::make_unique<LocalAdvertService>(options.adverts));
    ReviewService::Install(std::make_unique<LocalReviewService>(options.reviewFails));
}

int App::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    // Being tested first, a bake wins if a ride test is also set.
    if (!options.bakeNavMeshDir.empty()) {
        return NavMeshBake::Run(options.bakeNavMeshDir, out, err);
    }
    if (!options.driveTestCar.empty()) {
        GameScenes::Register();
        return DriveTest::Run(options, out, err);
    }
    if (!options.rideTestBike.empty()) {
        GameScenes::Register();
        return RideTest::Run(options, out, err);
    }
    // Read the whole script first: a mistake anywhere in it stops the run before the game starts.
    ParsedScript script;
    if (!options.script.empty()) {
        script = ScriptParser::ParseFile(options.script);
        for (const ScriptError& error : script.errors) {
            // A positive line number is put after the file name, as in "a.txt:12: message"; an
            // error with no line gives "a.txt: message".
            err << (error.line > 0
                        ? fmt::format("{}:{}: {}\n", options.script.string(), error.line,
                                      error.message)
                        : fmt::format("{}: {}\n", options.script.string(), error.message));
        }
        if (!script.ok()) {
            return ScriptRunner::kBadScript;
        }
    }

    // Must come before OpenProfile below, since the profile is kept in this folder.
    if (!options.dataDir.empty()) {
        DataFolder::SetOverride(options.dataDir);
    }
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    InstallServices(options);
    GameScenes::Register();
    Showcase::Register();

    const std::string_view firstScene =
        options.showcase ? Showcase::kSceneName : GameScenes::kBootScene;
    GameSession session(std::string(firstScene), options.FrameSeconds());
    // A profile that cannot be opened is logged by the session; the game plays on without it.
    static_cast<void>(session.OpenProfile());

    std::unique_ptr<Platform> platform;
    if (!options.headless) {
        WindowSettings window;
        window.fullscreen = options.fullscreen;
        platform = Platform::Open(Runtime::Current(), window);
        if (platform) {
            // The callback refers to the local pointer, so this session may be stepped only while
            // this function is running.
            session.SetBeforeEachFrame([&platform] { platform->PollEvents(); });
        } else {
            Log::Warning("Lurno: no window can be opened; running headless");
        }
    }

    if (!options.script.empty()) {
        ScriptRunner runner(session, options.script.string(), out, err);
        return runner.Run(script.commands);
    }
    if (platform) {
        return RunWindow(session);
    }
    if (options.showcase) {
        session.Start();
        session.StepFrame();
        session.StepFrame();
        Log::Info("Lurno: the showcase was built; headless runs draw nothing");
        return 0;
    }
    if (std::optional<std::string> reached = session.RunBoot(kBootLimitSeconds)) {
        Log::Info("Lurno: the boot handed over to \"{}\"", *reached);
        // One more frame, so that the scene reached runs its first Start and Update.
        session.StepFrame();
        return 0;
    }
    // Reached when the boot named no scene: a signal has its own status, a quit asked for in the
    // session counts as success, and running out of time gives 1.
    if (QuitSignal::Raised()) {
        return QuitSignal::kExitStatus;
    }
    return session.quitRequested() ? 0 : 1;
}

}  // namespace lurno
