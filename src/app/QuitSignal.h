// Ctrl-C and SIGTERM end the game cleanly: the handler only raises a flag, and the frame loop
// turns it into Runtime::RequestQuit so scenes unload and the profile closes as on any quit.
// A second signal while the game is winding down ends the process at once.
#pragma once

namespace lurno {

class QuitSignal {
public:
    // The exit status of a run ended by a signal.
    static constexpr int kExitStatus = 130;

    // Installs the handlers for SIGINT and SIGTERM.
    static void Install();
    static bool Raised();
};

}  // namespace lurno
