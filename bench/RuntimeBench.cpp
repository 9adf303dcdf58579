// Cost of one frame of the runtime with many live components and running sequences, against
// the 16.6 ms frame budget of a 60 Hz game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace lurno {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

class Spinner : public Component {
    LURNO_COMPONENT(Spinner)

protected:
    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}, 1.0f); }
};

class Blinker : public Component {
    LURNO_COMPONENT(Blinker)

protected:
    void Start() override { StartSequence(Blink()); }

private:
    Sequence Blink() {
        while (true) {
            co_await Wait(0.1f);
            ++blinks;
        }
    }
    int blinks = 0;
};

void BM_Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    auto runtime = std::make_unique<Runtime>();
    SceneManager::Register("BenchFrame", [objects](SceneBuilder& builder) {
        builder.Step([objects](Scene& scene) {
            GameObject& root = scene.CreateObject("Root");
            for (int i = 0; i < objects; ++i) {
                GameObject& object = root.CreateChild("Object");
                object.AddComponent<Spinner>();
                object.AddComponent<Blinker>();
            }
        });
    });
    SceneManager::LoadScene("BenchFrame");
    runtime->Step(1.0f / 60.0f);
    runtime->Step(1.0f / 60.0f);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        runtime->Step(1.0f / 60.0f);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perFrame = elapsed.count() / static_cast<double>(state.iterations());
    // The frame's time divided by the 16.6 ms budget: 1.0 would use the whole budget.
    state.counters["share_of_budget"] = perFrame / kFrameBudgetSeconds;
    state.counters["components"] = 2.0 * objects;
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace lurno

BENCHMARK_MAIN();
