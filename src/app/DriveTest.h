// The drive test: one catalogue car on a flat test ground, measured the way a road test
// measures a real car, at the fixed physics step and as fast as the CPU allows.
//
//   drop      the car is let go 1 m above the ground; how long until it stands still
//   0-100     full throttle from rest: time to 100 km/h, every shift on the way, top speed
//   100-0     full brake from 100 km/h: the distance to a stop
//   circle    a steady 40 m circle, ever faster: the highest lateral acceleration held
//
// `lurno --headless --drive-test CAR [--preset NAME] [--ground NAME]` runs it and prints one
// JSON object. An unknown car, preset or ground is refused with the choices and status 2.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PhysicMaterial.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

struct CarData;
struct LaunchOptions;

struct DriveTestShift {
    float time = 0.0f;  // s since the throttle went down
    int gear = 0;       // the gear shifted into, counted from 1
};

// A figure the car never reached (100 km/h, a stop, rest) stays empty and prints as null.
struct DriveTestFigures {
    std::optional<float> zeroTo100;    // s
    float topSpeed = 0.0f;             // km/h
    std::optional<float> brake100To0;  // m
    float lateralG = 0.0f;             // g
    std::vector<DriveTestShift> shifts;
    std::optional<float> settledAfterDrop;  // s
};

class DriveTest {
public:
    static constexpr int kBadChoice = 2;
    static constexpr int kFailed = 1;
    static constexpr float kCircleRadius = 40.0f;  // m
    static constexpr float kDropHeight = 1.0f;     // m above the resting pose

    // Checks the names, measures and prints. Returns 0, kBadChoice (message on `err`) or
    // kFailed when the car cannot be driven (no controller on its template).
    static int Run(const LaunchOptions& options, std::ostream& out, std::ostream& err);

    // Measures `car` in a runtime and physics world of its own, under `preset`, on a ground of
    // `ground` (null: the physics world's default material). The shared settings record is
    // restored afterwards. Nothing, after a log line, when the car has no controller.
    static std::optional<DriveTestFigures> Measure(const CarData& car, BehaviourPreset preset,
                                                   const PhysicMaterialRef& ground);

    static std::string ToJson(const DriveTestFigures& figures);

    // The preset of that name ("Simulator", "Racing", ...), if there is one.
    static std::optional<BehaviourPreset> FindPreset(const std::string& name);
    // The friction table's ground of that name; the table's default ground for "".
    static std::optional<PhysicMaterialRef> FindGround(const std::string& name);
};

}  // namespace lurno
