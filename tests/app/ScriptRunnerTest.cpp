/*
 * Runs whole scripts against a small test scene and checks the exit code, the text on both streams
 * and the state of the game afterwards. Each script is parsed, given a new game session and
 * carried out by a ScriptRunner, which advances the game only in its waiting commands. Most
 * scripts therefore open with wait 0, which starts the scene and runs one frame, so that later
 * lines have elements to look at. Time is counted in frames of fixed length, which lets the tests
 * state durations closely without depending on the speed of the machine.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/RunnerScenes.h"
#include "app/ScriptParser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

// Runs scripts against "RunnerBoot" with a fresh data folder; the session stays up after a run
// so that a test can look at the game it left behind.
class ScriptRunnerTest : public test::SessionTest {
protected:
    // Parses the text, boots a new session and returns the runner's exit code. The clock and the
    // scene start afresh on each call, but the two streams belong to the fixture and keep what an
    // earlier call wrote.
    int Run(std::string_view text) {
        const ParsedScript script = ScriptParser::Parse(text);
        // Has to be an EXPECT, because the ASSERT macros return without a value and cannot be used
        // in a function that returns int.
        EXPECT_TRUE(script.ok()) << script.errors.front().line << ": "
                                 << script.errors.front().message;
        // Assigning directly would build the new session while the old one still lived, since the
        // old one is destroyed only by the assignment.
        session.reset();  // one runtime at a time
        session = std::make_unique<GameSession>("RunnerBoot", kFrame);
        EXPECT_TRUE(session->OpenProfile());
        ScriptRunner runner(*session, "test.lurno", out, err);
        return runner.Run(script.commands);
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScriptRunnerTest, TapThenExpectTextPasses) {
    EXPECT_EQ(Run("wait 0\n"
                  "expect-text Label idle\n"
                  "tap Go\n"
                  "expect-text Label clicked\n"),
              ScriptRunner::kPassed)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptRunnerTest, AFailedExpectationStopsTheScriptNamingItsLine) {
    EXPECT_EQ(Run("wait 0\n"
                  "\n"
                  "# the label has not been clicked\n"
                  "expect-text Label clicked\n"
                  "set-pref after int 1\n"),
              ScriptRunner::kFailed);
    // The number is 4 because the blank line and the comment count as well.
    EXPECT_EQ(err.str(), "test.lurno:4: expect-text Label: expected \"clicked\", found \"idle\"\n");
    EXPECT_EQ(PrefsStore::GetInt("after"), 0) << "ran on past the failure";
}

// One command that must fail in the boot scene, with a fragment of its report.
struct Failing {
    std::string line;
    std::string message;  // a part of what is reported
};

void PrintTo(const Failing& failing, std::ostream* out) {
    *out << failing.line;
}

class ScriptRunnerFailing : public ScriptRunnerTest,
                            public ::testing::WithParamInterface<Failing> {};

TEST_P(ScriptRunnerFailing, GivesOneAndSaysWhatWasFound) {
    EXPECT_EQ(Run("wait 0\n" + GetParam().line + "\n"), ScriptRunner::kFailed);
    EXPECT_EQ(err.str().rfind("test.lurno:2: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Different causes must give different messages: an inactive element and one faded out by its
// parent group are both not visible, a missing one does not exist, and a label is there but takes
// no pointers. Speed holds 64 followed by MPH on a second line, and only the leading number is
// compared.
INSTANTIATE_TEST_SUITE_P(
    EachExpectation, ScriptRunnerFailing,
    ::testing::Values(
        Failing{"tap Hidden", "\"Hidden\" is not visible"},
        Failing{"tap Missing", "there is no element named \"Missing\""},
        Failing{"tap Label", "\"Label\" does not take pointers"},
        Failing{"tap FadedLabel", "\"FadedLabel\" is not visible"},
        Failing{"press Hidden", "\"Hidden\" is not visible"},
        Failing{"release Go", "\"Go\" is not pressed"},
        Failing{"expect-visible Hidden", "no object of that name is visible"},
        Failing{"expect-visible Missing", "there is no object of that name"},
        Failing{"expect-hidden Label", "\"Label\" hidden; it is visible"},
        Failing{"expect-scene RunnerNext",
                "expected the scene \"RunnerNext\", found \"RunnerBoot\""},
        Failing{"expect-log no such line", "no log line contains \"no such line\""},
        Failing{"expect-text Missing hello", "there is no text element named \"Missing\""},
        Failing{"print-text Missing", "there is no text element named \"Missing\""},
        Failing{"expect-number Speed 65", "expected at least 65, found 64"},
        Failing{"expect-number Speed 10 60", "expected 10 to 60, found 64"},
        Failing{"expect-number Label 1", "\"idle\" does not start with a number"},
        Failing{"expect-number Missing 1", "there is no text element named \"Missing\""},
        Failing{"expect-pref Money 5", "expected \"5\", found \"\" (not set)"},
        Failing{"wait-scene NoSuchScene", "there is no scene named \"NoSuchScene\""}));

TEST_F(ScriptRunnerTest, ChecksPassAgainstWhatThePlayerSees) {
    EXPECT_EQ(Run("wait 0\n"
                  "expect-visible Label\n"
                  "expect-hidden Hidden\n"
                  "expect-hidden FadedLabel\n"
                  "expect-hidden Missing\n"
                  "expect-scene RunnerBoot\n"
                  "expect-log scene \"RunnerBoot\" loaded\n"
                  "expect-text Hash #1 # not a comment\n"
                  "expect-number Speed 64\n"
                  "expect-number Speed 60.5 64\n"),
              ScriptRunner::kPassed)
        << err.str();
}

// No scene is active until the first wait, hence the empty name. The scene copies the preference
// into its label once, in Start, so a value set before that wait is in time.
TEST_F(ScriptRunnerTest, CommandsBeforeTheFirstWaitRunBeforeTheGameStarts) {
    EXPECT_EQ(Run("expect-scene \"\"\n"
                  "set-pref Greeting string Hello\n"
                  "wait 0.1\n"
                  "expect-text Greeting Hello\n"),
              ScriptRunner::kPassed)
        << err.str();
}

// The counterpart of the test above: Start ran during the first wait and found nothing stored, and
// a second wait does not make it read again.
TEST_F(ScriptRunnerTest, APrefSetAfterTheFirstWaitIsTooLateForStart) {
    EXPECT_EQ(Run("wait 0.1\n"
                  "set-pref Greeting string Late\n"
                  "wait 0.1\n"
                  "expect-text Greeting Late\n"),
              ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("found \"\""), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, WaitSceneFailsPastItsLimitInGameSeconds) {
    EXPECT_EQ(Run("wait-scene RunnerNext 1\n"), ScriptRunner::kFailed);
    EXPECT_EQ(err.str(),
              "test.lurno:1: wait-scene: expected the scene \"RunnerNext\" within 1 s; the active "
              "scene is \"RunnerBoot\"\n");
    // The limit is reached after about 60 frames of 1/60 s; one frame of slack allows for rounding
    // in the sum.
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, kFrame);
}

TEST_F(ScriptRunnerTest, WaitSceneEndsAsSoonAsTheSceneOpens) {
    EXPECT_EQ(Run("wait 0\n"
                  "tap Next\n"
                  "wait-scene RunnerNext 5\n"
                  "expect-scene RunnerNext\n"
                  "expect-text NextLabel next\n"),
              ScriptRunner::kPassed)
        << err.str();
    // A tenth of a second is six frames, far below the limit of 5 s, so a wait that ran to its
    // limit would fail here.
    EXPECT_LT(Time::timeAsDouble(), 0.1);
}

TEST_F(ScriptRunnerTest, WaitVisibleWaitsForTheElementOrItsLimit) {
    EXPECT_EQ(Run("wait-visible Later 3\nexpect-text Later late\n"), ScriptRunner::kPassed)
        << err.str();
    // The scene shows the element 1 s after its start. Three frames, 0.05 s, leave room for the
    // starting frame and for the frame in which the wait notices it.
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 3 * kFrame);

    err.str("");
    // Half a second is shorter than the 1 s the element takes to appear, so the limit comes first.
    EXPECT_EQ(Run("wait-visible Later 0.5\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("within 0.5 s; it stayed hidden"), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, WaitLastsItsGameSeconds) {
    EXPECT_EQ(Run("wait 2.5\n"), ScriptRunner::kPassed);
    // 2.5 s is 150 frames. With a tolerance of half a frame, 149 or 151 frames would both fail.
    EXPECT_NEAR(Time::timeAsDouble(), 2.5, kFrame / 2);
    EXPECT_EQ(Run("wait 0\n"), ScriptRunner::kPassed);
    EXPECT_EQ(Time::frameCount(), 1) << "wait 0 runs one frame";
}

// With a time scale of 0 game time stops, so a wait counting only game seconds would never end.
// The wait has to go by unscaled time here.
TEST_F(ScriptRunnerTest, APausedGameCannotHangAWait) {
    EXPECT_EQ(Run("wait 0\n"
                  "tap Pause\n"
                  "wait 0.5\n"),
              ScriptRunner::kPassed);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // One frame for wait 0 and then 30 for the half second, 31 in all.
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 0.5 + kFrame, kFrame / 2);
    EXPECT_NEAR(Time::timeAsDouble(), kFrame, 1e-6) << "game time stood still";
}

// The pedal stays down while another element is pressed and released. With one shared pointer,
// letting go of Go would also end the press on the pedal. The last text is clicked and not up,
// because the click event follows the release and overwrites it.
TEST_F(ScriptRunnerTest, PressAndReleaseHoldElementsWithSeparatePointers) {
    EXPECT_EQ(Run("wait 0\n"
                  "press Pedal\n"
                  "expect-text Pedal down\n"
                  "press Go\n"
                  "release Go\n"
                  "expect-text Label clicked\n"
                  "wait 0.2\n"
                  "expect-text Pedal down\n"
                  "release Pedal\n"
                  "expect-text Pedal clicked\n"),
              ScriptRunner::kPassed)
        << err.str();
}

// The second wait after the key press still shows downs=1: a press counts in one frame only, while
// the key stays held. The axis takes the value given at once, without easing towards it.
TEST_F(ScriptRunnerTest, KeysAndAxesReachTheGameFromTheNextFrame) {
    EXPECT_EQ(Run("wait 0\n"
                  "key Space down\n"
                  "wait 0\n"
                  "expect-text Keys downs=1 held=1 axis=0\n"
                  "wait 0\n"
                  "expect-text Keys downs=1 held=1 axis=0\n"
                  "axis Horizontal -0.5\n"
                  "key Space up\n"
                  "wait 0\n"
                  "expect-text Keys downs=1 held=0 axis=-0.5\n"),
              ScriptRunner::kPassed)
        << err.str();
}

TEST_F(ScriptRunnerTest, PrintPrefAndPrintTextWriteTheValueAloneOnStdout) {
    EXPECT_EQ(Run("set-pref Money int 5\n"
                  "set-pref Volume float 0.25\n"
                  "set-pref Note string \"hello world\"\n"
                  "print-pref Money\n"
                  "print-pref Volume\n"
                  "print-pref Note\n"
                  "print-pref Missing\n"
                  "wait 0\n"
                  "print-text Label\n"),
              ScriptRunner::kPassed)
        << err.str();
    // The empty line comes from the missing preference, which prints as nothing but still ends its
    // line.
    EXPECT_EQ(out.str(), "5\n0.25\nhello world\n\nidle\n");
    EXPECT_EQ(err.str(), "");
}

// A preference to store, the text to compare it with, and whether they should match.
struct PrefCase {
    std::string set;  // a set-pref line, or empty
    std::string expect;
    bool holds;
};

void PrintTo(const PrefCase& pref, std::ostream* out) {
    *out << (pref.set.empty() ? "(not set)" : pref.set) << " / expect " << pref.expect;
}

class ScriptRunnerExpectPref : public ScriptRunnerTest,
                               public ::testing::WithParamInterface<PrefCase> {};

TEST_P(ScriptRunnerExpectPref, ComparesInTheStoredKind) {
    const PrefCase& pref = GetParam();
    // With nothing to store the script simply begins with a blank line. There is no wait, so
    // preferences are checked without the game having started.
    EXPECT_EQ(Run(pref.set + "\nexpect-pref K " + pref.expect + "\n"),
              pref.holds ? ScriptRunner::kPassed : ScriptRunner::kFailed)
        << err.str();
}

// Integers must match as integers, so 7.0 does not equal a stored 7. Floats have a small
// tolerance: 0.00009 off passes and 0.0002 off fails. Strings must match exactly, including case.
// A key that was never set equals the empty value of any kind, 0, 0.0 or an empty string, and
// nothing else.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ScriptRunnerExpectPref,
    ::testing::Values(PrefCase{"set-pref K int 7", "7", true},
                      PrefCase{"set-pref K int 7", "8", false},
                      PrefCase{"set-pref K int 7", "7.0", false},
                      PrefCase{"set-pref K int -2147483648", "-2147483648", true},
                      PrefCase{"set-pref K float 0.5", "0.50009", true},
                      PrefCase{"set-pref K float 0.5", "0.5002", false},
                      PrefCase{"set-pref K float 0.5", "half", false},
                      PrefCase{"set-pref K string Garage2", "Garage2", true},
                      PrefCase{"set-pref K string Garage2", "garage2", false},
                      PrefCase{"set-pref K string \"\"", "\"\"", true},
                      PrefCase{"set-pref K string 7", "7.0", false}, PrefCase{"", "0", true},
                      PrefCase{"", "0.0", true}, PrefCase{"", "\"\"", true},
                      PrefCase{"", "1", false}, PrefCase{"", "none", false}));

TEST_F(ScriptRunnerTest, QuitEndsTheScriptThere) {
    // The last line would fail if it ran, so passing proves that quit skips the rest.
    EXPECT_EQ(Run("wait 0\nquit\nexpect-scene Nowhere\n"), ScriptRunner::kPassed) << err.str();
    EXPECT_TRUE(session->quitRequested());
}

TEST_F(ScriptRunnerTest, TheGameQuittingBeforeTheEndFails) {
    EXPECT_EQ(Run("wait 0\ntap Quit\nwait 1\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("test.lurno:3: wait: the game quit before the script ended"),
              std::string::npos)
        << err.str();
}

TEST_F(ScriptRunnerTest, ScreenshotsAreSkippedWithoutAWindow) {
    // The script passes and its next line still runs, so the same script can be used with or
    // without a window.
    EXPECT_EQ(Run("wait 0\nscreenshot shot.png\nexpect-scene RunnerBoot\n"), ScriptRunner::kPassed);
    EXPECT_TRUE(Log::Contains("screenshot shot.png skipped"));
}

TEST_F(ScriptRunnerTest, ABootSceneThatIsNotRegisteredFailsAtTheFirstWait) {
    // Builds its session by hand because Run always boots RunnerBoot.
    session = std::make_unique<GameSession>("NoSuchBoot", kFrame);
    ScriptRunner runner(*session, "test.lurno", out, err);
    EXPECT_EQ(runner.Run(ScriptParser::Parse("set-pref a int 1\nwait 1\n").commands),
              ScriptRunner::kFailed);
    EXPECT_EQ(err.str(), "test.lurno:2: the game cannot start: there is no scene \"NoSuchBoot\"\n");
}

}  // namespace
}  // namespace lurno
