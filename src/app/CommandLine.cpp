#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <ostream>
#include <string>

namespace lurno {

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    LaunchOptions options;
    uint64_t seed = 0;
    std::string dataDir;
    std::string script;

    CLI::App app{"Lurno, an open-world driving game.", "lurno"};
    app.set_version_flag("--version", "lurno " LURNO_VERSION);
    app.add_flag("--headless", options.headless,
                 "Run without window or sound, at a fixed frame step, as fast as possible");
    auto* dataDirOption =
        app.add_option("--data-dir", dataDir, "Keep the profile and the player's files in DIR")
            ->type_name("DIR");
    // The library's own conversion takes "-1" as a huge seed and wraps past the top: refuse both.
    const CLI::Validator wholeSeed(
        [](std::string& text) {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            return ec == std::errc() && ptr == end
                       ? std::string()
                       : "a seed is a whole number from 0 to 18446744073709551615, not " + text;
        },
        "");
    auto* seedOption = app.add_option("--seed", seed, "Seed the game's random numbers (0 or more)")
                           ->type_name("N")
                           ->check(wholeSeed);
    app.add_option("--script", script, "Play the automation script FILE and exit with its result")
        ->type_name("FILE");
    app.add_option("--fps", options.fps, "Frames per game second of headless runs")
        ->type_name("N")
        ->check(CLI::Range(1, LaunchOptions::kMaxFps))
        ->capture_default_str();

    auto* driveTest =
        app.add_option("--drive-test", options.driveTestCar,
                       "Measure CAR on the flat test ground and print the figures as JSON")
            ->type_name("CAR")
            ->excludes("--script");
    app.add_option("--preset", options.driveTestPreset, "Driving preset of the drive test")
        ->type_name("NAME")
        ->needs(driveTest);
    app.add_option("--ground", options.driveTestGround, "Ground of the drive test")
        ->type_name("NAME")
        ->needs(driveTest);

    try {
        app.parse(argc, argv);
        if (driveTest->count() > 0 && options.driveTestCar.empty()) {
            throw CLI::ValidationError("--drive-test", "the car name is empty");
        }
        if (dataDirOption->count() > 0 && dataDir.empty()) {
            throw CLI::ValidationError("--data-dir", "the folder name is empty");
        }
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);  // --help or --version
            return {std::nullopt, 0};
        }
        err << "lurno: " << error.what() << "\nRun with --help for more information.\n";
        return {std::nullopt, kUsageError};
    }

    options.dataDir = dataDir;
    options.script = script;
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    return {options, 0};
}

}  // namespace lurno
