// The ride test: one of the motorbikes on the flat test ground, measured as a road test
// measures a real bike, at the fixed physics step and as fast as the CPU allows.
//
//   0-100     full throttle from rest, the rider on: time to 100 km/h, and the top speed
//   100-0     the brake pedal from 100 km/h, as the touch panel works it: the distance to a stop
//
// `lurno --headless --ride-test BIKE` runs it and prints one JSON object. An unknown bike is
// refused with the choices and status 2.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace lurno {

struct BikeData;
struct LaunchOptions;

// A figure the bike never reached prints as null.
struct RideTestFigures {
    std::optional<float> zeroTo100;    // s
    float topSpeed = 0.0f;             // km/h
    std::optional<float> brake100To0;  // m
};

class RideTest {
public:
    static constexpr int kBadChoice = 2;

    static int Run(const LaunchOptions& options, std::ostream& out, std::ostream& err);
    // Measures the bike in a runtime and physics world of its own.
    static RideTestFigures Measure(const BikeData& bike);
    static std::string ToJson(const RideTestFigures& figures);
};

}  // namespace lurno
