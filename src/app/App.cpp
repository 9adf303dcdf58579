#include "app/App.h"

#include <ostream>

#include <fmt/format.h>

#include "app/DriveTest.h"
#include "app/GameSession.h"
#include "app/QuitSignal.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/DataFolder.h"

namespace lurno {

int App::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.driveTestCar.empty()) {
        GameScenes::Register();
        return DriveTest::Run(options, out, err);
    }
    // Read the whole script first: a mistake anywhere in it stops the run before the game starts.
    ParsedScript script;
    if (!options.script.empty()) {
        script = ScriptParser::ParseFile(options.script);
        for (const ScriptError& error : script.errors) {
            err << (error.line > 0
                        ? fmt::format("{}:{}: {}\n", options.script.string(), error.line,
                                      error.message)
                        : fmt::format("{}: {}\n", options.script.string(), error.message));
        }
        if (!script.ok()) {
            return ScriptRunner::kBadScript;
        }
    }

    if (!options.headless) {
        Log::Info("Lurno: this build has no window or sound yet; running headless");
    }
    if (!options.dataDir.empty()) {
        DataFolder::SetOverride(options.dataDir);
    }
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    GameScenes::Register();

    GameSession session(std::string(GameScenes::kBootScene), options.FrameSeconds());
    // A profile that cannot be opened is logged by the session; the game plays on without it.
    static_cast<void>(session.OpenProfile());

    if (!options.script.empty()) {
        ScriptRunner runner(session, options.script.string(), out, err);
        return runner.Run(script.commands);
    }
    if (std::optional<std::string> reached = session.RunBoot(kBootLimitSeconds)) {
        Log::Info("Lurno: the boot handed over to \"{}\"", *reached);
        // One more frame, so that the scene reached runs its first Start and Update.
        session.StepFrame();
        return 0;
    }
    if (QuitSignal::Raised()) {
        return QuitSignal::kExitStatus;
    }
    return session.quitRequested() ? 0 : 1;
}

}  // namespace lurno
