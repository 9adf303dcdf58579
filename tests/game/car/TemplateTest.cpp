/*
 * Checks that a cloned car is independent of its template, and that the chassis leans with the
 * body within its bounds. The clone test looks at the parts the controller refers to, then drives
 * the clone to show that they work together. The lean test accelerates first and then steers hard,
 * reading the lean after each step.
 */
#include "game/car/Chassis.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// Walks up the parents until it meets the root; an object also counts as below itself.
bool IsBelow(const GameObject& object, const GameObject& root) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (up == &root) {
            return true;
        }
    }
    return false;
}

// Cars are spawned by cloning an inactive template: every part the controller points at must
// be the clone's own.
TEST_F(VehicleTest, ACloneOfACarTemplateDrivesWithItsOwnParts) {
    GameObject* templateRoot = nullptr;
    LoadScene({}, [&](Scene& scene) {
        CarController& car = BuildCar(scene, CarRig{}, "Template");
        templateRoot = &car.gameObject();
        templateRoot->SetActive(false);
    });
    GameObject& clone = GameObject::Instantiate(*templateRoot);
    // The template was switched off before cloning, so the clone is switched on explicitly before
    // it is used.
    clone.SetActive(true);
    auto& car = *clone.GetComponent<CarController>();
    for (const auto* wheel : {&car.FrontLeftWheelCollider, &car.FrontRightWheelCollider,
                              &car.RearLeftWheelCollider, &car.RearRightWheelCollider}) {
        ASSERT_TRUE(*wheel);
        EXPECT_TRUE(IsBelow((*wheel)->gameObject(), clone));
        // The link back must be remapped as well; a wheel still tied to the template's controller
        // would fail here.
        EXPECT_EQ((*wheel)->carController(), &car);
        ASSERT_TRUE((*wheel)->wheelModel);
        EXPECT_TRUE(IsBelow(*(*wheel)->wheelModel, clone));
    }
    EXPECT_TRUE(IsBelow(*car.COM, clone));
    EXPECT_EQ(car.allWheels().size(), 4u);
    ASSERT_EQ(car.deformableMeshFilters.size(), 1u);
    EXPECT_TRUE(IsBelow(car.deformableMeshFilters[0]->gameObject(), clone));

    StepSeconds(1.5f);
    car.gasInput = 1.0f;
    StepSeconds(2.0f);
    EXPECT_GT(car.speed, 20.0f);
    // Driving the clone must leave the template exactly where it was built.
    EXPECT_EQ(templateRoot->transform().position(), glm::vec3(0.0f, kWheelRadius, 0.0f));
}

TEST_F(VehicleTest, TheChassisLeansWithTheBodyAndStaysWithinThreeDegrees) {
    // Set before loading, so that the car is created with it.
    settings->dontUseChassisJoint = true;
    LoadCar(CarRig{
        .configure = [](CarController& c) { c.chassis = c.gameObject().FindChild("Body"); }});
    Settle();
    auto* chassis = car().chassis->GetComponent<Chassis>();
    ASSERT_NE(chassis, nullptr);
    EXPECT_FLOAT_EQ(chassis->chassisHorizontalLean, car().chassisHorizontalLean);
    car().gasInput = 1.0f;
    StepSeconds(2.0f);
    car().steerInput = 1.0f;
    float largest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        // Stops at the first lean that is not a finite number, since std::max below would pass
        // over a NaN.
        ASSERT_TRUE(std::isfinite(chassis->horizontalLean()));
        EXPECT_LE(std::abs(chassis->horizontalLean()), 3.0f);
        EXPECT_LE(std::abs(chassis->verticalLean()), 3.0f);
        largest = std::max(largest, std::abs(chassis->horizontalLean()));
    }
    EXPECT_GT(largest, 0.5f);  // turning hard does lean it
}

}  // namespace
}  // namespace lurno::test
