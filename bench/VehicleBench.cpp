// lurno-bench: benchmarks run by name.
//
//   lurno-bench vehicles   the cost of one physics step per car, for 1, 8, 32 and 128 cars
//                          driving on flat ground: our cars (controller, wheels and the wheel
//                          collider) against the same number of the physics library's own
//                          raycast vehicles, measured in the same run.
//   lurno-bench vehicles N ...  the same for the given car counts only (for profiling)
//   lurno-bench png        the game's PNG writer against libpng's (PngBench.cpp)
//   lurno-bench map-cards  painting the map choice's pictures, and the garage's opening with
//                          and without it (MapCardsBench.cpp)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MapCardsBench.h"
#include "PngBench.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/cars/TestGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ReferenceVehicleFleet.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"

namespace lurno {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;  // the engines start and the cars settle on their wheels
// A family car, the same class as the reference fleet's 1500 kg box.
constexpr const char* kBenchCar = "Passat_withDoor";
constexpr float kSpacing = 5.0f;

int MeasuredSteps(int cars) {
    return std::max(200, 20000 / cars);
}

double MicrosecondsPer(Clock::duration elapsed, int steps, int cars) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / (double(steps) * cars);
}

// Our cars, side by side at full throttle: every runtime frame is one fixed step, so the time
// per frame is the whole cost of a step (controller, wheels, physics).
double OurCars(int cars) {
    Runtime runtime;
    PhysicsWorld world(runtime);
    Time::SetFixedDeltaTime(kStep);
    SceneManager::Register("VehicleBench", [](SceneBuilder&) {});
    SceneManager::LoadScene("VehicleBench");
    runtime.Step(kStep);

    TestGround::Build(kSpacing * cars + 100.0f, 20000.0f,
                      GroundFrictionTable::Material(GroundFrictionTable::kDefaultGround));

    GameObject* original = CarTemplates::Build(kBenchCar);
    std::vector<CarController*> controllers;
    for (int i = 0; i < cars; ++i) {
        GameObject& car = GameObject::Instantiate(*original);
        car.transform().SetPosition({(i - 0.5f * (cars - 1)) * kSpacing, 0.0f, -9000.0f});
        car.SetActive(true);
        if (auto* controller = car.GetComponent<CarController>()) {
            controllers.push_back(controller);
        }
    }
    for (int step = 0; step < kWarmUpSteps; ++step) {
        runtime.Step(kStep);
    }
    for (CarController* controller : controllers) {
        controller->gasInput = 1.0f;
    }
    const int steps = MeasuredSteps(cars);
    const Clock::time_point start = Clock::now();
    for (int step = 0; step < steps; ++step) {
        runtime.Step(kStep);
    }
    return MicrosecondsPer(Clock::now() - start, steps, cars);
}

double ReferenceCars(int cars) {
    ReferenceVehicleFleet fleet(cars);
    for (int step = 0; step < kWarmUpSteps; ++step) {
        fleet.Step(kStep);
    }
    fleet.SetInput(1.0f, 0.0f);
    const int steps = MeasuredSteps(cars);
    const Clock::time_point start = Clock::now();
    for (int step = 0; step < steps; ++step) {
        fleet.Step(kStep);
    }
    return MicrosecondsPer(Clock::now() - start, steps, cars);
}

int Vehicles(const std::vector<int>& counts) {
    GroundFrictionTable::Register();
    VehicleSettings::Shared()->controllerType = ControlScheme::Custom;
    for (int cars : counts) {
        const double ours = OurCars(cars);
        const double reference = ReferenceCars(cars);
        std::printf(
            "cars %d: wheel-collider %.2f us/car-step, btRaycastVehicle %.2f us/car-step, "
            "ratio %.2f\n",
            cars, ours, reference, reference > 0.0 ? ours / reference : 0.0);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace
}  // namespace lurno

int main(int argc, char** argv) {
    lurno::Log::SetQuiet(true);
    if (argc >= 2 && std::strcmp(argv[1], "vehicles") == 0) {
        std::vector<int> counts;
        for (int i = 2; i < argc; ++i) {
            const int cars = std::atoi(argv[i]);
            if (cars <= 0) {
                std::fprintf(stderr, "lurno-bench: '%s' is not a car count\n", argv[i]);
                return 2;
            }
            counts.push_back(cars);
        }
        if (counts.empty()) {
            counts = {1, 8, 32, 128};
        }
        return lurno::Vehicles(counts);
    }
    if (argc == 2 && std::strcmp(argv[1], "png") == 0) {
        return lurno::PngWriterBench();
    }
    if (argc == 2 && std::strcmp(argv[1], "map-cards") == 0) {
        return lurno::MapCardsBench();
    }
    std::fprintf(stderr, "usage: lurno-bench vehicles [CARS...] | png | map-cards\n");
    return 2;
}
