/*
 * Turns script text into a list of typed commands and a list of errors with their line numbers.
 * ParseFile loads the bytes and hands them to Parse, which cuts them into lines; ParseLine walks a
 * line with a LineCursor, looks its first word up in the syntax table, collects the words that row
 * allows and passes them to Interpret, which fills the command's fields. A bad line adds one error
 * and the reading goes on, so a single pass reports the bad lines of the whole script. Nothing is
 * kept between calls: the cursor's position is the only moving state, and it lives for one line.
 */
#include "app/ScriptParser.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "app/ScriptStates.h"
#include "game/car/CarForce.h"

namespace lurno {
namespace {

// Far beyond any script written by hand or by a tool. Like the cloud slot reader, a bigger file
// is refused, not read to the end (a device such as /dev/zero has no end).
constexpr size_t kMaxScriptBytes = 64u * 1024u * 1024u;

// One row of the command table. ParseLine enforces the counts, so Interpret may read words up to
// minWords without a check of its own. The counts leave out the command word and the free text:
// expect-text has 1 and 1, although its line carries a name and a text.
struct Syntax {
    ScriptOp op;
    int minWords;
    // ParseLine stops collecting at this many words. What is left on the line is then either the
    // free text or the reason for a "too many arguments" error.
    int maxWords;
    bool freeText;  // one more argument: the rest of the line
    // Shown in error messages only. FindSyntax compares ScriptCommand::Word, so a spelling changed
    // here alone would advise a word that the parser refuses.
    std::string_view usage;
};

// Rows may stand in any order, because the lookup goes by the op's word. An op without a row
// cannot be written in a script, even if the runner handles it. The array's length is deduced from
// the list, so a new row needs no count changed.
constexpr std::array kSyntax = {
    Syntax{ScriptOp::Wait, 1, 1, false, "wait SECONDS"},
    Syntax{ScriptOp::WaitScene, 1, 2, false, "wait-scene NAME [LIMIT]"},
    Syntax{ScriptOp::WaitVisible, 1, 2, false, "wait-visible NAME [LIMIT]"},
    Syntax{ScriptOp::Tap, 1, 1, false, "tap NAME"},
    Syntax{ScriptOp::Press, 1, 1, false, "press NAME"},
    Syntax{ScriptOp::Release, 1, 1, false, "release NAME"},
    Syntax{ScriptOp::Key, 2, 2, false, "key NAME down|up"},
    Syntax{ScriptOp::Axis, 2, 2, false, "axis NAME VALUE"},
    Syntax{ScriptOp::SetPref, 3, 3, false, "set-pref KEY int|float|string VALUE"},
    Syntax{ScriptOp::ExpectPref, 2, 2, false, "expect-pref KEY VALUE"},
    Syntax{ScriptOp::PrintPref, 1, 1, false, "print-pref KEY"},
    Syntax{ScriptOp::ExpectText, 1, 1, true, "expect-text NAME TEXT"},
    Syntax{ScriptOp::ExpectNumber, 2, 3, false, "expect-number NAME MIN [MAX]"},
    Syntax{ScriptOp::PrintText, 1, 1, false, "print-text NAME"},
    Syntax{ScriptOp::ExpectVisible, 1, 1, false, "expect-visible NAME"},
    Syntax{ScriptOp::ExpectHidden, 1, 1, false, "expect-hidden NAME"},
    Syntax{ScriptOp::ExpectScene, 1, 1, false, "expect-scene NAME"},
    Syntax{ScriptOp::ExpectLog, 0, 0, true, "expect-log TEXT"},
    Syntax{ScriptOp::Screenshot, 1, 1, false, "screenshot FILE"},
    Syntax{ScriptOp::WalkTo, 1, 2, false, "walk-to NAME [LIMIT]"},
    Syntax{ScriptOp::WalkToVehicle, 1, 2, false, "walk-to-vehicle car|bike [LIMIT]"},
    Syntax{ScriptOp::EnterVehicle, 0, 1, false, "enter-vehicle [LIMIT]"},
    Syntax{ScriptOp::ExitVehicle, 0, 1, false, "exit-vehicle [LIMIT]"},
    Syntax{ScriptOp::DriveRoute, 0, 1, false, "drive-route [LIMIT]"},
    Syntax{ScriptOp::ExpectState, 2, 2, false, "expect-state NAME VALUE"},
    Syntax{ScriptOp::PrintState, 1, 1, false, "print-state NAME"},
    Syntax{ScriptOp::WriteSequence, 2, 2, false, "write-sequence KEY COUNT"},
    Syntax{ScriptOp::Quit, 0, 0, false, "quit"},
    Syntax{ScriptOp::TouchCar, 2, 2, false, "touch-car U V"},
    Syntax{ScriptOp::DragToCar, 3, 3, false, "drag-to-car NAME U V"},
    Syntax{ScriptOp::Drag, 3, 3, false, "drag NAME DX DY"},
    Syntax{ScriptOp::ExpectPixel, 6, 7, false, "expect-pixel FILE X Y R G B [TOL]"},
    Syntax{ScriptOp::TypeText, 1, 1, true, "type-text NAME TEXT"},
    Syntax{ScriptOp::Force, 1, 1, false, "force DIRECTION"},
    Syntax{ScriptOp::TapScreen, 2, 2, false, "tap-screen X Y"},
};

// The result points into kSyntax, which lives as long as the program, so callers may keep it. The
// match is exact: case counts, and a shortened word is not found.
const Syntax* FindSyntax(std::string_view word) {
    for (const Syntax& syntax : kSyntax) {
        if (ScriptCommand::Word(syntax.op) == word) {
            return &syntax;
        }
    }
    return nullptr;
}

// A carriage return is not a space here; Parse cuts the one at the end of a line before the cursor
// sees it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Walks one line word by word. Failures leave a message in `error`.
class LineCursor {
public:
    // Holds a view and copies nothing, so the text behind the line has to outlive the cursor.
    explicit LineCursor(std::string_view line) : line_(line) {}

    // Nothing left but spaces.
    bool Empty() {
        // Unlike AtEnd, this counts `#` as content. Free text needs that: in `expect-log #5 done`
        // the text begins with the mark, and it must not pass for a missing argument.
        SkipSpaces();
        return pos_ == line_.size();
    }
    // Nothing left but spaces or a comment.
    bool AtEnd() {
        SkipSpaces();
        // After the spaces are skipped the cursor stands at the start of a word, so this sees a
        // `#` only there. Inside a bare word the mark is plain text: `tap a#b` gives the name a#b.
        return pos_ == line_.size() || line_[pos_] == '#';
    }

    // The next word, unquoted; call only when not AtEnd().
    std::optional<std::string> Word() {
        SkipSpaces();
        // Reads a character without a bounds test, which is why AtEnd must have answered false
        // first.
        if (line_[pos_] != '"') {
            const size_t start = pos_;
            // A bare word runs to the next space or tab, and quotes in its middle are kept: a"b"
            // stays four characters long.
            while (pos_ < line_.size() && !IsSpace(line_[pos_])) {
                ++pos_;
            }
            return std::string(line_.substr(start, pos_ - start));
        }
        std::optional<std::string> word = Quoted(line_, pos_, error);
        // Without this test, "a"b would quietly be read as two words.
        if (word && pos_ < line_.size() && !IsSpace(line_[pos_])) {
            error = "a quoted word must be followed by a space";
            return std::nullopt;
        }
        return word;
    }

    // The rest of the line as free text; unquoted when it is one quoted word.
    std::optional<std::string> Rest() {
        SkipSpaces();
        std::string_view rest = line_.substr(pos_);
        while (!rest.empty() && IsSpace(rest.back())) {
            rest.remove_suffix(1);
        }
        pos_ = line_.size();
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
            size_t at = 0;
            std::string ignored;
            // The outer quotes are dropped only if the word opened at the front closes at the very
            // end. The text "a" and "b" is 11 characters long, but its first word closes at 3, so
            // it is kept with its quotes. A text whose last quote is escaped never closes and is
            // kept as written too, which is why Quoted's message is ignored here.
            if (std::optional<std::string> word = Quoted(rest, at, ignored);
                word && at == rest.size()) {
                return word;
            }
        }
        return std::string(rest);
    }

    std::string error;

private:
    void SkipSpaces() {
        while (pos_ < line_.size() && IsSpace(line_[pos_])) {
            ++pos_;
        }
    }

    // Reads the quoted word starting at `at` and moves `at` past its closing quote.
    static std::optional<std::string> Quoted(std::string_view text, size_t& at,
                                             std::string& error) {
        std::string word;
        // Starts one past `at`, so the caller must have found the opening quote there.
        for (size_t i = at + 1; i < text.size(); ++i) {
            // A backslash is special only before a quote or another backslash. Before anything
            // else it stays in the word: "a\nb" gives four characters, not a line break.
            if (text[i] == '\\' && i + 1 < text.size() &&
                (text[i + 1] == '"' || text[i + 1] == '\\')) {
                // Stepping `i` here takes the escaped character at once, so an escaped quote
                // cannot reach the branch that closes the word.
                word += text[++i];
            } else if (text[i] == '"') {
                at = i + 1;
                return word;
            } else {
                word += text[i];
            }
        }
        // `at` is left where it was, so the cursor does not move when a quote fails.
        error = "a quote is not closed";
        return std::nullopt;
    }

    std::string_view line_;
    size_t pos_ = 0;
};

std::optional<float> ParseFloat(const std::string& word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up, so "1.5x" is refused, and so is an empty word. The isfinite
    // test is needed because from_chars accepts "inf" and "nan", which would slip through later
    // range checks or make a wait endless.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> ParseInt(const std::string& word) {
    int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "1.5" stops at the dot and "2147483648" does not fit in 32 bits; both are refused, not cut
    // short or wrapped.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Fills the command's fields from its words; returns an error message, empty when they fit.
std::string Interpret(ScriptCommand& command, const std::vector<std::string>& words) {
    // Writes `out` only when the word fits. Callers put the default in first and may return this
    // result directly as their own.
    auto seconds = [](const std::string& word, std::string_view what, float& out) -> std::string {
        std::optional<float> value = ParseFloat(word);
        if (!value || *value < 0.0f) {
            return fmt::format("{} must be a number of seconds, 0 or more, not \"{}\"", what, word);
        }
        if (*value > ScriptCommand::kMaxWaitSeconds) {
            return fmt::format("{} must be at most {} seconds (a day), not \"{}\"", what,
                               ScriptCommand::kMaxWaitSeconds, word);
        }
        out = *value;
        return {};
    };

    switch (command.op) {
        case ScriptOp::Wait:
            return seconds(words[0], "SECONDS", command.number);
        case ScriptOp::WaitScene:
        case ScriptOp::WaitVisible:
        case ScriptOp::WalkTo:
            command.name = words[0];
            // The default goes in before the optional LIMIT is read: `wait-scene Map` gives 30 and
            // `wait-scene Map 5` gives 5.
            command.number = ScriptCommand::kDefaultLimit;
            return words.size() > 1 ? seconds(words[1], "LIMIT", command.number) : std::string();
        case ScriptOp::WalkToVehicle:
            command.name = words[0];
            command.number = ScriptCommand::kDefaultLimit;
            // The runner takes every name but "bike" to mean the car, so any other word has to be
            // stopped here.
            if (command.name != "car" && command.name != "bike") {
                return fmt::format("the vehicle must be car or bike, not \"{}\"", command.name);
            }
            return words.size() > 1 ? seconds(words[1], "LIMIT", command.number) : std::string();
        case ScriptOp::EnterVehicle:
        case ScriptOp::ExitVehicle:
        case ScriptOp::DriveRoute:
            command.number = ScriptCommand::kDefaultLimit;
            // These commands have no name, so their first word is already the LIMIT.
            return words.empty() ? std::string() : seconds(words[0], "LIMIT", command.number);
        case ScriptOp::ExpectState:
        case ScriptOp::PrintState: {
            command.name = words[0];
            // expect-state brings two words and print-state one, so the count alone tells whether
            // there is a value to keep.
            if (words.size() > 1) {
                command.text = words[1];
            }
            // Looking the state up now reports a misspelt name before the game runs. The list of
            // known names is built only for the message.
            if (ScriptStates::Find(command.name) == nullptr) {
                std::string known;
                for (const ScriptState& state : ScriptStates::All()) {
                    known += known.empty() ? "" : ", ";
                    known += state.name;
                }
                return fmt::format("there is no state \"{}\" (states: {})", command.name, known);
            }
            return {};
        }
        case ScriptOp::Key:
            command.name = words[0];
            if (words[1] != "down" && words[1] != "up") {
                return fmt::format("the key state must be down or up, not \"{}\"", words[1]);
            }
            command.down = words[1] == "down";
            return {};
        case ScriptOp::Axis:
            command.name = words[0];
            if (std::optional<float> value = ParseFloat(words[1])) {
                command.number = *value;
                return {};
            }
            return fmt::format("VALUE must be a number, not \"{}\"", words[1]);
        case ScriptOp::SetPref: {
            command.name = words[0];
            const std::string& kind = words[1];
            const std::string& value = words[2];
            if (kind == "int") {
                // The kind decides which field the runner reads back: intValue for an int, number
                // for a float, text for a string.
                command.kind = PrefsStore::PrefKind::Int;
                if (std::optional<int32_t> parsed = ParseInt(value)) {
                    command.intValue = *parsed;
                    return {};
                }
                return fmt::format("\"{}\" is not a 32-bit integer", value);
            }
            if (kind == "float") {
                command.kind = PrefsStore::PrefKind::Float;
                if (std::optional<float> parsed = ParseFloat(value)) {
                    command.number = *parsed;
                    return {};
                }
                return fmt::format("\"{}\" is not a finite number", value);
            }
            if (kind == "string") {
                command.kind = PrefsStore::PrefKind::String;
                command.text = value;
                return {};
            }
            return fmt::format("the kind must be int, float or string, not \"{}\"", kind);
        }
        case ScriptOp::ExpectPref:
            command.name = words[0];
            // Kept as text because the type stored under the key is known only when the command
            // runs; the runner then reads the text to suit that type.
            command.text = words[1];
            return {};
        case ScriptOp::WriteSequence:
            command.name = words[0];
            if (std::optional<int32_t> count = ParseInt(words[1]); count && *count >= 1) {
                command.intValue = *count;
                return {};
            }
            return fmt::format("COUNT must be a whole number from 1, not \"{}\"", words[1]);
        case ScriptOp::ExpectNumber: {
            command.name = words[0];
            std::optional<float> least = ParseFloat(words[1]);
            if (!least) {
                return fmt::format("MIN must be a number, not \"{}\"", words[1]);
            }
            command.number = *least;
            if (words.size() > 2) {
                std::optional<float> most = ParseFloat(words[2]);
                // Equal bounds are allowed, so `3 3` accepts exactly 3. Without a MAX, the maximum
                // keeps its default of infinity.
                if (!most || *most < *least) {
                    return fmt::format("MAX must be a number no less than MIN, not \"{}\"",
                                       words[2]);
                }
                command.maximum = *most;
            }
            return {};
        }
        case ScriptOp::Force: {
            command.name = words[0];
            std::string known;
            // The known names are gathered during the search, so the list is complete exactly when
            // nothing matched and the message needs it.
            for (const CarForce::Push& push : CarForce::kPushes) {
                if (push.direction == command.name) {
                    return {};
                }
                known += known.empty() ? "" : ", ";
                known += push.direction;
            }
            return fmt::format("there is no force direction \"{}\" (directions: {})", command.name,
                               known);
        }
        case ScriptOp::TouchCar:
        case ScriptOp::DragToCar:
        case ScriptOp::Drag:
        case ScriptOp::ExpectPixel:
        case ScriptOp::TapScreen: {
            // The first word is a name, except for touch-car and tap-screen, which have only
            // numbers.
            const size_t first =
                command.op == ScriptOp::TouchCar || command.op == ScriptOp::TapScreen ? 0 : 1;
            if (first == 1) {
                command.name = words[0];
            }
            // Numbers are stored from index 0 whether or not a name came first: `touch-car 0.5
            // 0.25` and `drag-to-car Brush 0.5 0.25` both put 0.5 in values[0] and 0.25 in
            // values[1]. The checks below and the runner rely on that.
            for (size_t i = first; i < words.size(); ++i) {
                std::optional<float> value = ParseFloat(words[i]);
                if (!value) {
                    return fmt::format("\"{}\" is not a number", words[i]);
                }
                command.values.push_back(*value);
            }
            const bool texture =
                command.op == ScriptOp::TouchCar || command.op == ScriptOp::DragToCar;
            if (texture && (command.values[0] < 0.0f || command.values[0] > 1.0f ||
                            command.values[1] < 0.0f || command.values[1] > 1.0f)) {
                return "U and V are texture coordinates, from 0 to 1";
            }
            // Only the lower bounds can be checked here. The upper ones depend on the window's
            // size, so the runner tests them when the tap is made.
            if (command.op == ScriptOp::TapScreen &&
                (command.values[0] < 0.0f || command.values[1] < 0.0f)) {
                return "X and Y are window pixels from the top-left corner, 0 or more";
            }
            if (command.op == ScriptOp::ExpectPixel) {
                // Indexes 0 and 1 are X and Y, which have no upper bound here because the image is
                // not open yet; 2 to 4 are the colour. The runner casts these values to int, so a
                // fraction would be lost without a word.
                for (size_t i = 0; i < command.values.size(); ++i) {
                    const float value = command.values[i];
                    const bool whole = value == std::floor(value);
                    if (!whole || value < 0.0f || (i >= 2 && i < 5 && value > 255.0f)) {
                        return "X and Y are pixels and R, G, B, TOL whole numbers from 0 to 255";
                    }
                }
            }
            return {};
        }
        // Serves the commands with just a name, or with no word at all. Only words[0] is read, so
        // a new command with more arguments needs its own case, or the rest would be dropped
        // silently. Free text is already in the command by now.
        default:
            if (!words.empty()) {
                command.name = words[0];
            }
            return {};
    }
}

// Has three outcomes, and Parse tells them apart: a command; nothing with an empty `error`, for a
// blank or comment line; nothing with a message, for a bad line.
std::optional<ScriptCommand> ParseLine(std::string_view line, int number, std::string& error) {
    LineCursor cursor(line);
    if (cursor.AtEnd()) {
        return std::nullopt;
    }
    const std::optional<std::string> word = cursor.Word();
    const Syntax* syntax = word ? FindSyntax(*word) : nullptr;
    if (syntax == nullptr) {
        error = word ? fmt::format("unknown command \"{}\"", *word) : cursor.error;
        return std::nullopt;
    }

    ScriptCommand command;
    command.op = syntax->op;
    command.line = number;
    std::vector<std::string> words;
    // Stopping at maxWords leaves free text untouched for Rest, with its spacing and quotes as
    // written.
    while (static_cast<int>(words.size()) < syntax->maxWords && !cursor.AtEnd()) {
        std::optional<std::string> next = cursor.Word();
        if (!next) {
            error = cursor.error;
            return std::nullopt;
        }
        words.push_back(std::move(*next));
    }
    const bool missing =
        static_cast<int>(words.size()) < syntax->minWords || (syntax->freeText && cursor.Empty());
    // With `wait 1 2` the loop takes one word and "2" remains, so there are too many. With
    // `expect-text Title` the name is there but the text is not, so one is missing.
    if (missing || (!syntax->freeText && !cursor.AtEnd())) {
        error =
            fmt::format("{} arguments; usage: {}", missing ? "missing" : "too many", syntax->usage);
        return std::nullopt;
    }
    if (syntax->freeText) {
        // Rest returns a string in every case, so the dereference needs no test. It must follow
        // the word loop, since it takes all that is left.
        command.text = *cursor.Rest();
    }
    error = Interpret(command, words);
    if (!error.empty()) {
        error = fmt::format("{}: {}", *word, error);
        return std::nullopt;
    }
    return command;
}

}  // namespace

// Errors do not empty the command list: commands from good lines are there as well, so a caller
// must look at ok() before running them.
ParsedScript ScriptParser::Parse(std::string_view text) {
    ParsedScript script;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);  // editors on some systems save UTF-8 with a mark in front
    }
    int number = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline is still read, and a newline at the very end adds no extra
        // line. Each turn removes at least one character, so the loop ends.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Counted before the line is parsed and for blank lines too, so the numbers match those in
        // an editor.
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::string error;
        if (std::optional<ScriptCommand> command = ParseLine(line, number, error)) {
            script.commands.push_back(std::move(*command));
        } else if (!error.empty()) {
            script.errors.push_back({number, std::move(error)});
        }
    }
    return script;
}

ParsedScript ScriptParser::ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // The folder test is separate because on some systems opening a folder succeeds and only
    // reading it fails, which would look like an empty script.
    if (!in || std::filesystem::is_directory(file, ec)) {
        const std::string reason = !std::filesystem::exists(file, ec) ? "there is no such file"
                                   : std::filesystem::is_directory(file, ec) ? "it is a folder"
                                                                             : std::strerror(errno);
        ParsedScript script;
        script.errors.push_back({0, fmt::format("cannot read the script: {}", reason)});
        return script;
    }
    std::string text;
    std::array<char, 64 * 1024> block;
    // The last block is usually short: read() then reports failure, yet gcount() still holds the
    // bytes it got. A file of 100 KB gives 64 KB, then 36 KB with a failed read, then nothing.
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        text.append(block.data(), static_cast<size_t>(in.gcount()));
        // Tested after each block, so memory use goes past the limit by one block at most. A file
        // of exactly 64 MB is accepted.
        if (text.size() > kMaxScriptBytes) {
            ParsedScript script;
            script.errors.push_back(
                {0, fmt::format("cannot read the script: it is larger than {} MB",
                                kMaxScriptBytes / (1024 * 1024))});
            return script;
        }
    }
    return Parse(text);
}

}  // namespace lurno
