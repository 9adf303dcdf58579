// Reads automation scripts. The whole script is read before any of it runs, so a typo on the
// last line is found before the game starts.
//
// One command per line; blank lines are ignored. Words are separated by spaces or tabs; a word
// in double quotes may hold spaces and `#` ("Wheel Colliders", "" for an empty word), with \"
// and \\ inside. `#` at the start of a line or of a word starts a comment. The last argument of
// expect-text and expect-log is free text instead: the rest of the line, trimmed, with `#` and
// quotes taken as written; quote the whole of it to keep outer spaces or to expect "".
//
// Errors are never skipped: an unknown command, a wrong number of arguments, a bad number (a
// wait or limit longer than a day among them), a bad pref kind or key state, or an unclosed
// quote each give an error naming its line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace lurno {

struct ScriptError {
    int line = 0;  // 0: the file itself (it could not be read)
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

class ScriptParser {
public:
    static ParsedScript Parse(std::string_view text);
    // A file that cannot be read, or is larger than 64 MB, gives one error at line 0 naming
    // the reason; reading stops there, so a file without end (/dev/zero) is refused too.
    static ParsedScript ParseFile(const std::filesystem::path& file);
};

}  // namespace lurno
