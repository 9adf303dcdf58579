// The numbers that make one catalogue car: its size, its wheels and suspension, and the
// controller values that make it accelerate, shift and stop like the car it is named after.
//
// The controller values are not the real car's engine figures: the controller multiplies
// `engineTorque` by its own gear curves at every driven wheel, so they are tuned until the
// drive test reads the real car's 0-100 km/h time and top speed.
#pragma once

#include <string_view>

#include "game/car/CarController.h"

namespace lurno {

// Shapes the placeholder body: where the cabin sits on the body and how it narrows.
enum class BodyStyle { Supercar, Saloon, Coupe, Hatchback, OffRoader };

struct CarData {
    std::string_view name;  // the scene-object name, also the car's profile key
    BodyStyle style;

    float mass;    // kg
    float length;  // body, m
    float width;
    float height;  // from the lowest point of the body to the roof
    float groundClearance;

    float wheelBase;  // m between the axles, centred on the body
    float track;      // m between the left and right wheel centres
    float wheelRadius;
    float wheelWidth;

    // Suspension of every wheel.
    float suspensionDistance;  // m of travel
    float spring;              // N/m
    float damper;              // N s/m
    // Centre of mass above the wheel centres, m; and forward of the body's middle.
    float comHeight;
    float comForward;

    DriveLayout drive;
    int totalGears;
    float engineTorque;  // controller torque, N m per driven wheel before the gear curve
    float brakeTorque;   // N m at each front wheel, half that at the rear
    float maxSpeed;      // km/h, where the controller cuts the motor torque
    float maxEngineRPM;
    float minEngineRPM;
    float antiRoll;  // front and rear anti-roll stiffness, N per unit of travel
    // Seconds without drive while the gearbox shifts: short for twin-clutch boxes.
    float gearShiftingDelay;
    // Launch control or a torque converter: full drive from rest, without the driver's clutch
    // margin of a manual first gear.
    bool launchControl;
    // Road tyres 1, performance tyres up to 1.15: scales the peak of both friction curves where
    // the ground table does not set its own stiffness.
    float tyreGrip;
    // The real car breathes through a turbocharger or a supercharger: the controller runs its
    // turbo and the dashboard shows the boost gauge.
    bool turbo;
};

}  // namespace lurno
