/*
 * Builds every catalogue car from its template and checks the named objects inside it against the
 * car's own dimensions. Each test loops over the catalogue with a trace naming the car, builds it,
 * finds parts by name through one helper, and compares their positions with the car data or with
 * the driver layout computed from it. World positions are compared directly with car dimensions,
 * so the checks rely on the built car standing unturned at the origin, with x across it, left
 * negative, and z towards the nose. The tests share no state of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "ContentFixture.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarInterior.h"
#include "content/cars/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/VehicleParts.h"
#include "game/car/CarController.h"

namespace lurno {
namespace {

using test::ContentTest;

class CarInteriorTest : public ContentTest {};

// Collects every match instead of stopping at the first, so a caller can count duplicates. The
// result is empty when nothing matches, and callers that take front() need at least one match.
std::vector<GameObject*> Named(GameObject& root, std::string_view name) {
    std::vector<GameObject*> found;
    root.ForEachDescendant([&](GameObject& object) {
        if (object.name() == name) {
            found.push_back(&object);
        }
    });
    return found;
}

// The avatar binds the parts by name: each once in every car, the body volume as child 0 of
// "Colliders".
TEST_F(CarInteriorTest, EveryCarCarriesEachBoundPartOnce) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = CarTemplates::Build(car);
        for (std::string_view part :
             {VehicleParts::kTarget, VehicleParts::kSittingPlace, VehicleParts::kIKPosition,
              VehicleParts::kDoor, VehicleParts::kLookPos, VehicleParts::kLeftFootGoal,
              VehicleParts::kRightFootGoal, VehicleParts::kLeftHandGoal,
              VehicleParts::kRightHandGoal, VehicleParts::kBody, VehicleParts::kColliders}) {
            // EXPECT lets the loop go on, so one run lists every missing or doubled part of a car.
            // The ASSERTs below end the test instead, because the lines after them use the pointer
            // and its first child.
            EXPECT_EQ(Named(root, part).size(), 1u) << part;
        }
        GameObject* colliders = root.FindChild(VehicleParts::kColliders);
        ASSERT_NE(colliders, nullptr);
        ASSERT_GT(colliders->childCount(), 0u);
        EXPECT_EQ(colliders->GetChild(0)->name(), VehicleParts::kBody);
    }
}

// The interior adds no mass and nothing solid: the one solid collider is still the body's
// hull, and the body volume is a trigger.
TEST_F(CarInteriorTest, InteriorLeavesTheCarsCollidersAndMassAlone) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = CarTemplates::Build(car);
        EXPECT_FLOAT_EQ(root.GetComponent<Rigidbody>()->mass, car.mass);
        std::vector<Collider*> colliders;
        root.GetComponentsInChildren(colliders, true);
        std::vector<std::string> solid;
        for (Collider* collider : colliders) {
            if (!collider->isTrigger) {
                solid.push_back(collider->gameObject().name());
            }
        }
        // Comparing the whole list catches a missing hull as well as an extra solid collider, and
        // a failure prints the names of the objects found.
        EXPECT_EQ(solid, std::vector<std::string>{std::string(CarTemplates::kBody)});
        GameObject& body = *Named(root, VehicleParts::kBody).front();
        ASSERT_NE(body.GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(body.GetComponent<BoxCollider>()->isTrigger);
    }
}

// Where the avatar stands to get in: on the ground left of the driver's door, outside the body
// but inside its enter volume, facing the car; the seat and its look point inside the cabin.
TEST_F(CarInteriorTest, DoorTargetStandsBesideTheDriversDoorFacingTheCar) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = CarTemplates::Build(car);
        const Transform& target = Named(root, VehicleParts::kTarget).front()->transform();
        const glm::vec3 t = target.position();
        EXPECT_FLOAT_EQ(t.y, 0.0f);
        // With a width of 1.8 the car's left side is at x = -0.9, so the target must lie between
        // -1.9 and -1.2: clear of the bodywork but within reach of the door.
        EXPECT_LT(t.x, -0.5f * car.width - 0.3f);
        EXPECT_GT(t.x, -0.5f * car.width - 1.0f);
        // The car lies towards +x from here; 0.99 allows a turn of about 8 degrees off square.
        EXPECT_GT(target.forward().x, 0.99f);
        const glm::vec3 door = Named(root, VehicleParts::kDoor).front()->transform().position();
        EXPECT_LT(t.z, door.z) << "behind the hinge";
        // With a wheelbase of 2.5 the target may stand up to 1.5 behind the hinge.
        EXPECT_GT(t.z, door.z - 0.6f * car.wheelBase);

        const Transform& volume = Named(root, VehicleParts::kBody).front()->transform();
        const auto& trigger = *volume.gameObject().GetComponent<BoxCollider>();
        // In the volume's own frame, the absolute offset from the trigger's centre can be compared
        // with half its size on each axis. Height is not checked.
        const glm::vec3 inVolume = glm::abs(volume.InverseTransformPoint(t) - trigger.center);
        // The 0.4 keeps the target well inside the side face: a trigger 4 wide allows an offset
        // below 1.6.
        EXPECT_LT(inVolume.x, 0.5f * trigger.size.x - 0.4f);
        EXPECT_LT(inVolume.z, 0.5f * trigger.size.z);

        const DriverLayout layout = CarInterior::Layout(car);
        const glm::vec3 seat =
            Named(root, VehicleParts::kIKPosition).front()->transform().position();
        // The seat object sits below the hips by the seated hips height, so adding that height
        // must give the layout's hips point.
        EXPECT_NEAR(
            glm::distance(seat + glm::vec3(0, CarInterior::kSeatedHipsHeight, 0), layout.hips),
            0.0f, 1e-4f);
        EXPECT_LT(layout.hips.x, 0.0f);
        EXPECT_GT(layout.hips.y, car.groundClearance);
        // Takes the head as 0.8 above the hips, with 0.05 of slack. For a clearance of 0.15 and a
        // height of 1.2, the hips must be below 0.6.
        EXPECT_LT(layout.hips.y + 0.8f, car.groundClearance + car.height + 0.05f)
            << "the seated driver's head stays under the roof";
        const glm::vec3 look = Named(root, VehicleParts::kLookPos).front()->transform().position();
        EXPECT_GT(look.z, layout.hips.z + 1.0f);
        EXPECT_NEAR(look.x, layout.hips.x, 1e-4f);
    }
}

// The goals lie on the car's own controls: the hands on the rim of the steering wheel, the
// feet on the outer pedals, and the wheel is the one the controller turns.
TEST_F(CarInteriorTest, LimbGoalsLieOnTheRimAndThePedals) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = CarTemplates::Build(car);
        const DriverLayout layout = CarInterior::Layout(car);
        GameObject& wheel = *Named(root, CarInterior::kSteeringWheel).front();
        // Compares addresses, so another object with the same name would not pass.
        EXPECT_EQ(root.GetComponent<CarController>()->SteeringWheel.Get(), &wheel);
        for (std::string_view hand : {VehicleParts::kLeftHandGoal, VehicleParts::kRightHandGoal}) {
            // In the wheel's own frame the rim is a circle round the origin in the plane z = 0, so
            // the radius and depth checks hold however the wheel is tilted.
            const glm::vec3 onWheel = wheel.transform().InverseTransformPoint(
                Named(root, hand).front()->transform().position());
            EXPECT_NEAR(glm::length(glm::vec2(onWheel)), layout.rimRadius, 1e-4f) << hand;
            EXPECT_NEAR(onWheel.z, 0.0f, 1e-4f) << hand;
        }
        const glm::vec3 left =
            Named(root, VehicleParts::kLeftFootGoal).front()->transform().position();
        const glm::vec3 right =
            Named(root, VehicleParts::kRightFootGoal).front()->transform().position();
        EXPECT_LT(left.x, layout.hips.x);
        EXPECT_GT(right.x, layout.hips.x);
        for (const glm::vec3& foot : {left, right}) {
            // With the floor at 0.2, a foot goal must be between 0.28 and 0.32 high.
            EXPECT_NEAR(foot.y, layout.floor + 0.1f, 0.02f);
            EXPECT_GT(foot.z, layout.hips.z + 0.5f);
        }
    }
}

// The cabin is made inside the car's box, so no part of it shows through the body.
TEST_F(CarInteriorTest, InteriorStaysInsideTheCarsBox) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = CarTemplates::Build(car);
        GameObject& interior = *root.FindChild(CarInterior::kInterior);
        interior.ForEachDescendant([&](GameObject& part) {
            const auto* filter = part.GetComponent<MeshFilter>();
            if (filter == nullptr) {
                // Ends the visit to this object only; grouping objects without a mesh have nothing
                // to measure.
                return;
            }
            for (const glm::vec3& vertex : filter->sharedMesh()->vertices) {
                // Vertices are stored in the part's own space and must be placed in the world
                // before they are held against the box. The limits are strict, so a vertex exactly
                // on a face fails.
                const glm::vec3 p = part.transform().TransformPoint(vertex);
                // Inside the lambda a failed ASSERT returns from this part's visit only, which
                // gives one message per offending part instead of one per vertex.
                ASSERT_LT(std::abs(p.x), 0.5f * car.width) << part.name();
                ASSERT_GT(p.y, car.groundClearance) << part.name();
                ASSERT_LT(p.y, car.groundClearance + car.height) << part.name();
                ASSERT_LT(std::abs(p.z), 0.5f * car.length) << part.name();
            }
        });
    }
}

}  // namespace
}  // namespace lurno
