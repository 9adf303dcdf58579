// The automation script parser: any text gives commands or errors naming a line of it, and
// every wait it accepts ends.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::ScriptCommand;
    const std::string_view text = lurno::fuzz::AsText(data, size);
    const lurno::ParsedScript script = lurno::ScriptParser::Parse(text);
    // An empty text has one line, and a final newline opens another: "a\nb\n" has three. An error
    // may name that last empty line.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const lurno::ScriptError& error : script.errors) {
        FUZZ_CHECK(error.line >= 1 && error.line <= lines, "an error outside the script");
        FUZZ_CHECK(!error.message.empty(), "an error without a message");
    }
    int previous = 0;
    for (const ScriptCommand& command : script.commands) {
        // The rise is strict and starts from 0, so a line gives at most one command, lines count
        // from 1, and commands keep the order of the text.
        FUZZ_CHECK(command.line > previous && command.line <= lines,
                   "a command out of order or outside the script");
        previous = command.line;
        if (command.op == lurno::ScriptOp::Wait || command.op == lurno::ScriptOp::WaitScene ||
            command.op == lurno::ScriptOp::WaitVisible || command.op == lurno::ScriptOp::WalkTo) {
            // Finiteness is asked for first, because a wait measured against NaN or infinity might
            // never be reached. Zero is allowed and the maximum itself still passes.
            FUZZ_CHECK(std::isfinite(command.number) && command.number >= 0.0f &&
                           command.number <= ScriptCommand::kMaxWaitSeconds,
                       "a wait that may never end");
        }
    }
    return 0;
}
