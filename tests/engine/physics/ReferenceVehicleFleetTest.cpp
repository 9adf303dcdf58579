/*
 * Steps a vehicle fleet in 0.02 s ticks and checks position and speed with wide margins, so
 * direction and stability matter, not exact motion.
 */
#include <gtest/gtest.h>

#include "engine/physics/ReferenceVehicleFleet.h"

namespace lurno::test {
namespace {

TEST(ReferenceVehicleFleetTest, CarsDriveStraightAheadOnTheirWheels) {
    ReferenceVehicleFleet fleet(3);
    ASSERT_EQ(fleet.carCount(), 3);
    // 250 steps make 5 s. No input is set, so the fleet has to drive forward by default.
    for (int step = 0; step < 250; ++step) {
        fleet.Step(0.02f);
    }
    for (int car = 0; car < 3; ++car) {
        const glm::vec3 position = fleet.CarPosition(car);
        EXPECT_GT(fleet.CarForwardSpeed(car), 5.0f) << car;
        EXPECT_GT(position.z, 10.0f) << car;
        // Still on its wheels, in its own lane.
        EXPECT_NEAR(position.y, 0.5f, 0.3f) << car;
        EXPECT_NEAR(position.x, car * 5.0f, 0.5f) << car;
    }
}

TEST(ReferenceVehicleFleetTest, ReverseThrottleDrivesBackwards) {
    ReferenceVehicleFleet fleet(1);
    fleet.SetInput(-1.0f, 0.0f);
    // 150 steps of 0.02 s give 3 s to reverse.
    for (int step = 0; step < 150; ++step) {
        fleet.Step(0.02f);
    }
    EXPECT_LT(fleet.CarForwardSpeed(0), -2.0f);
    EXPECT_LT(fleet.CarPosition(0).z, -2.0f);
}

}  // namespace
}  // namespace lurno::test
