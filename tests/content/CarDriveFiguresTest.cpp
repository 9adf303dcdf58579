// Every catalogue car on the drive test, against the published figures of the real car it is
// named after: 0-100 km/h and top speed within 15 %, the same drivetrain and gear count, and
// figures that physics allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "app/DriveTest.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/GroundFrictionTable.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameClassState.h"

namespace lurno {
namespace {

// Puts each car of the catalogue through a simulated drive test and holds the results against a
// table of real-world figures. The table feeds a parameterised test, so each row runs and fails as
// a case of its own. A row finds its car by name, compares drivetrain and gear count directly,
// then measures the car with the simulator preset on the default ground. A separate test ties the
// table to the catalogue.
struct RealCar {
    const char* name;
    DriveLayout drive;
    int gears;
    float zeroTo100;  // s
    float topSpeed;   // km/h
};

constexpr std::array<RealCar, 15> kRealCars{{
    {"Aventador_withDoor", DriveLayout::AWD, 7, 2.9f, 350.0f},
    {"Sahin_withDoor", DriveLayout::RWD, 5, 14.0f, 160.0f},
    {"Passat_withDoor", DriveLayout::FWD, 6, 7.8f, 230.0f},
    {"Camaro_withDoor", DriveLayout::RWD, 6, 5.0f, 250.0f},
    {"M3-E46_withDoor", DriveLayout::RWD, 6, 5.2f, 250.0f},
    {"Land-Cruiser-200_withDoor", DriveLayout::AWD, 6, 8.6f, 210.0f},
    {"Skyline_withDoor", DriveLayout::AWD, 6, 5.0f, 250.0f},
    {"Scirocco_withDoor", DriveLayout::FWD, 6, 7.2f, 235.0f},
    {"GranTurismo_withDoor", DriveLayout::RWD, 6, 5.2f, 285.0f},
    {"Veyron_withDoor", DriveLayout::AWD, 7, 2.5f, 407.0f},
    {"Mustang-GT_withDoor", DriveLayout::RWD, 6, 4.8f, 250.0f},
    {"S600_withDoor", DriveLayout::RWD, 5, 4.6f, 250.0f},
    {"Chiron_withDoor", DriveLayout::AWD, 7, 2.4f, 420.0f},
    {"Megane-RS_withDoor", DriveLayout::FWD, 6, 6.1f, 250.0f},
    {"i8_withDoor", DriveLayout::AWD, 6, 4.4f, 250.0f},
}};

// A share of the real figure, not an absolute margin: a car listed at 2.9 s may take about 2.47 to
// 3.33 s, and one listed at 350 km/h may reach 297.5 to 402.5.
constexpr float kTolerance = 0.15f;
constexpr float kGravity = 9.81f;
// No road tyre stops a car harder than this.
constexpr float kBestBrakingGrip = 1.2f;

// GoogleTest finds this overload by argument type and shows the car's name in a failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(const RealCar& car, std::ostream* out) {
    *out << car.name;
}

class CarDriveFigures : public ::testing::TestWithParam<RealCar> {
protected:
    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        GroundFrictionTable::Register();
    }
    void TearDown() override {
        Resources::Clear();
        Log::SetQuiet(false);
    }
};

TEST_P(CarDriveFigures, DrivesLikeTheRealCar) {
    const RealCar& real = GetParam();
    const CarData* car = CarCatalogue::Find(real.name);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->drive, real.drive);
    EXPECT_EQ(car->totalGears, real.gears);

    const auto ground = DriveTest::FindGround(std::string(GroundFrictionTable::kDefaultGround));
    ASSERT_TRUE(ground);
    const std::optional<DriveTestFigures> figures =
        DriveTest::Measure(*car, BehaviourPreset::Simulator, *ground);
    ASSERT_TRUE(figures);
    // Attaches all the measured figures to any failure below, so one failed bound can be judged
    // beside the rest.
    SCOPED_TRACE(DriveTest::ToJson(*figures));

    ASSERT_TRUE(figures->zeroTo100);
    EXPECT_NEAR(*figures->zeroTo100, real.zeroTo100, kTolerance * real.zeroTo100);
    EXPECT_NEAR(figures->topSpeed, real.topSpeed, kTolerance * real.topSpeed);
    // Every shift of the run goes one gear up, in time order, before 100 km/h.
    for (size_t i = 0; i < figures->shifts.size(); ++i) {
        // Shift 0 is the change from first to second, so entry i must carry gear i + 2.
        EXPECT_EQ(figures->shifts[i].gear, static_cast<int>(i) + 2);
        EXPECT_LT(figures->shifts[i].time, *figures->zeroTo100);
    }

    const float v = 100.0f / 3.6f;
    ASSERT_TRUE(figures->brake100To0);
    // The shortest stop physics allows is v² / (2µg): 27.8 m/s with a grip of 1.2 gives about 32.8
    // m, so a car must need between that and 60 m.
    EXPECT_GE(*figures->brake100To0, v * v / (2.0f * kBestBrakingGrip * kGravity));
    EXPECT_LT(*figures->brake100To0, 60.0f);

    EXPECT_GT(figures->lateralG, 0.6f);
    EXPECT_LT(figures->lateralG, kBestBrakingGrip);
    ASSERT_TRUE(figures->settledAfterDrop);
    EXPECT_LT(*figures->settledAfterDrop, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CarDriveFigures, ::testing::ValuesIn(kRealCars),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "M3-E46_withDoor" becomes "M3_E46_withDoor".
                             std::string name(info.param.name);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The table above and the catalogue name the same cars.
TEST(CarDriveFiguresTable, CoversTheWholeCatalogue) {
    // Equal counts matter as much as the lookups below, which alone would miss a catalogue car
    // that has no row.
    ASSERT_EQ(kRealCars.size(), CarCatalogue::All().size());
    for (const RealCar& real : kRealCars) {
        EXPECT_NE(CarCatalogue::Find(real.name), nullptr) << real.name;
    }
}

}  // namespace
}  // namespace lurno
