// The game's command line:
//   lurno [--headless] [--fullscreen] [--showcase] [--data-dir DIR] [--seed N] [--script FILE]
//         [--fps N] [--cloud-dir DIR] [--games-service ok|signin-fails|open-fails|read-fails]
//         [--adverts earned|closed|no-fill] [--review ok|fails]
//   lurno [--headless] --drive-test CAR [--preset NAME] [--ground NAME]
//   lurno [--headless] --ride-test BIKE
//   lurno --bake-navmesh DIR
// plus --help and --version. The service options choose how the local stand-ins of the online
// services answer, so that every outcome can be played and tested. A bad value is an error naming
// the option, with exit status 2. The drive test's names are checked when it starts (DriveTest),
// where the choices are known.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/services/AdvertService.h"
#include "engine/services/GamesService.h"

namespace lurno {

struct LaunchOptions {
    static constexpr int kDefaultFps = 60;
    static constexpr int kMaxFps = 1000;

    bool headless = false;
    bool fullscreen = false;         // the window starts fullscreen (F11 toggles it)
    bool showcase = false;           // open the showcase scene instead of the boot
    std::filesystem::path dataDir;   // empty: the usual user data folder
    std::optional<uint64_t> seed;    // none: seeded from the clock
    std::filesystem::path script;    // empty: no script, play (or run the boot when headless)
    int fps = kDefaultFps;           // every frame lasts 1/fps game seconds
    std::filesystem::path cloudDir;  // empty: a folder "lurno-cloud" beside the data folder
    GamesServiceMode gamesService = GamesServiceMode::Ok;
    AdvertOutcome adverts = AdvertOutcome::Earned;
    bool reviewFails = false;
    // Set: measure this car on the test ground instead of playing. Empty preset: the settings
    // record's own; empty ground: the friction table's default ground.
    std::string driveTestCar;
    std::string driveTestPreset;
    std::string driveTestGround;
    // Set: measure this motorbike on the test ground instead of playing.
    std::string rideTestBike;
    // Set: write every map's navigation mesh into this folder instead of playing (the build
    // does, into its own folder).
    std::filesystem::path bakeNavMeshDir;

    float FrameSeconds() const { return 1.0f / static_cast<float>(fps); }
};

struct CommandLineResult {
    // Set when the game should start; otherwise leave with `exitCode` (0 after --help or
    // --version, 2 after an error, which has been written to `err`).
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

class CommandLine {
public:
    static constexpr int kUsageError = 2;

    static CommandLineResult Parse(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);
};

}  // namespace lurno
