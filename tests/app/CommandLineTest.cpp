/*
 * Checks how CommandLine::Parse turns arguments into launch options, or into an exit code and a
 * message. The tests go through the Parse helper, which supplies the program name and captures
 * both output streams, so no process has to be started. A command line that should start the game
 * has `options` set; help, version and mistakes leave it empty and are told apart by exit code 0
 * or 2 and by the stream written to. Tests assert that `options` is set before they dereference
 * it.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lurno {
namespace {

struct Parsed {
    CommandLineResult result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    // Stands in for argv[0], the program name, so the caller's arguments begin at index 1 as in a
    // real start.
    args.insert(args.begin(), "lurno");
    // The pointers refer to the strings in args, so they are collected after the insert, which can
    // move those strings. args ends with this helper while the result lives on, so the tests also
    // rely on the result owning its text.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    CommandLineResult result =
        CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, err);
    return {result, out.str(), err.str()};
}

TEST(CommandLine, DefaultsWithoutArguments) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.result.options);
    const LaunchOptions& options = *parsed.result.options;
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.showcase);
    EXPECT_TRUE(options.dataDir.empty());
    // The seed is an optional: unset here means that none was given, which differs from a seed of
    // 0.
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.script.empty());
    EXPECT_EQ(options.fps, 60);
    EXPECT_FLOAT_EQ(options.FrameSeconds(), 1.0f / 60.0f);
}

TEST(CommandLine, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value; the list of bad values below holds
    // the next number up. The folder name contains a space to show that one argument stays one
    // value.
    const Parsed parsed =
        Parse({"--headless", "--fullscreen", "--showcase", "--data-dir", "/tmp/lurno dir", "--seed",
               "18446744073709551615", "--script", "boot.lurno", "--fps", "30"});
    ASSERT_TRUE(parsed.result.options) << parsed.err;
    const LaunchOptions& options = *parsed.result.options;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.showcase);
    EXPECT_EQ(options.dataDir, "/tmp/lurno dir");
    ASSERT_TRUE(options.seed);
    EXPECT_EQ(*options.seed, 18446744073709551615u);
    EXPECT_EQ(options.script, "boot.lurno");
    EXPECT_EQ(options.fps, 30);
    EXPECT_FLOAT_EQ(options.FrameSeconds(), 1.0f / 30.0f);
}

TEST(CommandLine, ReadsTheDriveTest) {
    const Parsed parsed = Parse({"--headless", "--drive-test", "Sahin_withDoor", "--preset",
                                 "Racing", "--ground", "Grass"});
    ASSERT_TRUE(parsed.result.options) << parsed.err;
    const LaunchOptions& options = *parsed.result.options;
    EXPECT_EQ(options.driveTestCar, "Sahin_withDoor");
    EXPECT_EQ(options.driveTestPreset, "Racing");
    EXPECT_EQ(options.driveTestGround, "Grass");

    // The preset and the ground may be left out beside --drive-test and then stay empty. The
    // reverse, either of them without --drive-test, is among the mistakes below.
    const Parsed plain = Parse({"--drive-test", "Sahin_withDoor"});
    ASSERT_TRUE(plain.result.options) << plain.err;
    EXPECT_TRUE(plain.result.options->driveTestPreset.empty());
    EXPECT_TRUE(plain.result.options->driveTestGround.empty());
}

TEST(CommandLine, SeedZeroIsASeed) {
    const Parsed parsed = Parse({"--seed", "0"});
    ASSERT_TRUE(parsed.result.options);
    // The first check is on the presence of a seed and the second on its value; testing the value
    // alone for truth would take 0 as no seed.
    ASSERT_TRUE(parsed.result.options->seed);
    EXPECT_EQ(*parsed.result.options->seed, 0u);
}

TEST(CommandLine, HelpAndVersionPrintAndLeaveWithZero) {
    const Parsed help = Parse({"--help"});
    // Exit code 0 goes with empty options here, so a caller has to look at `options`, not at the
    // code, to know whether to start the game.
    EXPECT_FALSE(help.result.options);
    EXPECT_EQ(help.result.exitCode, 0);
    // An option is checked for its mention in the help text only if it is listed here, so a new
    // one has to be added by hand.
    for (const char* option : {"--headless", "--fullscreen", "--showcase", "--data-dir", "--seed",
                               "--script", "--fps", "--cloud-dir", "--games-service", "--adverts",
                               "--review", "--drive-test", "--preset", "--ground"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }

    const Parsed version = Parse({"--version"});
    EXPECT_FALSE(version.result.options);
    EXPECT_EQ(version.result.exitCode, 0);
    // rfind with position 0 can match only at the very start, which makes this a prefix test; the
    // version number after it is left open.
    EXPECT_EQ(version.out.rfind("lurno ", 0), 0u) << version.out;
}

// The parameter is a whole argument list, so one case can hold a lone option, an option with its
// value, or a clash between two options.
class CommandLineBadValue : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineBadValue, IsAnErrorWithStatusTwo) {
    const Parsed parsed = Parse(GetParam());
    EXPECT_FALSE(parsed.result.options);
    EXPECT_EQ(parsed.result.exitCode, 2);
    EXPECT_EQ(parsed.err.rfind("lurno: ", 0), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find("--help"), std::string::npos);
    // Error text belongs on the error stream alone, so that standard output carries nothing but
    // what was asked for.
    EXPECT_TRUE(parsed.out.empty());
}

// The numbers sit just outside the limits (0 and 1001 for a range of 1 to 1000, 2^64 for the seed)
// or break the plain decimal form with a sign, a prefix, a fraction or a trailing space. An option
// with its value missing and one with an empty value are separate cases. Service values must match
// exactly, so "OK" and "earned " fail. The last entries cover options that need --drive-test, and
// --script, which cannot be combined with it.
INSTANTIATE_TEST_SUITE_P(
    EachMistake, CommandLineBadValue,
    ::testing::Values(
        std::vector<std::string>{"--fps", "0"}, std::vector<std::string>{"--fps", "1001"},
        std::vector<std::string>{"--fps", "fast"}, std::vector<std::string>{"--fps", "2.5"},
        std::vector<std::string>{"--fps"}, std::vector<std::string>{"--seed", "-1"},
        std::vector<std::string>{"--seed", "lucky"},
        std::vector<std::string>{"--seed", "18446744073709551616"},
        std::vector<std::string>{"--fps", "0x10"}, std::vector<std::string>{"--fps", "+60"},
        std::vector<std::string>{"--fps", "-60"}, std::vector<std::string>{"--fps", "60 "},
        std::vector<std::string>{"--fps", "99999999999"},
        std::vector<std::string>{"--data-dir", ""}, std::vector<std::string>{"--script"},
        std::vector<std::string>{"--script", ""}, std::vector<std::string>{"--windowed"},
        std::vector<std::string>{"extra"}, std::vector<std::string>{"--cloud-dir", ""},
        std::vector<std::string>{"--cloud-dir"}, std::vector<std::string>{"--games-service", "OK"},
        std::vector<std::string>{"--games-service", "1"},
        std::vector<std::string>{"--games-service", ""},
        std::vector<std::string>{"--adverts", "earned "},
        std::vector<std::string>{"--adverts", "nofill"},
        std::vector<std::string>{"--review", "fail"}, std::vector<std::string>{"--drive-test"},
        std::vector<std::string>{"--drive-test", ""},
        std::vector<std::string>{"--preset", "Racing"},
        std::vector<std::string>{"--ground", "Grass"},
        std::vector<std::string>{"--drive-test", "Sahin_withDoor", "--script", "a.lurno"}));

TEST(CommandLine, AFrameRateIsADecimalWholeNumberInRange) {
    // Both ends of the range are accepted, and a leading zero does not mean octal: "060" is 60,
    // not 48.
    for (const auto& [text, fps] :
         {std::pair{"1", 1}, std::pair{"1000", 1000}, std::pair{"060", 60}}) {
        const Parsed parsed = Parse({"--fps", text});
        ASSERT_TRUE(parsed.result.options) << text << ": " << parsed.err;
        EXPECT_EQ(parsed.result.options->fps, fps) << text;
    }
    // The reason depends on how far reading got: text that is no whole number is quoted back,
    // while a number that was read but lies outside the range appears without quotes.
    for (const auto& [text, why] :
         {std::pair{"60.5", "\"60.5\" is not a whole number"},
          std::pair{"0x10", "\"0x10\" is not a whole number"}, std::pair{"0", "0 is not in range"},
          std::pair{"1001", "1001 is not in range"}}) {
        const Parsed parsed = Parse({"--fps", text});
        EXPECT_NE(parsed.err.find("--fps"), std::string::npos) << parsed.err;
        EXPECT_NE(parsed.err.find("a frame rate is a whole number from 1 to 1000"),
                  std::string::npos)
            << parsed.err;
        EXPECT_NE(parsed.err.find(why), std::string::npos) << parsed.err;
    }
}

TEST(CommandLine, AnEmptyFileOrFolderNameIsRefusedAlike) {
    for (const char* option : {"--script", "--data-dir", "--cloud-dir"}) {
        const Parsed parsed = Parse({option, ""});
        // The two searches skip the word between them, so "the file name is empty" and "the folder
        // name is empty" both fit, whichever the option calls for.
        EXPECT_NE(parsed.err.find(std::string(option) + ": the f"), std::string::npos)
            << parsed.err;
        EXPECT_NE(parsed.err.find(" name is empty"), std::string::npos) << parsed.err;
    }
}

TEST(CommandLine, ServiceOptionsDefaultToEverythingWorking) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.result.options);
    EXPECT_TRUE(parsed.result.options->cloudDir.empty());
    EXPECT_EQ(parsed.result.options->gamesService, GamesServiceMode::Ok);
    EXPECT_EQ(parsed.result.options->adverts, AdvertOutcome::Earned);
    EXPECT_FALSE(parsed.result.options->reviewFails);
}

TEST(CommandLine, EachServiceOutcomeIsReachable) {
    // Each row states all three outcomes, so a row that sets one option also proves that the other
    // two keep their defaults. The last row sets all three at once, in another order.
    struct Case {
        std::vector<std::string> args;
        GamesServiceMode games;
        AdvertOutcome adverts;
        bool reviewFails;
    };
    const Case cases[] = {
        {{"--games-service", "ok"}, GamesServiceMode::Ok, AdvertOutcome::Earned, false},
        {{"--games-service", "signin-fails"},
         GamesServiceMode::SignInFails,
         AdvertOutcome::Earned,
         false},
        {{"--games-service", "open-fails"},
         GamesServiceMode::OpenFails,
         AdvertOutcome::Earned,
         false},
        {{"--games-service", "read-fails"},
         GamesServiceMode::ReadFails,
         AdvertOutcome::Earned,
         false},
        {{"--adverts", "closed"}, GamesServiceMode::Ok, AdvertOutcome::Closed, false},
        {{"--adverts", "no-fill"}, GamesServiceMode::Ok, AdvertOutcome::NoFill, false},
        {{"--adverts", "earned"}, GamesServiceMode::Ok, AdvertOutcome::Earned, false},
        {{"--review", "fails"}, GamesServiceMode::Ok, AdvertOutcome::Earned, true},
        {{"--review", "ok", "--adverts", "closed", "--games-service", "read-fails"},
         GamesServiceMode::ReadFails,
         AdvertOutcome::Closed,
         false},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        // The option and its value label a failure. Every row needs at least two arguments,
        // because at() throws when the index is out of range.
        ASSERT_TRUE(parsed.result.options) << c.args.at(0) << ": " << parsed.err;
        EXPECT_EQ(parsed.result.options->gamesService, c.games) << c.args.at(1);
        EXPECT_EQ(parsed.result.options->adverts, c.adverts) << c.args.at(1);
        EXPECT_EQ(parsed.result.options->reviewFails, c.reviewFails) << c.args.at(1);
    }
}

TEST(CommandLine, CloudFolderIsTakenAsGiven) {
    const Parsed parsed = Parse({"--cloud-dir", "/tmp/shared cloud"});
    ASSERT_TRUE(parsed.result.options) << parsed.err;
    EXPECT_EQ(parsed.result.options->cloudDir, "/tmp/shared cloud");
}

TEST(CommandLine, ABadServiceValueNamesTheChoices) {
    const Parsed parsed = Parse({"--adverts", "bogus"});
    EXPECT_EQ(parsed.result.exitCode, 2);
    EXPECT_NE(parsed.err.find("--adverts"), std::string::npos) << parsed.err;
    // The choices are matched as one string, so their order and separators are part of what is
    // tested; a new advert outcome placed among them changes this line.
    EXPECT_NE(parsed.err.find("earned, closed, no-fill"), std::string::npos) << parsed.err;
    EXPECT_NE(parsed.err.find("\"bogus\""), std::string::npos) << parsed.err;
}

}  // namespace
}  // namespace lurno
