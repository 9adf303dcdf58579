// The game from the command line's point of view: sets up the data folder, the random seed and
// the scenes, then runs the boot or an automation script in a GameSession and says how it went;
// or, with a drive test asked for, measures that car (DriveTest) and prints its figures.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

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
};

}  // namespace lurno
