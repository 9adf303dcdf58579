// The game from the command line's point of view: sets up the data folder, the random seed and
// the scenes, opens the window unless headless (a machine without a display falls back to
// headless with a log line), then runs the boot, the showcase or an automation script in a
// GameSession and says how it went; or, with a drive test asked for, measures that car
// (DriveTest) and prints its figures. In a window, frames are drawn and shown after every step;
// without a script the game plays until the window is closed.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "app/GameSession.h"

namespace lurno {

class App {
public:
    // Game seconds the boot may take to hand over before a boot run counts as failed.
    static constexpr float kBootLimitSeconds = 60.0f;

    // Returns the process exit status: 0 when the boot handed over or the script passed, 1 when
    // the boot did not hand over or an expectation failed, 2 when the script cannot be read or
    // parsed, QuitSignal::kExitStatus after Ctrl-C or SIGTERM; a drive test returns
    // DriveTest::Run's status. Script output goes to `out`, script failures to `err`.
    static int Run(const LaunchOptions& options, std::ostream& out, std::ostream& err);

    // Puts in the local online services set up as the options say (cloud folder, outcomes).
    static void InstallServices(const LaunchOptions& options);

private:
    static int RunWindow(GameSession& session);
};

}  // namespace lurno
