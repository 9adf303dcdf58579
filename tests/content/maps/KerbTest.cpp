// The City's kerbs as every catalogue car meets them: each car, with its own body collider,
// wheels and clearance, is driven at a kerb of the real map at several angles and speeds and
// ends up on the pavement still rolling, with a jolt through the body and no blow to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/maps/CityMap.h"
#include "content/maps/MapWorld.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameClassState.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"

namespace lurno {
namespace {

constexpr float kStep = 0.02f;

struct Approach {
    float degrees;  // between the car's path and the kerb line
    float kmh;
};

class KerbTest : public ::testing::TestWithParam<const CarData*> {
protected:
    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        GroundFrictionTable::Register();
        Time::SetFixedDeltaTime(kStep);
        VehicleSettings::Shared()->controllerType = ControlScheme::Custom;
        runtime = std::make_unique<Runtime>();
        world = std::make_unique<PhysicsWorld>(*runtime);
        SceneManager::Register("KerbTest", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) { MapWorld::Build(scene, "City"); });
        });
        ASSERT_TRUE(SceneManager::LoadScene("KerbTest"));
        runtime->Step(kStep);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        runtime.reset();
        Resources::Clear();
        Log::SetQuiet(false);
    }

    struct Crossing {
        bool mounted = false;  // wholly on the pavement, upright and still rolling
        float endKmh = 0.0f;
        float joltG = 0.0f;  // the largest change of vertical speed in one step, in g
        bool dented = false;
    };

    // A fresh car of the catalogue is driven at the car park's west kerb along `approach`.
    Crossing Cross(const Approach& approach) {
        const CarData& data = *GetParam();
        GameObject& car = CarTemplates::Build(data, nullptr);
        const float a = glm::radians(approach.degrees);
        const glm::vec3 heading{std::sin(a), 0.0f, std::cos(a)};
        // How far the body reaches across the kerb line from its centre.
        const float reach = 0.5f * data.length * std::sin(a) + 0.5f * data.width * std::cos(a);
        // The centre crosses the kerb between two street lights. The car starts a metre of its
        // path before the point where its nearest corner is 0.6 m short of the kerb.
        const glm::vec2 kerb = CityMap::CarParkWestKerb();
        const glm::vec2 crossing{kerb.x, kerb.y - 11.0f};
        const float run = (reach + 0.6f) / std::sin(a) + 1.0f;
        const glm::vec3 start{crossing.x - heading.x * run, 0.0f, crossing.y - heading.z * run};
        car.transform().SetPosition(start + glm::vec3(0.0f, 0.05f, 0.0f));
        car.transform().SetEulerAngles({0.0f, approach.degrees, 0.0f});
        car.SetActive(true);
        auto& controller = *car.GetComponent<CarController>();
        Rigidbody& body = *controller.rigidbody();
        for (int i = 0; i < 50; ++i) {
            runtime->Step(kStep);
        }
        const float speed = approach.kmh / 3.6f;
        // The wheels take up the speed first, and then the car, level and rolling as it would
        // arrive on the road, goes back to its start.
        body.SetVelocity(heading * speed);
        for (int i = 0; i < 15; ++i) {
            runtime->Step(kStep);
        }
        car.transform().SetPosition(start + glm::vec3(0.0f, car.transform().position().y, 0.0f));
        car.transform().SetEulerAngles({0.0f, approach.degrees, 0.0f});
        body.SetVelocity(heading * speed);
        body.SetAngularVelocity(glm::vec3(0.0f));

        Crossing result;
        float lastVy = body.velocity().y;
        for (int i = 0; i < 400 && !result.mounted; ++i) {
            // The driver holds the speed over the kerb, as he would to climb it.
            controller.gasInput = controller.speed < approach.kmh ? 1.0f : 0.0f;
            runtime->Step(kStep);
            const float vy = body.velocity().y;
            result.joltG = std::max(result.joltG, std::abs(vy - lastVy) / kStep / 9.81f);
            lastVy = vy;
            result.dented = result.dented || !controller.repaired;
            const float behind =
                car.transform().position().x - CityMap::CarParkWestKerb().x - reach;
            result.endKmh = glm::length(body.velocity()) * 3.6f;
            result.mounted = behind > 0.3f && car.transform().up().y > 0.9f &&
                             result.endKmh > 0.5f * approach.kmh;
        }
        GameObject::Destroy(car);
        runtime->Step(kStep);
        return result;
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
};

TEST_P(KerbTest, EveryApproachMountsTheKerbWithAJoltAndTheBodyClear) {
    for (const float degrees : {25.0f, 45.0f, 90.0f}) {
        for (const float kmh : {15.0f, 40.0f, 70.0f, 100.0f}) {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees at " << kmh << " km/h");
            const Crossing c = Cross({degrees, kmh});
            EXPECT_TRUE(c.mounted) << "stopped at " << c.endKmh << " km/h";
            EXPECT_GT(c.joltG, 0.15f) << "the kerb went unfelt";
            EXPECT_FALSE(c.dented) << "the body struck the kerb";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, KerbTest, ::testing::ValuesIn([] {
                             std::vector<const CarData*> cars;
                             for (const CarData& car : CarCatalogue::All()) {
                                 cars.push_back(&car);
                             }
                             return cars;
                         }()),
                         [](const auto& info) {
                             std::string name(info.param->name);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace lurno
