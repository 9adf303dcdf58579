// Shared fixture of the vehicle tests: a runtime with a physics world, a flat ground, and a car
// rig built in code (body box, four wheels, a deformable body mesh, wheel models, COM), stepped
// at the 50 Hz physics step, one physics step a frame. A catalogue car can be loaded instead,
// on the drive test's ground, and frames of any length can be stepped.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/cars/TestGround.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/GameClassState.h"
#include "game/car/CarController.h"
#include "game/car/CarWheel.h"
#include "game/car/VehicleSettings.h"
#include "game/car/WaterDriving.h"
#include "game/modes/ParkingFlags.h"

namespace lurno::test {

struct CarRig {
    float mass = 1500.0f;
    DriveLayout drive = DriveLayout::RWD;
    float engineTorque = 2000.0f;
    float maxSpeed = 220.0f;
    glm::vec3 position{0.0f, 0.0f, 0.0f};  // where the tyres touch the ground
    float yawDegrees = 0.0f;
    int extraRearWheels = 0;
    std::function<void(CarController&)> configure = nullptr;  // runs before the car wakes
};

// A closed box mesh of `cells` × `cells` quads per face (vertices not shared between faces).
inline MeshRef BoxMesh(const glm::vec3& size, int cells) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Body";
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = -1; side <= 1; side += 2) {
            const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            for (int i = 0; i <= cells; ++i) {
                for (int j = 0; j <= cells; ++j) {
                    glm::vec3 p(0.0f);
                    p[axis] = half[axis] * static_cast<float>(side);
                    p[u] = -half[u] + size[u] * static_cast<float>(i) / static_cast<float>(cells);
                    p[v] = -half[v] + size[v] * static_cast<float>(j) / static_cast<float>(cells);
                    mesh->vertices.push_back(p);
                }
            }
            const auto row = static_cast<std::uint32_t>(cells + 1);
            for (int i = 0; i < cells; ++i) {
                for (int j = 0; j < cells; ++j) {
                    const std::uint32_t a =
                        base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
                    const std::uint32_t quad[6] = {a, a + row, a + 1, a + 1, a + row, a + row + 1};
                    for (std::uint32_t index : quad) {
                        mesh->triangles.push_back(index);
                    }
                }
            }
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

class VehicleTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kWheelRadius = 0.34f;
    static constexpr const char* kScene = "VehicleTestScene";
    static constexpr const char* kCatalogueScene = "CatalogueCarScene";

    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        input = std::make_unique<InputSystem>(*runtime);
        world = std::make_unique<PhysicsWorld>(*runtime);
        settings = VehicleSettings::Shared();
        // Tests write the inputs themselves.
        settings->controllerType = ControlScheme::Custom;
        asphalt = std::make_shared<PhysicMaterial>();
        asphalt->name = "Asphalt";
    }

    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        input.reset();
        runtime.reset();
        Resources::Clear();
        Input::Reset();
        Log::SetQuiet(false);
    }

    // Loads a scene with the flat ground, the cars of `rigs` and whatever `extra` adds.
    void LoadScene(const std::vector<CarRig>& rigs,
                   const std::function<void(Scene&)>& extra = nullptr) {
        cars.clear();
        SceneManager::Register(kScene, [this, rigs, extra](SceneBuilder& builder) {
            builder.Step([this, rigs, extra](Scene& scene) {
                GameObject& ground = scene.CreateObject("Ground");
                ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
                auto& box = ground.AddComponent<BoxCollider>();
                box.size = glm::vec3(2000.0f, 1.0f, 2000.0f);
                box.sharedMaterial = asphalt;
                for (size_t i = 0; i < rigs.size(); ++i) {
                    cars.emplace_back(&BuildCar(scene, rigs[i], "Car" + std::to_string(i)));
                }
                if (extra) {
                    extra(scene);
                }
            });
        });
        ASSERT_TRUE(SceneManager::LoadScene(kScene));
        runtime->Step(kStep);
    }

    void LoadCar(const CarRig& rig = {}, const std::function<void(Scene&)>& extra = nullptr) {
        LoadScene({rig}, extra);
    }

    CarController& BuildCar(Scene& scene, const CarRig& rig, const std::string& name) {
        GameObject& root = scene.CreateObject(name);
        root.transform().SetPosition(rig.position + glm::vec3(0.0f, kWheelRadius, 0.0f));
        root.transform().SetEulerAngles(glm::vec3(0.0f, rig.yawDegrees, 0.0f));
        auto& body = root.AddComponent<Rigidbody>();
        body.mass = rig.mass;
        auto& hull = root.AddComponent<BoxCollider>();
        hull.center = glm::vec3(0.0f, 0.45f, 0.0f);
        hull.size = glm::vec3(1.8f, 0.7f, 4.2f);
        auto& car = root.AddComponent<CarController>();
        car.driveLayout = rig.drive;
        car.engineTorque = rig.engineTorque;
        car.maxSpeed = rig.maxSpeed;

        GameObject& bodyMesh = root.CreateChild("Body");
        bodyMesh.transform().SetLocalPosition(glm::vec3(0.0f, 0.45f, 0.0f));
        bodyMesh.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh(glm::vec3(1.8f, 0.7f, 4.2f), 6));

        GameObject& com = root.CreateChild("COM");
        com.transform().SetLocalPosition(glm::vec3(0.0f, 0.25f, 0.0f));
        car.COM = com;

        GameObject& models = root.CreateChild("Wheel Models");
        GameObject& colliders = root.CreateChild("Wheel Colliders");
        struct Corner {
            const char* name;
            glm::vec3 at;
        };
        std::vector<Corner> corners = {{"FL", {-0.8f, 0.0f, 1.35f}},
                                       {"FR", {0.8f, 0.0f, 1.35f}},
                                       {"RL", {-0.8f, 0.0f, -1.35f}},
                                       {"RR", {0.8f, 0.0f, -1.35f}}};
        for (int i = 0; i < rig.extraRearWheels; ++i) {
            const float z = -2.0f - 0.7f * static_cast<float>(i / 2);
            corners.push_back({"Extra", {i % 2 == 0 ? -0.8f : 0.8f, 0.0f, z}});
        }
        for (size_t i = 0; i < corners.size(); ++i) {
            GameObject& model = models.CreateChild(corners[i].name);
            model.transform().SetLocalPosition(corners[i].at);
            GameObject& object = colliders.CreateChild(corners[i].name);
            object.transform().SetLocalPosition(corners[i].at);
            auto& wheel = object.AddComponent<WheelCollider>();
            wheel.radius = kWheelRadius;
            wheel.suspensionDistance = 0.2f;
            wheel.center = glm::vec3(0.0f, 0.1f, 0.0f);
            wheel.suspensionSpring = JointSpring{35000.0f, 4500.0f, 0.5f};
            wheel.forceAppPointDistance = 0.1f;
            auto& carWheel = object.AddComponent<CarWheel>();
            switch (i) {
                case 0:
                    car.FrontLeftWheelCollider = carWheel;
                    car.FrontLeftWheelTransform = model;
                    break;
                case 1:
                    car.FrontRightWheelCollider = carWheel;
                    car.FrontRightWheelTransform = model;
                    break;
                case 2:
                    car.RearLeftWheelCollider = carWheel;
                    car.RearLeftWheelTransform = model;
                    break;
                case 3:
                    car.RearRightWheelCollider = carWheel;
                    car.RearRightWheelTransform = model;
                    break;
                default:
                    car.ExtraRearWheelsCollider.emplace_back(carWheel);
                    car.ExtraRearWheelsTransform.emplace_back(model);
                    break;
            }
        }
        if (rig.configure) {
            rig.configure(car);
        }
        return car;
    }

    // A copy of the catalogue car `name`, as the maps spawn it from its template, standing at
    // `position` facing +z on the drive test's flat ground, of the default ground unless told.
    // The ground is made of 100 m tiles; a car nose-down on a tile's edge can catch on it.
    CarController& LoadCatalogueCar(std::string_view name,
                                    std::string_view ground = GroundFrictionTable::kDefaultGround,
                                    const glm::vec3& position = glm::vec3(0.0f)) {
        cars.clear();
        GroundFrictionTable::Register();
        SceneManager::Register(kCatalogueScene, [](SceneBuilder&) {});
        EXPECT_TRUE(SceneManager::LoadScene(kCatalogueScene));
        runtime->Step(kStep);
        TestGround::Build(400.0f, 2000.0f, GroundFrictionTable::Material(ground));
        const CarData* data = CarCatalogue::Find(name);
        EXPECT_NE(data, nullptr) << name;
        GameObject& copy = GameObject::Instantiate(CarTemplates::Build(*data));
        copy.transform().SetPosition(position);
        copy.SetActive(true);
        cars.emplace_back(copy.GetComponent<CarController>());
        return car();
    }

    CarController& car(size_t index = 0) { return *cars.at(index); }
    Rigidbody& body(size_t index = 0) { return *car(index).rigidbody(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            runtime->Step(kStep);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }
    // Frames of `frame` seconds, the physics still stepping at kStep: as many physics steps a
    // frame as the elapsed time needs (none in some short frames, several in a long one).
    void StepFrames(float frame, int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(frame);
        }
    }
    // Steps until `done` holds; the seconds it took, or -1 after `limit` seconds.
    float StepUntil(const std::function<bool()>& done, float limit) {
        const int steps = static_cast<int>(std::lround(limit / kStep));
        for (int i = 1; i <= steps; ++i) {
            Step();
            if (done()) {
                return static_cast<float>(i) * kStep;
            }
        }
        return -1.0f;
    }
    // Lets a fresh car settle on its wheels with the engine started.
    void Settle() { StepSeconds(1.5f); }

    // One step with the car sliding sideways at `sideways` m/s while it rolls forward at
    // `forward` m/s.
    void Slide(float forward, float sideways) {
        const Transform& t = car().transform();
        body().SetVelocity(t.forward() * forward + t.right() * sideways);
        Step();
    }

    float ForwardSpeed(size_t index = 0) {
        return glm::dot(body(index).velocity(), car(index).transform().forward());
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> world;
    std::shared_ptr<VehicleSettings> settings;
    PhysicMaterialRef asphalt;
    std::vector<Handle<CarController>> cars;
};

}  // namespace lurno::test
