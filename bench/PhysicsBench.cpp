// Cost of the physics step: our wheel model on N four-wheel rigs against the physics library's
// own raycast vehicle on N cars in the same run, a pile of resting and falling boxes, and ray
// queries. Each case also reports the heap allocations per step once the scene runs (the
// target is zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ReferenceVehicleFleet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the global allocator: malloc underneath, so GCC's pairing check
// cannot see that new and delete match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace lurno {
namespace {

constexpr float kStep = 0.02f;

// A runtime at 50 Hz with a physics world and an empty scene.
struct PhysicsScene {
    PhysicsScene() {
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        Time::SetFixedDeltaTime(kStep);
        world = std::make_unique<PhysicsWorld>(*runtime);
        SceneManager::Register("PhysicsBench", [](SceneBuilder&) {});
        SceneManager::LoadScene("PhysicsBench");
        runtime->Step(kStep);
    }
    ~PhysicsScene() {
        runtime.reset();
        world.reset();
    }

    void Ground(float half) {
        auto& box = GameObject::Create("Ground").AddComponent<BoxCollider>();
        box.size = glm::vec3(half * 2.0f, 1.0f, half * 2.0f);
        box.center = glm::vec3(0.0f, -0.5f, 0.0f);
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
};

std::vector<WheelCollider*> AddRig(const glm::vec3& position) {
    GameObject& car = GameObject::Create("Rig");
    car.transform().SetPosition(position);
    car.AddComponent<BoxCollider>().size = glm::vec3(1.8f, 0.5f, 4.2f);
    car.AddComponent<Rigidbody>().mass = 1500.0f;
    std::vector<WheelCollider*> wheels;
    for (const glm::vec3& corner :
         {glm::vec3(-0.8f, -0.1f, 1.4f), glm::vec3(0.8f, -0.1f, 1.4f),
          glm::vec3(-0.8f, -0.1f, -1.4f), glm::vec3(0.8f, -0.1f, -1.4f)}) {
        GameObject& object = car.CreateChild("Wheel");
        object.transform().SetLocalPosition(corner);
        auto& wheel = object.AddComponent<WheelCollider>();
        wheel.radius = 0.35f;
        wheel.suspensionDistance = 0.3f;
        wheel.forceAppPointDistance = 0.1f;
        wheels.push_back(&wheel);
    }
    // Rear-wheel drive.
    wheels[2]->motorTorque = 400.0f;
    wheels[3]->motorTorque = 400.0f;
    return wheels;
}

// Runs `step` for every benchmark iteration and reports microseconds per body-step and heap
// allocations per step.
template <typename Step>
void Measure(benchmark::State& state, int bodies, Step&& step) {
    const long before = gAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
    }
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    const double steps = static_cast<double>(state.iterations());
    state.counters["us_per_body_step"] = elapsed.count() / (steps * bodies);
    state.counters["allocs_per_step"] = static_cast<double>(gAllocations.load() - before) / steps;
}

void BM_WheelColliderCars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    PhysicsScene scene;
    scene.Ground(5000.0f);
    for (int i = 0; i < cars; ++i) {
        AddRig(glm::vec3(static_cast<float>(i) * 5.0f, 0.6f, 0.0f));
    }
    scene.runtime->Step(kStep);
    scene.runtime->Step(kStep);
    Measure(state, cars, [&] { scene.runtime->Step(kStep); });
}
BENCHMARK(BM_WheelColliderCars)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

void BM_ReferenceVehicleCars(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    ReferenceVehicleFleet fleet(cars);
    fleet.Step(kStep);
    fleet.Step(kStep);
    Measure(state, cars, [&] { fleet.Step(kStep); });
}
BENCHMARK(BM_ReferenceVehicleCars)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

// Boxes dropped in a grid onto the ground: they fall, stack contacts and go to sleep.
void BM_BoxPile(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    PhysicsScene scene;
    scene.Ground(500.0f);
    for (int i = 0; i < boxes; ++i) {
        GameObject& object = GameObject::Create("Box");
        object.transform().SetPosition(glm::vec3(static_cast<float>(i % 16) * 1.5f,
                                                 0.5f + static_cast<float>(i / 256) * 1.1f,
                                                 static_cast<float>((i / 16) % 16) * 1.5f));
        object.AddComponent<BoxCollider>();
        object.AddComponent<Rigidbody>().sleepThreshold = 0.0f;  // keep them all simulated
    }
    scene.runtime->Step(kStep);
    scene.runtime->Step(kStep);
    Measure(state, boxes, [&] { scene.runtime->Step(kStep); });
}
BENCHMARK(BM_BoxPile)->Arg(64)->Arg(512);

void BM_Raycast(benchmark::State& state) {
    PhysicsScene scene;
    scene.Ground(500.0f);
    for (int i = 0; i < 1000; ++i) {
        GameObject& object = GameObject::Create("Crate");
        object.transform().SetPosition(glm::vec3(static_cast<float>(i % 40) * 10.0f - 200.0f, 0.5f,
                                                 static_cast<float>(i / 40) * 10.0f - 125.0f));
        object.AddComponent<BoxCollider>();
    }
    scene.runtime->Step(kStep);
    RaycastHit hit;
    float x = -200.0f;
    const long before = gAllocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Physics::Raycast(glm::vec3(x, 10.0f, 3.0f), glm::vec3(0.3f, -1.0f, 0.1f), hit));
        x = x > 200.0f ? -200.0f : x + 0.37f;
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast);

}  // namespace
}  // namespace lurno

BENCHMARK_MAIN();
