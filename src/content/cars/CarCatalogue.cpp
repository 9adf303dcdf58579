#include "content/cars/CarCatalogue.h"

#include <array>

namespace lurno {

namespace {

// Sizes are the real cars' outer dimensions; controller values are tuned on the drive test
// (0-100 km/h and top speed on dry asphalt, default settings). The centre of mass sits towards
// the driven axle (40:60 for rear drive, 67:33 for front drive): the drive wheels of a launch
// grip with little more than their static load, and this is what brings the two-wheel-drive
// cars to their published times. Engine torque is past the point where more only spins the
// wheels for the fastest four-wheel-drive cars.
// Fields in CarData order, one car per block:
//   name, style,
//   mass, length, width, body height, ground clearance,
//   wheel base, track, wheel radius, wheel width,
//   suspension travel, spring, damper, centre of mass height and forward offset,
//   drive, gears, engine torque, brake torque, maxSpeed, max and min engine rpm, anti-roll,
//   shift delay, launch control, tyre grip, turbo
// clang-format off
constexpr std::array<CarData, 15> kCars{{
    {"Aventador_withDoor", BodyStyle::Supercar,
     1575.0f, 4.78f, 2.03f, 1.03f, 0.11f,
     2.70f, 1.73f, 0.34f, 0.24f,
     0.12f, 50500.0f, 8050.0f, 0.20f, 0.00f,
     DriveLayout::AWD, 7, 5960.0f, 2100.0f, 350.0f, 8250.0f, 900.0f, 6000.0f,
     0.10f, true, 1.15f, false},
    {"Sahin_withDoor", BodyStyle::Saloon,
     960.0f, 4.30f, 1.66f, 1.23f, 0.15f,
     2.44f, 1.36f, 0.29f, 0.20f,
     0.18f, 18500.0f, 3800.0f, 0.30f, -0.30f,
     DriveLayout::RWD, 5, 650.0f, 1090.0f, 160.0f, 5800.0f, 900.0f, 6000.0f,
     0.35f, false, 1.00f, false},
    {"Passat_withDoor", BodyStyle::Saloon,
     1450.0f, 4.77f, 1.82f, 1.32f, 0.15f,
     2.71f, 1.52f, 0.32f, 0.20f,
     0.18f, 28000.0f, 5750.0f, 0.30f, 0.45f,
     DriveLayout::FWD, 6, 1605.0f, 1820.0f, 230.0f, 6500.0f, 900.0f, 6000.0f,
     0.20f, true, 1.00f, true},
    {"Camaro_withDoor", BodyStyle::Coupe,
     1746.0f, 4.84f, 1.92f, 1.25f, 0.13f,
     2.85f, 1.62f, 0.36f, 0.22f,
     0.15f, 44000.0f, 7900.0f, 0.30f, -0.30f,
     DriveLayout::RWD, 6, 3565.0f, 2470.0f, 250.0f, 6600.0f, 900.0f, 6000.0f,
     0.30f, false, 1.05f, false},
    {"M3-E46_withDoor", BodyStyle::Coupe,
     1570.0f, 4.49f, 1.78f, 1.24f, 0.13f,
     2.73f, 1.48f, 0.33f, 0.22f,
     0.15f, 39500.0f, 7100.0f, 0.30f, -0.30f,
     DriveLayout::RWD, 6, 2665.0f, 2030.0f, 250.0f, 8000.0f, 900.0f, 6000.0f,
     0.25f, false, 1.05f, false},
    {"Land-Cruiser-200_withDoor", BodyStyle::OffRoader,
     2640.0f, 4.95f, 1.97f, 1.69f, 0.23f,
     2.85f, 1.65f, 0.39f, 0.20f,
     0.28f, 37500.0f, 8950.0f, 0.30f, 0.00f,
     DriveLayout::AWD, 6, 2965.0f, 4040.0f, 210.0f, 4500.0f, 900.0f, 9000.0f,
     0.30f, true, 0.95f, true},
    {"Skyline_withDoor", BodyStyle::Coupe,
     1560.0f, 4.60f, 1.79f, 1.23f, 0.13f,
     2.67f, 1.49f, 0.33f, 0.22f,
     0.15f, 39500.0f, 7050.0f, 0.20f, 0.00f,
     DriveLayout::AWD, 6, 2680.0f, 2020.0f, 250.0f, 8000.0f, 900.0f, 6000.0f,
     0.30f, false, 1.05f, true},
    {"Scirocco_withDoor", BodyStyle::Hatchback,
     1300.0f, 4.26f, 1.81f, 1.26f, 0.14f,
     2.58f, 1.51f, 0.32f, 0.20f,
     0.16f, 29000.0f, 5550.0f, 0.30f, 0.45f,
     DriveLayout::FWD, 6, 1450.0f, 1630.0f, 235.0f, 6500.0f, 900.0f, 6000.0f,
     0.20f, true, 1.00f, true},
    {"GranTurismo_withDoor", BodyStyle::Coupe,
     1880.0f, 4.88f, 1.92f, 1.22f, 0.13f,
     2.94f, 1.62f, 0.35f, 0.22f,
     0.15f, 47500.0f, 8500.0f, 0.30f, -0.30f,
     DriveLayout::RWD, 6, 2900.0f, 2580.0f, 285.0f, 7600.0f, 900.0f, 6000.0f,
     0.25f, true, 1.05f, false},
    {"Veyron_withDoor", BodyStyle::Supercar,
     1888.0f, 4.46f, 2.00f, 1.10f, 0.11f,
     2.71f, 1.70f, 0.35f, 0.24f,
     0.12f, 60500.0f, 9600.0f, 0.20f, 0.00f,
     DriveLayout::AWD, 7, 9110.0f, 2590.0f, 407.0f, 6400.0f, 900.0f, 6000.0f,
     0.10f, true, 1.15f, true},
    {"Mustang-GT_withDoor", BodyStyle::Coupe,
     1681.0f, 4.78f, 1.92f, 1.25f, 0.13f,
     2.72f, 1.62f, 0.35f, 0.22f,
     0.15f, 42500.0f, 7600.0f, 0.30f, -0.30f,
     DriveLayout::RWD, 6, 4125.0f, 2310.0f, 250.0f, 7000.0f, 900.0f, 6000.0f,
     0.30f, false, 1.05f, false},
    {"S600_withDoor", BodyStyle::Saloon,
     2185.0f, 5.23f, 1.87f, 1.33f, 0.15f,
     3.17f, 1.57f, 0.34f, 0.20f,
     0.18f, 42500.0f, 8650.0f, 0.30f, -0.30f,
     DriveLayout::RWD, 5, 4940.0f, 2920.0f, 250.0f, 6000.0f, 900.0f, 6000.0f,
     0.25f, true, 1.00f, true},
    {"Chiron_withDoor", BodyStyle::Supercar,
     1995.0f, 4.54f, 2.04f, 1.10f, 0.11f,
     2.71f, 1.74f, 0.36f, 0.24f,
     0.12f, 64000.0f, 10150.0f, 0.20f, 0.00f,
     DriveLayout::AWD, 7, 10110.0f, 2820.0f, 420.0f, 6700.0f, 900.0f, 6000.0f,
     0.10f, true, 1.15f, true},
    {"Megane-RS_withDoor", BodyStyle::Hatchback,
     1387.0f, 4.30f, 1.85f, 1.29f, 0.14f,
     2.64f, 1.55f, 0.33f, 0.20f,
     0.16f, 31000.0f, 5900.0f, 0.30f, 0.45f,
     DriveLayout::FWD, 6, 2445.0f, 1800.0f, 250.0f, 6500.0f, 900.0f, 6000.0f,
     0.25f, false, 1.05f, true},
    {"i8_withDoor", BodyStyle::Supercar,
     1485.0f, 4.69f, 1.94f, 1.19f, 0.11f,
     2.80f, 1.64f, 0.35f, 0.24f,
     0.12f, 47500.0f, 7550.0f, 0.20f, 0.00f,
     DriveLayout::AWD, 6, 2720.0f, 2040.0f, 250.0f, 6500.0f, 900.0f, 6000.0f,
     0.15f, true, 1.05f, true},
}};
// clang-format on

}  // namespace

std::span<const CarData> CarCatalogue::All() {
    return kCars;
}

const CarData* CarCatalogue::Find(std::string_view name) {
    for (const CarData& car : kCars) {
        if (car.name == name) {
            return &car;
        }
    }
    return nullptr;
}

std::string CarCatalogue::NameList() {
    std::string list;
    for (const CarData& car : kCars) {
        if (!list.empty()) {
            list += ", ";
        }
        list += car.name;
    }
    return list;
}

}  // namespace lurno
