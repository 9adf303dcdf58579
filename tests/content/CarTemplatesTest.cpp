#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "ContentFixture.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarMeshBuilder.h"
#include "content/cars/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/car/CarWheel.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using test::ContentTest;

// The garages and maps index their car lists with the profile's car-name order.
TEST(CarCatalogueOrder, FollowsTheProfilesCarNames) {
    const auto names = ProfileKeys::CarNames();
    const auto cars = CarCatalogue::All();
    ASSERT_EQ(cars.size(), names.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i].name, names[i]);
    }
}

// The garages and the maps share one car list: every catalogue car once.
TEST(CarGarageOrder, HoldsEveryCatalogueCarOnce) {
    const auto order = CarTemplates::GarageOrder();
    std::vector<std::string_view> sorted(order.begin(), order.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (std::string_view name : order) {
        EXPECT_NE(CarCatalogue::Find(name), nullptr) << name;
    }
    EXPECT_EQ(order.size(), CarCatalogue::All().size());
}

class CarTemplatesTest : public ContentTest {};

const MeshRenderer& RendererOf(const GameObject& object) {
    const auto* renderer = object.GetComponent<MeshRenderer>();
    EXPECT_NE(renderer, nullptr) << object.name();
    static const MeshRenderer kNone;
    return renderer != nullptr ? *renderer : kNone;
}

// The box round the object's mesh as placed in the world.
Bounds WorldBounds(const GameObject& object) {
    const Mesh& mesh = *object.GetComponent<MeshFilter>()->sharedMesh();
    const glm::mat4 place = object.transform().localToWorldMatrix();
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& v : mesh.vertices) {
        const glm::vec3 at(place * glm::vec4(v, 1.0f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {0.5f * (low + high), 0.5f * (high - low)};
}

// Every part is drawn: a renderer with a material for each of its sub-meshes. The paint is the
// car's own colour, the glass dark, the lamps glow.
TEST_F(CarTemplatesTest, EveryPartIsDrawnInItsFinish) {
    GameObject& holder = GameObject::Create("Templates");
    CarTemplates::BuildAll(holder);
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = *holder.FindChild(car.name);
        GameObject& body = *root.FindChild(CarTemplates::kBody);
        const MeshRenderer& shell = RendererOf(body);
        ASSERT_EQ(shell.materials.size(), 2u);
        const Material& paint = *shell.materials[0];
        const Material& glass = *shell.materials[1];
        EXPECT_FALSE(paint.emission);
        EXPECT_GT(paint.smoothness, 0.6f);
        EXPECT_GT(paint.metallic, 0.2f);
        EXPECT_LT(glm::length(glm::vec3(glass.color)), 0.15f);
        EXPECT_GT(glass.smoothness, 0.8f);
        for (std::string_view part : CarTemplates::kBodyParts) {
            GameObject* object = body.FindChild(part);
            ASSERT_NE(object, nullptr) << part;
            const Mesh& mesh = *object->GetComponent<MeshFilter>()->sharedMesh();
            EXPECT_GE(RendererOf(*object).materials.size(), mesh.DrawnSubMeshes().size()) << part;
        }
        EXPECT_TRUE(RendererOf(*body.FindChild("HeadLights")).material()->emission);
        EXPECT_TRUE(RendererOf(*body.FindChild("TailLights")).material()->emission);
        const MeshRenderer& door = RendererOf(*body.FindDeepChild(CarTemplates::kDoor));
        EXPECT_EQ(door.material(), &paint);
        if (CarMeshBuilder::HasGullWingDoor(car)) {
            ASSERT_EQ(door.materials.size(), 3u);
            EXPECT_EQ(door.materials[2].get(), &glass) << "its window";
        }
        for (std::string_view wheel : CarTemplates::kWheels) {
            GameObject& model = *root.FindChild(CarTemplates::kWheelModels)->FindChild(wheel);
            ASSERT_NE(model.FindChild(CarTemplates::kRim), nullptr) << wheel;
            EXPECT_EQ(RendererOf(*model.FindChild(CarTemplates::kRim)).materials.size(), 3u);
            EXPECT_LT(glm::length(glm::vec3(RendererOf(model).material()->color)), 0.1f);
        }
    }
}

// Far off, a car is drawn from about a quarter and then a tenth of its triangles, and its body's
// shadow always comes from the coarsest copy.
TEST_F(CarTemplatesTest, EachCarHasThinnerLevelsOfDetailAndALowShadow) {
    GameObject& holder = GameObject::Create("Templates");
    CarTemplates::BuildAll(holder);
    const auto triangles = [](const LodGroup::Level& level) {
        size_t count = 0;
        for (const Handle<MeshRenderer>& renderer : level.renderers) {
            count +=
                renderer->gameObject().GetComponent<MeshFilter>()->sharedMesh()->triangles.size() /
                3;
        }
        return static_cast<float>(count);
    };
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = *holder.FindChild(car.name);
        const LodGroup* group = root.GetComponent<LodGroup>();
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->levels.size(), 3u);
        EXPECT_FLOAT_EQ(group->levels[1].distance, 40.0f);
        EXPECT_FLOAT_EQ(group->levels[2].distance, 120.0f);
        const float full = triangles(group->levels[0]);
        EXPECT_NEAR(triangles(group->levels[1]) / full, 0.25f, 0.08f);
        EXPECT_NEAR(triangles(group->levels[2]) / full, 0.1f, 0.05f);
        for (const auto& level : group->levels) {
            for (const Handle<MeshRenderer>& renderer : level.renderers) {
                const Mesh& mesh = *renderer->gameObject().GetComponent<MeshFilter>()->sharedMesh();
                EXPECT_GE(renderer->materials.size(), mesh.DrawnSubMeshes().size())
                    << renderer->gameObject().name();
            }
        }
        GameObject& body = *root.FindChild(CarTemplates::kBody);
        EXPECT_FALSE(RendererOf(body).castShadows);
        const MeshRenderer& shadow = RendererOf(*body.FindChild(CarTemplates::kBodyShadow));
        EXPECT_TRUE(shadow.shadowsOnly);
        EXPECT_TRUE(shadow.castShadows);
    }
}

// The door casts its own shadow, which swings open with it; the body's shadow caster leaves the
// door out, so an open door shows as open in the shadow. Four-door saloons and gull-wings too.
TEST_F(CarTemplatesTest, AnOpenDoorShowsInTheShadow) {
    for (std::string_view name : {"Camaro_withDoor", "S600_withDoor", "i8_withDoor"}) {
        SCOPED_TRACE(std::string(name));
        GameObject& root = *CarTemplates::Build(name);
        GameObject& body = *root.FindChild(CarTemplates::kBody);
        GameObject& door = *body.FindDeepChild(CarTemplates::kDoor);
        EXPECT_FALSE(RendererOf(door).castShadows);
        GameObject* caster = door.FindChild(CarTemplates::kDoorShadow);
        ASSERT_NE(caster, nullptr);
        EXPECT_TRUE(RendererOf(*caster).shadowsOnly);
        EXPECT_TRUE(RendererOf(*caster).castShadows);
        const Mesh& doorMesh = *door.GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_LT(caster->GetComponent<MeshFilter>()->sharedMesh()->triangles.size(),
                  doorMesh.triangles.size() / 2);

        // No point of the body's caster is one of the door's.
        const Mesh& shell =
            *body.FindChild(CarTemplates::kBodyShadow)->GetComponent<MeshFilter>()->sharedMesh();
        const glm::mat4 doorToBody =
            body.transform().worldToLocalMatrix() * door.transform().localToWorldMatrix();
        for (size_t i = 0; i < doorMesh.vertices.size(); i += 5) {
            const glm::vec3 at(doorToBody * glm::vec4(doorMesh.vertices[i], 1.0f));
            for (const glm::vec3& v : shell.vertices) {
                ASSERT_GT(glm::distance(v, at), 1e-4f) << "door vertex " << i;
            }
        }

        const Bounds shut = WorldBounds(*caster);
        door.transform().SetLocalEulerAngles({0.0f, 65.0f, 0.0f});
        EXPECT_LT(WorldBounds(*caster).min().x, shut.min().x - 0.3f) << "out with the door";
    }
}

// Each car looks like itself: no two cars of the catalogue share both paint and body.
TEST_F(CarTemplatesTest, CarsDifferInPaintOrShape) {
    GameObject& holder = GameObject::Create("Templates");
    CarTemplates::BuildAll(holder);
    const auto paintOf = [&](const CarData& car) {
        return RendererOf(*holder.FindChild(car.name)->FindChild(CarTemplates::kBody))
            .material()
            ->color;
    };
    const auto cars = CarCatalogue::All();
    for (size_t i = 0; i < cars.size(); ++i) {
        for (size_t j = i + 1; j < cars.size(); ++j) {
            EXPECT_GT(glm::distance(paintOf(cars[i]), paintOf(cars[j])), 0.05f)
                << cars[i].name << " and " << cars[j].name;
        }
    }
}

// The camera mounts: above the bonnet looking ahead, and low beside the front left tyre.
TEST_F(CarTemplatesTest, CameraMountsLookForwardFromBonnetAndWheel) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject& root = CarTemplates::Build(car);
        GameObject* hood = root.FindChild(CarCamera::kHoodMount);
        GameObject* wheel = root.FindChild(CarCamera::kWheelMount);
        ASSERT_NE(hood, nullptr);
        ASSERT_NE(wheel, nullptr);
        EXPECT_TRUE(hood->components().empty());
        for (GameObject* mount : {hood, wheel}) {
            const glm::vec3 forward = mount->transform().rotation() * glm::vec3(0, 0, 1);
            EXPECT_GT(forward.z, 0.99f);
        }
        const glm::vec3 h = hood->transform().position();
        EXPECT_GT(h.z, 0.5f * car.wheelBase - 0.8f);
        EXPECT_LT(h.z, 0.5f * car.length);
        EXPECT_GT(h.y, car.groundClearance + 0.35f * car.height);
        EXPECT_LT(h.y, car.groundClearance + car.height);
        const glm::vec3 w = wheel->transform().position();
        EXPECT_LT(w.x, -0.5f * car.track - 0.5f * car.wheelWidth);
        EXPECT_NEAR(w.z, 0.5f * car.wheelBase, 0.5f * car.wheelRadius);
        EXPECT_LT(w.y, 2.0f * car.wheelRadius);
    }
}

// Opening the door swings its rear edge out from the car's left side, hinged at the front.
TEST_F(CarTemplatesTest, DoorSwingsOpenAboutItsFrontEdge) {
    const CarData& car = *CarCatalogue::Find("Camaro_withDoor");
    GameObject& root = CarTemplates::Build(car);
    GameObject& door = *root.FindDeepChild(CarTemplates::kDoor);
    const Mesh& mesh = *door.GetComponent<MeshFilter>()->sharedMesh();
    const auto farthestOut = [&] {
        float x = 0.0f;
        for (const glm::vec3& v : mesh.vertices) {
            x = std::min(x, (door.transform().localToWorldMatrix() * glm::vec4(v, 1.0f)).x);
        }
        return x;
    };
    const glm::vec3 hinge = door.transform().position();
    const float closed = farthestOut();
    door.transform().SetLocalEulerAngles({0.0f, 60.0f, 0.0f});
    EXPECT_NEAR(glm::distance(door.transform().position(), hinge), 0.0f, 1e-5f);
    EXPECT_LT(farthestOut(), closed - 0.7f * mesh.bounds().size().z);
}

// The i8's door hangs from the roof's edge: opening it lifts its lower edge up and out about a
// hinge running along the car, and takes its window with it.
TEST_F(CarTemplatesTest, AGullWingDoorLiftsUpAboutTheRoofsEdge) {
    const CarData& car = *CarCatalogue::Find("i8_withDoor");
    ASSERT_TRUE(CarMeshBuilder::HasGullWingDoor(car));
    GameObject& root = CarTemplates::Build(car);
    GameObject& door = *root.FindDeepChild(CarTemplates::kDoor);
    const glm::vec3 hinge = door.transform().position();
    const Bounds closed = WorldBounds(door);
    // The hinge is at the door's top, above the side window.
    EXPECT_NEAR(hinge.y, closed.max().y, 0.02f);
    EXPECT_GT(hinge.y, car.groundClearance + 0.9f * car.height);
    const float drop = hinge.y - closed.min().y;
    EXPECT_GT(drop, 0.6f * car.height);

    door.transform().SetLocalEulerAngles({0.0f, 70.0f, 0.0f});
    const Bounds open = WorldBounds(door);
    EXPECT_NEAR(glm::distance(door.transform().position(), hinge), 0.0f, 1e-5f);
    // Turned 70 degrees about a line along the roof, its lower edge rises to within a third of
    // the door's height below the hinge and swings out to the side.
    EXPECT_LT(hinge.y - open.min().y, drop / 3.0f);
    EXPECT_LT(open.min().x, closed.min().x - 0.5f * drop);
    EXPECT_NEAR(open.size().z, closed.size().z, 0.02f) << "the hinge runs along the car";
    EXPECT_NEAR(open.max().z, closed.max().z, 0.02f);
    // The window goes up with it.
    const Mesh& mesh = *door.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh.subMeshes.size(), 3u);
    EXPECT_GT(mesh.subMeshes[2].indexCount, 0u);

    // Turned back, it closes onto the body's side again.
    door.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(glm::distance(WorldBounds(door).min(), closed.min()), 0.0f, 1e-4f);
}

TEST_F(CarTemplatesTest, EveryCarHasItsNamedPartsWhereTheyBelong) {
    GameObject& holder = GameObject::Create("Templates");
    CarTemplates::BuildAll(holder);
    ASSERT_EQ(holder.childCount(), CarCatalogue::All().size());
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        GameObject* root = holder.FindChild(car.name);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf());

        GameObject* body = root->FindChild(CarTemplates::kBody);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->GetComponent<MeshFilter>(), nullptr);
        EXPECT_NEAR(body->transform().position().y, car.groundClearance, 1e-5f);

        // The door hangs on the body's left side, between the axles, below the roof.
        GameObject* door = body->FindDeepChild(CarTemplates::kDoor);
        ASSERT_NE(door, nullptr);
        const Bounds placed = WorldBounds(*door);
        EXPECT_NEAR(placed.min().x, -0.5f * car.width, 0.02f);
        EXPECT_LT(placed.max().z, 0.5f * car.wheelBase);
        EXPECT_GT(placed.min().z, -0.5f * car.wheelBase);
        EXPECT_LT(placed.max().y, car.groundClearance + car.height);
        EXPECT_LT(placed.min().y, car.groundClearance + 0.3f * car.height);

        // Wheels stand on the ground at the corners of the wheelbase and track.
        GameObject* wheels = root->FindChild(CarTemplates::kWheelModels);
        ASSERT_NE(wheels, nullptr);
        for (size_t i = 0; i < CarTemplates::kWheels.size(); ++i) {
            GameObject* wheel = wheels->FindChild(CarTemplates::kWheels[i]);
            ASSERT_NE(wheel, nullptr) << CarTemplates::kWheels[i];
            ASSERT_NE(wheel->GetComponent<MeshFilter>(), nullptr);
            const glm::vec3 at = wheel->transform().position();
            const Bounds bounds = wheel->GetComponent<MeshFilter>()->sharedMesh()->bounds();
            EXPECT_NEAR(at.y + bounds.min().y, 0.0f, 1e-3f);
            EXPECT_NEAR(std::abs(at.x), 0.5f * car.track, 1e-5f);
            EXPECT_NEAR(std::abs(at.z), 0.5f * car.wheelBase, 1e-5f);
            EXPECT_EQ(at.x < 0, i % 2 == 0);
            EXPECT_EQ(at.z > 0, i < 2);
            EXPECT_LT(std::abs(at.x) + 0.5f * car.wheelWidth, 0.5f * car.width + 0.05f);

            // Its wheel collider rests the wheel exactly where the model stands.
            GameObject* holder = root->FindPath(std::string(CarTemplates::kWheelColliders) + "/" +
                                                std::string(CarTemplates::kWheels[i]));
            ASSERT_NE(holder, nullptr);
            const WheelCollider* collider = holder->GetComponent<WheelCollider>();
            ASSERT_NE(collider, nullptr);
            const float restDrop =
                (1.0f - collider->suspensionSpring.targetPosition) * collider->suspensionDistance;
            const glm::vec3 rest =
                holder->transform().position() + collider->center - glm::vec3(0.0f, restDrop, 0.0f);
            EXPECT_NEAR(glm::distance(rest, at), 0.0f, 1e-5f);
            EXPECT_EQ(collider->radius, car.wheelRadius);
        }
        const Rigidbody* rigidbody = root->GetComponent<Rigidbody>();
        ASSERT_NE(rigidbody, nullptr);
        EXPECT_EQ(rigidbody->mass, car.mass);

        // The centre of mass sits low, between the wheels.
        GameObject* com = root->FindChild(CarTemplates::kCentreOfMass);
        ASSERT_NE(com, nullptr);
        EXPECT_GT(com->transform().position().y, car.groundClearance);
        EXPECT_LT(com->transform().position().y, car.groundClearance + 0.5f * car.height);
    }
}

// Only the root of a clone is renamed, so the scenes find the body and the door by their names.
TEST_F(CarTemplatesTest, ACloneKeepsThePartNamesTheScenesLookFor) {
    GameObject* original = CarTemplates::Build("Passat_withDoor");
    ASSERT_NE(original, nullptr);
    GameObject& clone = GameObject::Instantiate(*original);
    EXPECT_EQ(clone.name(), "Passat_withDoor(Clone)");
    GameObject* body = clone.FindDeepChild("Body(Clone)");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(clone.FindDeepChild("Door"), nullptr);
    EXPECT_EQ(clone.FindDeepChild("Door")->parent(), body);
    // Denting the clone's body leaves the template's mesh as it was.
    Mesh* dented = body->GetComponent<MeshFilter>()->EditableMesh();
    ASSERT_NE(dented, nullptr);
    dented->vertices[0].x += 0.3f;
    const Mesh& kept =
        *original->FindChild("Body(Clone)")->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_NE(kept.vertices[0].x, dented->vertices[0].x);
}

bool IsInside(const GameObject* object, const GameObject& root) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

// The controller drives the clone's own wheels, not the template's.
TEST_F(CarTemplatesTest, ACloneDrivesItsOwnWheels) {
    const CarData& carData = *CarCatalogue::Find("Skyline_withDoor");
    GameObject& original = CarTemplates::Build(carData);
    GameObject& clone = GameObject::Instantiate(original);
    const auto* car = clone.GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->driveLayout, carData.drive);
    EXPECT_EQ(car->totalGears, carData.totalGears);
    EXPECT_EQ(car->maxSpeed, carData.maxSpeed);
    const std::array<std::pair<const Handle<GameObject>*, const Handle<CarWheel>*>, 4> wheels{
        {{&car->FrontLeftWheelTransform, &car->FrontLeftWheelCollider},
         {&car->FrontRightWheelTransform, &car->FrontRightWheelCollider},
         {&car->RearLeftWheelTransform, &car->RearLeftWheelCollider},
         {&car->RearRightWheelTransform, &car->RearRightWheelCollider}}};
    for (size_t i = 0; i < wheels.size(); ++i) {
        const GameObject* model = wheels[i].first->Get();
        const CarWheel* wheel = wheels[i].second->Get();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(model->name(), CarTemplates::kWheels[i]);
        EXPECT_EQ(wheel->gameObject().name(), CarTemplates::kWheels[i]);
        EXPECT_TRUE(IsInside(model, clone));
        EXPECT_TRUE(IsInside(&wheel->gameObject(), clone));
    }
    ASSERT_NE(car->COM.Get(), nullptr);
    EXPECT_TRUE(IsInside(car->COM.Get(), clone));
}

// A car driven into a wall is dented at every level of detail, and in its shadow: from beyond
// 40 m and 120 m the dent shows as it does up close.
TEST_F(CarTemplatesTest, ADentShowsAtEveryLevelOfDetail) {
    PhysicsWorld world(*runtime);
    Scene& scene = *SceneManager::ActiveScene();
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {60.0f, 1.0f, 60.0f};
    GameObject& wall = scene.CreateObject("Wall");
    wall.transform().SetPosition({0.0f, 1.0f, 9.0f});
    wall.AddComponent<BoxCollider>().size = {8.0f, 2.0f, 0.5f};
    const CarData& data = *CarCatalogue::Find("Passat_withDoor");
    GameObject& original = CarTemplates::Build(data);
    GameObject& car = GameObject::Instantiate(original);
    car.SetActive(true);
    auto* controller = car.GetComponent<CarController>();
    for (int i = 0; i < 60; ++i) {
        runtime->Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(controller->repaired);
    car.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 15.0f});
    for (int i = 0; i < 120 && controller->repaired; ++i) {
        runtime->Step(1.0f / 60.0f);
    }
    ASSERT_FALSE(controller->repaired) << "no dent";

    // How far the mesh's nose moved from the template's.
    const auto noseDent = [&](std::string_view level) {
        const GameObject* dented = car.FindDeepChild(level);
        const GameObject* rest = original.FindDeepChild(level);
        EXPECT_NE(dented, nullptr) << level;
        const Mesh& now = *dented->GetComponent<MeshFilter>()->sharedMesh();
        const Mesh& before = *rest->GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_NE(&now, &before) << level << " has a mesh of its own to dent";
        return std::abs(before.bounds().max().z - now.bounds().max().z);
    };
    const float near = noseDent(CarTemplates::kBody);
    EXPECT_GT(near, 0.02f);
    for (std::string_view level :
         {CarTemplates::kBodyMiddle, CarTemplates::kBodyFar, CarTemplates::kBodyShadow}) {
        EXPECT_GT(noseDent(level), 0.5f * near) << level;
    }
}

TEST_F(CarTemplatesTest, AnUnknownCarIsRefusedByName) {
    EXPECT_EQ(CarTemplates::Build("Beetle_withDoor"), nullptr);
    EXPECT_TRUE(Log::Contains("Beetle_withDoor"));
}

}  // namespace
}  // namespace lurno
