/*
 * Drives whole cars through the simulation and checks the outcome: acceleration through the gears,
 * stopping distance against the physical limit, and repeatability. Each test loads its cars, sets
 * the inputs and steps the world, then judges speed, position or the world's hash instead of
 * single torques. The repeatability test rebuilds the fixture between its two runs, so that both
 * begin from the same state.
 */
#include <vector>

#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

constexpr float kG = 9.81f;

TEST_F(VehicleTest, FullThrottleFromRestAcceleratesThroughTheGearsInOrder) {
    LoadCar();
    Settle();
    CarController& c = car();
    c.gasInput = 1.0f;
    std::vector<int> gears = {c.currentGear};
    float lastSpeed = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Step();
        // Records changes only, so the list holds the starting gear followed by each shift in
        // order.
        if (c.currentGear != gears.back()) {
            gears.push_back(c.currentGear);
        }
        // Speed is compared once every 50 steps, which leaves room for a brief dip during a shift.
        if (i % 50 == 49) {
            EXPECT_GT(c.speed, lastSpeed) << "no faster after " << (i + 1) * kStep << " s";
            lastSpeed = c.speed;
        }
    }
    EXPECT_GT(c.speed, 100.0f);
    ASSERT_GE(gears.size(), 3u);
    for (size_t i = 1; i < gears.size(); ++i) {
        // Each shift must go up by exactly one: 0, 1, 2 passes, while a skipped gear or a
        // downshift fails.
        EXPECT_EQ(gears[i], gears[i - 1] + 1) << "shift " << i;
    }
    EXPECT_EQ(c.direction, 1);
    EXPECT_GT(ForwardSpeed(), 0.0f);
}

struct BrakeCase {
    const char* name;
    BehaviourPreset preset;
    bool abs;
    float peakFriction;  // extremum value × stiffness of the preset's forward curve
};

class BrakingTest : public VehicleTest, public ::testing::WithParamInterface<BrakeCase> {};

// No tyre can stop a car in less than v² / (2 μ g).
TEST_P(BrakingTest, NoCarStopsFromOneHundredInLessThanItsFrictionAllows) {
    const BrakeCase c = GetParam();
    settings->behaviorType = c.preset;
    LoadCar(CarRig{.configure = [c](CarController& car) { car.ABS = c.abs; }});
    Settle();
    CarController& car = this->car();
    car.gasInput = 1.0f;
    ASSERT_GT(StepUntil([&] { return car.speed >= 100.0f; }, 40.0f), 0.0f);
    // Converts km/h to m/s and uses the speed actually reached, which may lie slightly above 100.
    const float v = car.speed / 3.6f;
    const glm::vec3 start = car.transform().position();
    car.gasInput = 0.0f;
    car.brakeInput = 1.0f;
    ASSERT_GT(StepUntil([&] { return glm::length(body().velocity()) < 0.1f; }, 20.0f), 0.0f);
    const float distance = glm::distance(car.transform().position(), start);
    // From 100 km/h, v is about 27.8 m/s, so a friction of 1 allows no stop shorter than about 39
    // m, and a friction of 2 about 20 m. The upper bound below is then about 197 m.
    EXPECT_GE(distance, v * v / (2.0f * c.peakFriction * kG));
    // And the brakes do bite: well under the distance of a gentle 0.2 g stop.
    EXPECT_LT(distance, v * v / (2.0f * 0.2f * kG));
}

INSTANTIATE_TEST_SUITE_P(
    Presets, BrakingTest,
    ::testing::Values(BrakeCase{"SimulatorAbs", BehaviourPreset::Simulator, true, 1.0f},
                      BrakeCase{"SimulatorLocked", BehaviourPreset::Simulator, false, 1.0f},
                      BrakeCase{"Racing", BehaviourPreset::Racing, true, 1.0f},
                      BrakeCase{"Drift", BehaviourPreset::Drift, true, 1.0f},
                      BrakeCase{"Fun", BehaviourPreset::Fun, false, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// 30 s of scripted driving of two cars (throttle, steering sweeps, braking), run twice from
// the same start: the world's hash of every body's pose and velocity must match.
TEST_F(VehicleTest, TheSameDrivingFromTheSameStartEndsInTheSameState) {
    const std::vector<CarRig> rigs = {
        CarRig{}, CarRig{.drive = DriveLayout::AWD, .position = {20.0f, 0.0f, 0.0f}}};
    auto run = [&](float& travelled) {
        LoadScene(rigs);
        const glm::vec3 start = car(0).transform().position();
        for (int second = 0; second < 30; ++second) {
            for (size_t i = 0; i < 2; ++i) {
                // Each ten seconds hold seven of full throttle and three of full braking, so the
                // 30 s contain three such cycles.
                const bool braking = second % 10 >= 7;
                car(i).gasInput = braking ? 0.0f : 1.0f;
                car(i).brakeInput = braking ? 1.0f : 0.0f;
                // The steering is held for a whole second, and the second car runs one second
                // ahead in the sweep, so the two cars steer differently.
                car(i).steerInput =
                    std::sin(static_cast<float>(second + static_cast<int>(i)) * 0.7f);
            }
            StepSeconds(1.0f);
        }
        travelled = glm::distance(car(0).transform().position(), start);
        return world->StateHash();
    };
    float firstTravel = 0.0f;
    const uint64_t first = run(firstTravel);
    // A fresh fixture keeps anything left over from the first run out of the second.
    TearDown();
    SetUp();
    float secondTravel = 0.0f;
    const uint64_t second = run(secondTravel);
    // The hashes must be equal exactly, so even a tiny numerical difference between the runs fails
    // here.
    EXPECT_EQ(first, second);
    // Two runs in which the cars stayed parked would match as well, so the distance proves that
    // there was driving to compare.
    EXPECT_GT(firstTravel, 50.0f);  // the cars really drove
    EXPECT_FLOAT_EQ(firstTravel, secondTravel);
}

}  // namespace
}  // namespace lurno::test
