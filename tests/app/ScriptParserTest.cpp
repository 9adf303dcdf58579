/*
 * Pins down the script language that drives the game in tests: which lines are accepted, which
 * fields of a command each one fills, and what is reported for a mistake. Two tables carry most of
 * the cases, one of good lines and one of bad lines, each run by a parameterised test that parses
 * a single case and compares the outcome. The plain tests cover what one line cannot show, such as
 * line counting, several errors in one script, and reading from disk. Nothing here runs a command,
 * so no game or profile is needed.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

using Kind = PrefsStore::PrefKind;

// One script line and the command it should become. The defaults stand for fields the command
// leaves alone, and as the test compares all of them, a parser that filled a field it should not
// touch would fail too. Table entries are positional, so a new field belongs at the end or every
// entry shifts.
struct GoodLine {
    std::string line;
    ScriptOp op;
    std::string name;
    std::string text = "";
    float number = 0.0f;
    int32_t intValue = 0;
    Kind kind = Kind::None;
    bool down = false;
};

// GoogleTest finds this overload by the type of its argument and uses it to show the parameter.
// Without it a failing case would be listed as raw bytes instead of its script line.
void PrintTo(const GoodLine& good, std::ostream* out) {
    *out << good.line;
}

// Needs a suite name of its own, because GoogleTest allows one fixture class per suite and the
// plain tests below already use ScriptParser.
class ScriptParserGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptParserGoodLine, ReadsItsArguments) {
    const GoodLine& expected = GetParam();
    const ParsedScript script = ScriptParser::Parse(expected.line);
    // The text after << is evaluated only when the check fails, so front() is not called on the
    // empty error list of a good parse.
    ASSERT_TRUE(script.ok()) << script.errors.front().message;
    ASSERT_EQ(script.commands.size(), 1u);
    const ScriptCommand& command = script.commands.front();
    EXPECT_EQ(command.op, expected.op);
    // Lines are numbered from 1; the parser uses 0 for errors about the file as a whole.
    EXPECT_EQ(command.line, 1);
    EXPECT_EQ(command.name, expected.name);
    EXPECT_EQ(command.text, expected.text);
    EXPECT_FLOAT_EQ(command.number, expected.number);
    EXPECT_EQ(command.intValue, expected.intValue);
    EXPECT_EQ(command.kind, expected.kind);
    EXPECT_EQ(command.down, expected.down);
}

// The limit expected when a command that takes an optional LIMIT is written without one.
const float kLimit = ScriptCommand::kDefaultLimit;

// Several neighbouring cases mark out a rule together. A # starts a comment only at the beginning
// of a word, so Button#2 keeps its own. The text of expect-text and expect-log runs to the end of
// the line: a # there is text and trailing blanks are dropped. Quotes around the whole text are
// removed and protect blanks inside, but "a" and "b" keeps its quotes because they do not enclose
// it as one. An expect-pref value stays text, since the stored kind is known only when the script
// runs.
INSTANTIATE_TEST_SUITE_P(
    EachCommand, ScriptParserGoodLine,
    ::testing::Values(
        GoodLine{"wait 2.5", ScriptOp::Wait, "", "", 2.5f}, GoodLine{"wait 0", ScriptOp::Wait, ""},
        GoodLine{"wait 86400", ScriptOp::Wait, "", "", ScriptCommand::kMaxWaitSeconds},
        GoodLine{"wait-scene Garage2", ScriptOp::WaitScene, "Garage2", "", kLimit},
        GoodLine{"wait-scene Garage2 12.5", ScriptOp::WaitScene, "Garage2", "", 12.5f},
        GoodLine{"wait-visible LoadingScreen 3", ScriptOp::WaitVisible, "LoadingScreen", "", 3},
        GoodLine{"wait-visible LoadingScreen", ScriptOp::WaitVisible, "LoadingScreen", "", kLimit},
        GoodLine{"tap Garage", ScriptOp::Tap, "Garage"},
        GoodLine{"expect-number Speed 60", ScriptOp::ExpectNumber, "Speed", "", 60.0f},
        GoodLine{"tap \"Wheel Colliders\"", ScriptOp::Tap, "Wheel Colliders"},
        GoodLine{"tap \"say \\\"hi\\\" \\\\ bye\"", ScriptOp::Tap, "say \"hi\" \\ bye"},
        GoodLine{"tap Button#2", ScriptOp::Tap, "Button#2"},
        GoodLine{"tap Garage   # the garage button", ScriptOp::Tap, "Garage"},
        GoodLine{"\ttap\tGarage\t", ScriptOp::Tap, "Garage"},
        GoodLine{"press Gas", ScriptOp::Press, "Gas"},
        GoodLine{"release Gas", ScriptOp::Release, "Gas"},
        GoodLine{"key Space down", ScriptOp::Key, "Space", "", 0, 0, Kind::None, true},
        GoodLine{"key \"Left Shift\" up # done", ScriptOp::Key, "Left Shift"},
        GoodLine{"axis Horizontal -0.75", ScriptOp::Axis, "Horizontal", "", -0.75f},
        GoodLine{"axis \"Mouse X\" 3", ScriptOp::Axis, "Mouse X", "", 3.0f},
        GoodLine{"set-pref Money int -5", ScriptOp::SetPref, "Money", "", 0, -5, Kind::Int},
        GoodLine{"set-pref Money int 2147483647", ScriptOp::SetPref, "Money", "", 0, 2147483647,
                 Kind::Int},
        GoodLine{"set-pref Volume float 0.5", ScriptOp::SetPref, "Volume", "", 0.5f, 0,
                 Kind::Float},
        GoodLine{"set-pref SelectedGarageName string Garage2", ScriptOp::SetPref,
                 "SelectedGarageName", "Garage2", 0, 0, Kind::String},
        GoodLine{"set-pref Note string \"two # words\"", ScriptOp::SetPref, "Note", "two # words",
                 0, 0, Kind::String},
        GoodLine{"expect-pref Money 100", ScriptOp::ExpectPref, "Money", "100"},
        GoodLine{"expect-pref Note \"\"", ScriptOp::ExpectPref, "Note", ""},
        GoodLine{"print-pref Money", ScriptOp::PrintPref, "Money"},
        GoodLine{"expect-text percentLoaded 100%", ScriptOp::ExpectText, "percentLoaded", "100%"},
        GoodLine{"expect-text TextNote Money is not enough.  ", ScriptOp::ExpectText, "TextNote",
                 "Money is not enough."},
        GoodLine{"expect-text Rank #1 of 3 # all text", ScriptOp::ExpectText, "Rank",
                 "#1 of 3 # all text"},
        GoodLine{"expect-text Title \"  padded  \"", ScriptOp::ExpectText, "Title", "  padded  "},
        GoodLine{"expect-text Title \"\"", ScriptOp::ExpectText, "Title", ""},
        GoodLine{"expect-text Title \"a\" and \"b\"", ScriptOp::ExpectText, "Title",
                 "\"a\" and \"b\""},
        GoodLine{"expect-log Took screenshot to: #1", ScriptOp::ExpectLog, "",
                 "Took screenshot to: #1"},
        GoodLine{"print-text LoadingPercent", ScriptOp::PrintText, "LoadingPercent"},
        GoodLine{"expect-visible LoadingScreen", ScriptOp::ExpectVisible, "LoadingScreen"},
        GoodLine{"expect-hidden LoadingScreen", ScriptOp::ExpectHidden, "LoadingScreen"},
        GoodLine{"expect-scene City", ScriptOp::ExpectScene, "City"},
        GoodLine{"expect-scene \"\"", ScriptOp::ExpectScene, ""},
        GoodLine{"screenshot shots/garage.png", ScriptOp::Screenshot, "shots/garage.png"},
        GoodLine{"walk-to Cover", ScriptOp::WalkTo, "Cover", "", kLimit},
        GoodLine{"walk-to \"Car Cover\" 12", ScriptOp::WalkTo, "Car Cover", "", 12.0f},
        GoodLine{"walk-to-vehicle car", ScriptOp::WalkToVehicle, "car", "", kLimit},
        GoodLine{"walk-to-vehicle bike 12", ScriptOp::WalkToVehicle, "bike", "", 12.0f},
        GoodLine{"enter-vehicle", ScriptOp::EnterVehicle, "", "", kLimit},
        GoodLine{"exit-vehicle 8", ScriptOp::ExitVehicle, "", "", 8.0f},
        GoodLine{"expect-state in-vehicle true", ScriptOp::ExpectState, "in-vehicle", "true"},
        GoodLine{"print-state vehicle", ScriptOp::PrintState, "vehicle"},
        GoodLine{"write-sequence Trial 5000", ScriptOp::WriteSequence, "Trial", "", 0, 5000},
        GoodLine{"quit", ScriptOp::Quit, ""}));

// A line the parser must refuse. Only a part of the message is given, so the wording around it may
// change without touching the table.
struct BadLine {
    std::string line;
    std::string message;  // a part of the error
};

void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << bad.line;
}

class ScriptParserBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserBadLine, IsAnErrorNamingItsLine) {
    const BadLine& bad = GetParam();
    // The bad line comes third, after a good command and a comment, so the check on its number
    // fails if comments are not counted or if numbering restarts.
    const ParsedScript script = ScriptParser::Parse("wait 1\n# fine so far\n" + bad.line + "\n");
    // Exactly one error: the good lines around it add none, and one mistake is not reported twice.
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors.front().line, 3);
    EXPECT_NE(script.errors.front().message.find(bad.message), std::string::npos)
        << script.errors.front().message;
}

// Limits are tested from both sides, together with the good lines: 86400 seconds passes and
// 86400.01 does not, 2147483647 is an int and 2147483648 is not. Floats near 86400 lie 1/128
// apart, so 86400.01 stays above the limit even when read as a float. The words nan and inf are
// refused although the standard number readers accept them, and 1s is refused because the whole
// word must be a number. Command names are case-sensitive, hence Wait.
INSTANTIATE_TEST_SUITE_P(
    EachMistake, ScriptParserBadLine,
    ::testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""},
        BadLine{"Wait 1", "unknown command \"Wait\""},
        BadLine{"wait", "missing arguments; usage: wait SECONDS"},
        BadLine{"wait 1 2", "too many arguments"}, BadLine{"wait -1", "0 or more, not \"-1\""},
        BadLine{"wait abc", "not \"abc\""}, BadLine{"wait 1s", "not \"1s\""},
        BadLine{"wait nan", "not \"nan\""}, BadLine{"wait inf", "not \"inf\""},
        BadLine{"wait 3e38", "at most 86400 seconds (a day), not \"3e38\""},
        BadLine{"wait 86400.01", "at most 86400 seconds"},
        BadLine{"wait-scene City 1e30", "LIMIT must be at most 86400 seconds"},
        BadLine{"walk-to Cover 100000", "LIMIT must be at most 86400 seconds"},
        BadLine{"wait-scene", "usage: wait-scene NAME [LIMIT]"},
        BadLine{"wait-scene City soon", "LIMIT must be a number"},
        BadLine{"wait-scene City 1 2", "too many arguments"},
        BadLine{"wait-visible Panel -3", "LIMIT must be a number"},
        BadLine{"walk-to", "usage: walk-to NAME [LIMIT]"},
        BadLine{"walk-to-vehicle", "usage: walk-to-vehicle car|bike [LIMIT]"},
        BadLine{"walk-to-vehicle boat", "car or bike, not \"boat\""},
        BadLine{"walk-to-vehicle car soon", "LIMIT must be a number"},
        BadLine{"enter-vehicle 1 2", "too many arguments"},
        BadLine{"exit-vehicle -1", "LIMIT must be a number"},
        BadLine{"expect-state in-vehicle", "usage: expect-state NAME VALUE"},
        BadLine{"expect-state seated true", "no state \"seated\" (states: in-vehicle, vehicle"},
        BadLine{"print-state", "usage: print-state NAME"},
        BadLine{"walk-to Cover soon", "LIMIT must be a number"},
        BadLine{"walk-to Cover 5 6", "too many arguments"}, BadLine{"tap", "usage: tap NAME"},
        BadLine{"tap Garage City", "too many arguments"},
        BadLine{"tap # no name", "missing arguments"}, BadLine{"release", "usage: release NAME"},
        BadLine{"key Space", "usage: key NAME down|up"},
        BadLine{"key Space sideways", "down or up, not \"sideways\""},
        BadLine{"axis Horizontal", "usage: axis NAME VALUE"},
        BadLine{"axis Horizontal fast", "VALUE must be a number"},
        BadLine{"set-pref Money int", "usage: set-pref KEY"},
        BadLine{"set-pref Money long 1", "int, float or string, not \"long\""},
        BadLine{"set-pref Money int 1.5", "\"1.5\" is not a 32-bit integer"},
        BadLine{"set-pref Money int 2147483648", "is not a 32-bit integer"},
        BadLine{"set-pref Volume float loud", "\"loud\" is not a finite number"},
        BadLine{"set-pref Note string two words", "too many arguments"},
        BadLine{"expect-pref Money", "usage: expect-pref KEY VALUE"},
        BadLine{"print-pref", "usage: print-pref KEY"},
        BadLine{"expect-text Title", "usage: expect-text NAME TEXT"},
        BadLine{"expect-text Title    ", "usage: expect-text NAME TEXT"},
        BadLine{"expect-number Speed", "usage: expect-number NAME MIN [MAX]"},
        BadLine{"expect-number Speed fast", "MIN must be a number"},
        BadLine{"expect-number Speed 60 50", "MAX must be a number no less than MIN"},
        BadLine{"expect-log", "usage: expect-log TEXT"},
        BadLine{"expect-scene", "usage: expect-scene NAME"},
        BadLine{"screenshot", "usage: screenshot FILE"}, BadLine{"quit now", "too many arguments"},
        BadLine{"tap \"Wheel Colliders", "a quote is not closed"},
        BadLine{"tap \"Wheel\"Colliders", "followed by a space"},
        BadLine{"write-sequence Trial", "usage: write-sequence KEY COUNT"},
        BadLine{"write-sequence Trial 0", "a whole number from 1, not \"0\""},
        BadLine{"write-sequence Trial many", "a whole number from 1, not \"many\""}));

TEST(ScriptParser, CountsEveryLineAndSkipsBlanksAndComments) {
    const ParsedScript script =
        ScriptParser::Parse("\n# prepare\nset-pref a int 1\r\n   \n\t# indented\nwait 1\nquit");
    ASSERT_TRUE(script.ok());
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 6);
    EXPECT_EQ(script.commands[2].line, 7);
    EXPECT_EQ(script.commands[2].op, ScriptOp::Quit);
}

TEST(ScriptParser, ReportsEveryBadLine) {
    // The good line between the two bad ones shows that parsing goes on after an error and that
    // the second error keeps its true number, 3.
    const ParsedScript script = ScriptParser::Parse("wait x\ntap Garage\nfly away\n");
    ASSERT_EQ(script.errors.size(), 2u);
    EXPECT_EQ(script.errors[0].line, 1);
    EXPECT_EQ(script.errors[1].line, 3);
}

TEST(ScriptParser, IgnoresAByteOrderMark) {
    // These three bytes are the UTF-8 byte order mark, which some editors put at the start of a
    // file. Left in place they would join the first word and make wait an unknown command. The
    // last escape ends at w because that is not a hexadecimal digit; a command starting with a to
    // f would need the literal split in two.
    const ParsedScript script = ScriptParser::Parse("\xEF\xBB\xBFwait 1\n");
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.commands.front().op, ScriptOp::Wait);
}

TEST(ScriptParser, AFileLargerThanAnyScriptIsRefusedWithoutReadingItToTheEnd) {
    test::TempFolder folder;
    const auto big = folder.Path() / "big.lurno";
    test::WriteFile(big, "wait 1\n");
    // Grows the file to one byte past 64 MB, the smallest size that must be refused. The added
    // bytes read as zeros, so nothing that large has to be written by the test.
    std::filesystem::resize_file(big, 64u * 1024u * 1024u + 1u);
    // /dev/zero never ends: reading it whole would take every byte of memory.
    for (const std::filesystem::path& file : {big, std::filesystem::path("/dev/zero")}) {
        const ParsedScript script = ScriptParser::ParseFile(file);
        ASSERT_EQ(script.errors.size(), 1u) << file;
        EXPECT_EQ(script.errors.front().line, 0);
        EXPECT_EQ(script.errors.front().message, "cannot read the script: it is larger than 64 MB");
        // The large file begins with a valid wait 1, so an empty list shows that no part of a
        // refused script is handed on.
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(ScriptParser, ReadsFilesAndNamesWhyOneCannotBeRead) {
    test::TempFolder folder;
    const auto file = folder.Path() / "boot.lurno";
    test::WriteFile(file, "wait-scene Characters 10\nexpect-scene Characters\n");
    const ParsedScript script = ScriptParser::ParseFile(file);
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.commands.size(), 2u);

    // The literals become plain const char pointers inside the pairs, which gives both pairs one
    // type, as a braced list in a for loop requires. A folder exists and so cannot be reported
    // like a missing file; it needs a reason of its own.
    for (const auto& [path, reason] : {std::pair{folder.Path() / "missing.lurno", "no such file"},
                                       std::pair{folder.Path(), "it is a folder"}}) {
        const ParsedScript unreadable = ScriptParser::ParseFile(path);
        ASSERT_EQ(unreadable.errors.size(), 1u) << path;
        EXPECT_EQ(unreadable.errors.front().line, 0);
        EXPECT_NE(unreadable.errors.front().message.find(reason), std::string::npos)
            << unreadable.errors.front().message;
    }
}

}  // namespace
}  // namespace lurno

namespace lurno {
namespace {

// Covers the commands whose numbers go into the values list instead of the single number field, in
// the order they are written.
TEST(ScriptParser, ReadsThePaintersTouchesDragsAndPixelChecks) {
    struct Case {
        std::string line;
        ScriptOp op;
        std::string name;
        std::vector<float> values;
    };
    // The last two cases differ only in the optional tolerance: without it the list has five
    // entries, with it six, so no default is filled in. Drag offsets may be negative or large,
    // unlike the car positions.
    const Case cases[] = {
        {"touch-car 0.25 0.75", ScriptOp::TouchCar, "", {0.25f, 0.75f}},
        {"drag-to-car MoveHandle 0 1", ScriptOp::DragToCar, "MoveHandle", {0.0f, 1.0f}},
        {"drag SizeRotHandle -30 40.5", ScriptOp::Drag, "SizeRotHandle", {-30.0f, 40.5f}},
        {"expect-pixel a.png 3 4 255 0 7", ScriptOp::ExpectPixel, "a.png", {3, 4, 255, 0, 7}},
        {"expect-pixel a.png 3 4 255 0 7 2", ScriptOp::ExpectPixel, "a.png", {3, 4, 255, 0, 7, 2}},
    };
    for (const Case& c : cases) {
        const ParsedScript script = ScriptParser::Parse(c.line);
        ASSERT_TRUE(script.errors.empty()) << c.line << ": " << script.errors.front().message;
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        EXPECT_EQ(script.commands.front().op, c.op) << c.line;
        EXPECT_EQ(script.commands.front().name, c.name) << c.line;
        // Compares floats exactly, which works because every value in the table, such as 0.25 or
        // 40.5, has an exact binary form. A value like 0.1 would need the same float literal on
        // the expected side.
        EXPECT_EQ(script.commands.front().values, c.values) << c.line;
    }
    // Car positions are fractions, so 1.5 and -0.1 are both out of range. Pixel positions must be
    // whole and colours must fit 0 to 255, which is why 1.5 and 256 fail with the same message.
    const std::pair<std::string, std::string> bad[] = {
        {"touch-car 1.5 0.5", "from 0 to 1"},
        {"touch-car 0.5", "usage: touch-car U V"},
        {"drag-to-car MoveHandle -0.1 0.5", "from 0 to 1"},
        {"drag Handle left 3", "\"left\" is not a number"},
        {"expect-pixel a.png 1.5 2 0 0 0", "whole numbers"},
        {"expect-pixel a.png 1 2 256 0 0", "whole numbers"},
        {"expect-pixel a.png 1 2 0 0", "usage: expect-pixel FILE X Y R G B [TOL]"},
    };
    for (const auto& [line, message] : bad) {
        const ParsedScript script = ScriptParser::Parse(line);
        ASSERT_EQ(script.errors.size(), 1u) << line;
        EXPECT_NE(script.errors.front().message.find(message), std::string::npos)
            << line << ": " << script.errors.front().message;
    }
}

}  // namespace
}  // namespace lurno
