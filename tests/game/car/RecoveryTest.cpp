/*
 * Checks the two ways a car is recovered: righted after lying on its roof, and returned to its
 * last safe pose after falling below the world. Each has a counterpart with autoReset off, where
 * the car must stay where it is. That setting is changed before the car is loaded.
 */
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// A car lying on its roof, its roof just clear of the ground.
CarRig Upside() {
    // A roll of 180 degrees puts it on its roof, and the heading of 30 lets a test see whether
    // righting keeps it.
    return CarRig{.position = {0.0f, 0.47f, 0.0f}, .configure = [](CarController& c) {
                      c.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 180.0f));
                  }};
}

TEST_F(VehicleTest, ACarOnItsRoofIsRightedAfterThreeSeconds) {
    LoadCar(Upside());
    CarController& c = car();
    StepSeconds(2.5f);
    const glm::vec3 euler = c.transform().eulerAngles();
    // Angles run from 0 to 360, so upright lies near both ends; between 60 and 300 the car still
    // counts as overturned.
    EXPECT_GT(euler.z, 60.0f);
    EXPECT_LT(euler.z, 300.0f);
    const float heightBefore = c.transform().position().y;
    const float took = StepUntil(
        [&] {
            const float roll = c.transform().eulerAngles().z;
            return roll < 60.0f || roll > 300.0f;
        },
        2.0f);
    ASSERT_GT(took, 0.0f) << "never righted";
    // The wait resumes after the first 2.5 s, so righting at 3 s means about 0.5 s more.
    EXPECT_NEAR(2.5f + took, 3.0f, 0.1f);
    // Righted in place: lifted clear of the ground, keeping its heading.
    EXPECT_GT(c.transform().position().y, heightBefore + 1.0f);
    EXPECT_NEAR(c.transform().eulerAngles().y, 30.0f, 1.0f);
    // The timer starts over, so a later rollover has to wait its full time again.
    EXPECT_FLOAT_EQ(c.flipTimer(), 0.0f);
}

TEST_F(VehicleTest, WithAutoResetOffACarStaysOnItsRoof) {
    settings->autoReset = false;
    LoadCar(Upside());
    StepSeconds(5.0f);
    const float roll = car().transform().eulerAngles().z;
    EXPECT_GT(roll, 60.0f);
    EXPECT_LT(roll, 300.0f);
}

TEST_F(VehicleTest, ACarBelowTheWorldReturnsToItsLastSafePose) {
    LoadCar(CarRig{.position = {5.0f, 0.0f, -7.0f}, .yawDegrees = 90.0f});
    CarController& c = car();
    StepSeconds(1.5f);  // the first safe pose is taken at 1 s, on four wheels
    const glm::vec3 parked = c.transform().position();
    EXPECT_NEAR(glm::distance(c.safePos, parked), 0.0f, 0.05f);
    EXPECT_NEAR(c.safeRot.y, 90.0f, 1.0f);

    c.transform().SetPosition(glm::vec3(40.0f, -250.0f, 40.0f));
    // The fall speed lets the check below show that recovery also stops the car, not just moves
    // it.
    body().SetVelocity(glm::vec3(0.0f, -30.0f, 0.0f));
    Step();
    EXPECT_NEAR(glm::distance(c.transform().position(), c.safePos), 0.0f, 0.05f);
    EXPECT_LT(glm::length(body().velocity()), 0.5f);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(VehicleTest, WithAutoResetOffASlowCarIsNotBroughtBackFromBelowTheWorld) {
    settings->autoReset = false;
    LoadCar();
    Settle();
    Physics::SetGravity(glm::vec3(0.0f));  // hold it still down there
    car().transform().SetPosition(glm::vec3(0.0f, -250.0f, 0.0f));
    body().SetVelocity(glm::vec3(0.0f));
    // The car in the test above came back from this height in one step, so a whole second is ample
    // to show that this one stays.
    StepSeconds(1.0f);
    EXPECT_LT(car().transform().position().y, -200.0f);
}

}  // namespace
}  // namespace lurno::test
