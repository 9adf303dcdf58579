/*
 * Turns the argument list into LaunchOptions with CLI11. Flags and test names are written straight
 * into the options, while paths, the seed, the frame rate and the service modes go through local
 * variables first. Validators attached to the options run inside app.parse, then a second round
 * refuses values given as empty text; both report by exception to one catch. Only after that are
 * the locals converted and copied. The name tables serve both the check and the conversion, so a
 * new mode needs one new table entry, plus its help text.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <string>

#include <fmt/format.h>

namespace lurno {
namespace {

// Ties a spelling accepted on the command line to its typed value. The name is only a view, so it
// must point at text that outlives the table, as string literals do.
template <typename Value>
struct Named {
    std::string_view name;
    Value value;
};

constexpr std::array<Named<GamesServiceMode>, 4> kGamesModes = {{
    {"ok", GamesServiceMode::Ok},
    {"signin-fails", GamesServiceMode::SignInFails},
    {"open-fails", GamesServiceMode::OpenFails},
    {"read-fails", GamesServiceMode::ReadFails},
}};
constexpr std::array<Named<AdvertOutcome>, 3> kAdvertOutcomes = {{
    {"earned", AdvertOutcome::Earned},
    {"closed", AdvertOutcome::Closed},
    {"no-fill", AdvertOutcome::NoFill},
}};
// The value is what goes into reviewFails, so "ok" maps to false.
constexpr std::array<Named<bool>, 2> kReviewModes = {{{"ok", false}, {"fails", true}}};

// Accepts exactly one of the names, spelled as listed; the error lists them all.
template <typename Value, size_t N>
CLI::Validator OneOf(const std::array<Named<Value>, N>& names) {
    // CLI11 takes an empty result as accepted and other text as the error message. The table is
    // captured by reference and read later, during parsing, so it must outlive the validator; the
    // constexpr tables above do. With kReviewModes, "maybe" gives: expected one of ok, fails; got
    // "maybe".
    return CLI::Validator(
        [&names](std::string& text) {
            std::string listed;
            for (const auto& named : names) {
                if (named.name == text) {
                    return std::string();
                }
                listed += (listed.empty() ? "" : ", ") + std::string(named.name);
            }
            return "expected one of " + listed + "; got \"" + text + "\"";
        },
        "");
}

// `text` has passed OneOf.
template <typename Value, size_t N>
Value ValueOf(const std::array<Named<Value>, N>& names, std::string_view text) {
    // Defaults do not pass through the validator, so the default texts set in Parse must also be
    // spelled as in the tables; otherwise the first entry would be chosen silently.
    for (const auto& named : names) {
        if (named.name == text) {
            return named.value;
        }
    }
    return names.front().value;
}

}  // namespace

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    LaunchOptions options;
    // The 0 here is no sign that a seed was given; the option's count decides that after parsing.
    uint64_t seed = 0;
    std::string dataDir;
    std::string script;
    std::string cloudDir;

    CLI::App app{"Lurno, an open-world driving game.", "lurno"};
    app.set_version_flag("--version", "lurno " LURNO_VERSION);
    app.add_flag("--headless", options.headless,
                 "Run without window or sound, at a fixed frame step, as fast as possible");
    app.add_flag("--fullscreen", options.fullscreen, "Start the window fullscreen (F11 toggles)");
    app.add_flag("--showcase", options.showcase,
                 "Open the showcase scene: every interface element, finish and effect at once");
    auto* dataDirOption =
        app.add_option("--data-dir", dataDir, "Keep the profile and the player's files in DIR")
            ->type_name("DIR");
    // The library's own conversion takes "-1" as a huge seed and wraps past the top: refuse both.
    const CLI::Validator wholeSeed(
        [](std::string& text) {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // For an unsigned type from_chars takes no minus sign, so "-1" fails;
            // 18446744073709551616 fails as out of range, and "12x" fails because reading stops
            // before the end. The value read here is dropped: this lambda only accepts or refuses.
            return ec == std::errc() && ptr == end
                       ? std::string()
                       : "a seed is a whole number from 0 to 18446744073709551615, not " + text;
        },
        "");
    auto* seedOption = app.add_option("--seed", seed, "Seed the game's random numbers (0 or more)")
                           ->type_name("N")
                           ->check(wholeSeed);
    auto* scriptOption = app.add_option("--script", script,
                                        "Play the automation script FILE and exit with its result")
                             ->type_name("FILE");
    // Decimal digits only: the library's own conversion would take "0x10" as 16.
    std::string fps = std::to_string(LaunchOptions::kDefaultFps);
    // The option is bound to a string, so the text stays as typed and is converted after parsing
    // by from_chars, the same function used here.
    const CLI::Validator frameRate(
        [](std::string& text) {
            const std::string wanted =
                fmt::format("a frame rate is a whole number from 1 to {}", LaunchOptions::kMaxFps);
            // Checked before conversion because from_chars for an int would accept "-5"; this way
            // it is reported as not a whole number rather than as out of range.
            const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            if (!digits) {
                return fmt::format("{}; \"{}\" is not a whole number", wanted, text);
            }
            int value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // "0" and "1001" convert but fall outside 1 to 1000. A number too large for an int
            // sets ec and gets the same range message.
            return ec == std::errc() && ptr == end && value >= 1 && value <= LaunchOptions::kMaxFps
                       ? std::string()
                       : fmt::format("{}; {} is not in range", wanted, text);
        },
        "");
    app.add_option("--fps", fps, "Frames per second; each frame steps the game 1/N seconds")
        ->type_name("N")
        ->check(frameRate)
        ->capture_default_str();
    auto* cloudDirOption =
        app.add_option("--cloud-dir", cloudDir,
                       "Keep the saved games and leaderboards in DIR; another data folder over "
                       "the same DIR plays as another device")
            ->type_name("DIR");
    std::string gamesService = "ok";
    app.add_option("--games-service", gamesService,
                   "How the games service answers: ok, signin-fails, open-fails or read-fails")
        ->type_name("MODE")
        ->check(OneOf(kGamesModes));
    std::string adverts = "earned";
    app.add_option("--adverts", adverts,
                   "How rewarded adverts end: earned, closed (no reward) or no-fill (none loads)")
        ->type_name("OUTCOME")
        ->check(OneOf(kAdvertOutcomes));
    std::string review = "ok";
    app.add_option("--review", review, "How review requests answer: ok or fails")
        ->type_name("MODE")
        ->check(OneOf(kReviewModes));

    // The exclusion looks the script option up by name, so --script must already have been added
    // at this point. CLI11 applies an exclusion in both directions, whichever option declares it.
    auto* driveTest =
        app.add_option("--drive-test", options.driveTestCar,
                       "Measure CAR on the flat test ground and print the figures as JSON")
            ->type_name("CAR")
            ->excludes("--script");
    auto* rideTest =
        app.add_option(
               "--ride-test", options.rideTestBike,
               "Measure motorbike BIKE on the flat test ground and print the figures as JSON")
            ->type_name("BIKE")
            ->excludes("--script")
            ->excludes(driveTest);
    // Giving this without --drive-test is a parse error, and as --ride-test excludes --drive-test,
    // it cannot be combined with a ride test either.
    app.add_option("--preset", options.driveTestPreset, "Driving preset of the drive test")
        ->type_name("NAME")
        ->needs(driveTest);
    app.add_option("--ground", options.driveTestGround, "Ground of the drive test")
        ->type_name("NAME")
        ->needs(driveTest);

    std::string bakeDir;
    auto* bake = app.add_option("--bake-navmesh", bakeDir,
                                "Build every map's navigation mesh and write it into DIR")
                     ->type_name("DIR")
                     ->excludes("--script")
                     ->excludes(driveTest);

    try {
        app.parse(argc, argv);
        // Here and below, count() tells an option given with empty text from one left out.
        // App::Run reads an empty field as "not asked for", so without these checks a bad --script
        // value would start the game normally instead of failing. They throw inside the try so
        // that they are reported like the library's own errors.
        if (bake->count() > 0 && bakeDir.empty()) {
            throw CLI::ValidationError("--bake-navmesh", "the folder name is empty");
        }
        if (driveTest->count() > 0 && options.driveTestCar.empty()) {
            throw CLI::ValidationError("--drive-test", "the car name is empty");
        }
        if (rideTest->count() > 0 && options.rideTestBike.empty()) {
            throw CLI::ValidationError("--ride-test", "the bike name is empty");
        }
        if (scriptOption->count() > 0 && script.empty()) {
            throw CLI::ValidationError("--script", "the file name is empty");
        }
        if (dataDirOption->count() > 0 && dataDir.empty()) {
            throw CLI::ValidationError("--data-dir", "the folder name is empty");
        }
        if (cloudDirOption->count() > 0 && cloudDir.empty()) {
            throw CLI::ValidationError("--cloud-dir", "the folder name is empty");
        }
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports --help and --version by throwing, with the success code. Those go to
        // app.exit, which prints the text, and leave with status 0 and no options.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);  // --help or --version
            return {std::nullopt, 0};
        }
        // The library has its own exit code for each kind of error; all are replaced by
        // kUsageError so that callers see one status.
        err << "lurno: " << error.what() << "\nRun with --help for more information.\n";
        return {std::nullopt, kUsageError};
    }

    // Checked by frameRate: decimal digits, within range.
    std::from_chars(fps.data(), fps.data() + fps.size(), options.fps);
    options.dataDir = dataDir;
    options.script = script;
    options.cloudDir = cloudDir;
    options.bakeNavMeshDir = bakeDir;
    // These lookups rely on the validators having run, which is why they stand after the try
    // block.
    options.gamesService = ValueOf(kGamesModes, gamesService);
    options.adverts = ValueOf(kAdvertOutcomes, adverts);
    options.reviewFails = ValueOf(kReviewModes, review);
    // Left unset unless given, so that a plain run is not seeded with 0 each time, while an
    // explicit --seed 0 still counts.
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    return {options, 0};
}

}  // namespace lurno
