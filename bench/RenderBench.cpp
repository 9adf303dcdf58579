// Cost of drawing a frame: a scene of 2,000 meshes under a shadowing sun with a full interface
// over it, and reading a 1024 x 1024 render target back, each against the 16.6 ms frame budget
// of a 60 Hz game. The GL cases need a display (run under run-in-xvfb.sh on a machine without
// one); the null renderer's case measures the CPU work every frame does before any GL call.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lurno {
namespace {

// Builds one fixed scene, then times how long a frame or a pixel read takes on it. Each benchmark
// constructs a RenderBench, which brings up a runtime, an optional window and the scene filled by
// BuildScene, in that order. It then renders one untimed frame and measures only its loop. The two
// frame cases count the calling thread's CPU time and hand it to Report, while the read-back case
// counts elapsed time itself. A case that needs a window skips itself when none could be opened.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kMeshes = 2000;

// Time spent blocked, or used by other threads, is not counted. Only the difference between two
// readings taken on the same thread is meaningful.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

GameObject& Element(GameObject& parent, glm::vec2 position, glm::vec2 size) {
    GameObject& object = parent.CreateChild("Element");
    auto& rect = object.AddComponent<RectTransform>();
    // With anchor and pivot both at zero, position is the offset between matching corners of
    // parent and element, so callers can lay out a plain grid.
    rect.SetAnchor({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

void BuildScene(Scene& scene) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Camera>().farClipPlane = 500.0f;
    camera.transform().SetPosition({0, 25, -60});
    camera.transform().SetEulerAngles({20, 0, 0});
    scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
    // All the meshes share this one box and draw from 20 materials, so each material is used by
    // 100 of them.
    const MeshRef box = Shapes::Box({1.5f, 1.5f, 3.0f});
    MaterialRef paints[20];
    for (int i = 0; i < 20; ++i) {
        paints[i] = MakeMaterial({i / 20.0f, 0.5f, 1.0f - i / 20.0f, 1.0f}, i % 2, 0.5f);
    }
    for (int i = 0; i < kMeshes; ++i) {
        GameObject& object = scene.CreateObject("Mesh");
        // Gives 40 rows of 50: mesh 1234 is in column 34, row 24, so x = 34 * 2.5 - 62 = 23 and z
        // = 96. The height of 0.75 is half the box's 1.5, which rests it on y = 0.
        object.transform().SetPosition({(i % 50) * 2.5f - 62.0f, 0.75f, (i / 50) * 4.0f});
        object.AddComponent<MeshFilter>().SetSharedMesh(box);
        object.AddComponent<MeshRenderer>().materials = {paints[i % 20]};
    }
    // A full interface: panels, buttons with labels, bars and a dashboard text.
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<CanvasScaler>();
    for (int i = 0; i < 60; ++i) {
        GameObject& panel =
            Element(canvas, {(i % 12) * 105.0f + 10.0f, (i / 12) * 70.0f + 10.0f}, {95.0f, 60.0f});
        Image& image = panel.AddComponent<Image>();
        image.color = {0.1f, 0.1f, 0.15f, 0.8f};
        // Every third panel, 20 of the 60, takes the radial fill path instead of the default one.
        if (i % 3 == 0) {
            image.type = Image::Type::Filled;
            image.fillMethod = Image::FillMethod::Radial360;
            image.fillAmount = 0.7f;
        }
        GameObject& label = Element(panel, {0, 0}, {95.0f, 60.0f});
        label.AddComponent<Text>().text = "Button " + std::to_string(i);
        label.GetComponent<Text>()->fontSize = 18.0f;
    }
    GameObject& speed = Element(canvas, {900, 600}, {360, 100});
    speed.AddComponent<Text>().text = "Speed 187 km/h  Gear 4  RPM 6200";
}

class RenderBench {
public:
    explicit RenderBench(bool window) {
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        if (window) {
            WindowSettings settings;
            // With vsync on, Swap could wait for the display's refresh and the measured real time
            // would show the monitor's rate.
            settings.vsync = false;
            platform = Platform::Open(*runtime, settings);
        }
        SceneManager::Register("RenderBench",
                               [](SceneBuilder& builder) { builder.Step(BuildScene); });
        SceneManager::LoadScene("RenderBench");
        runtime->Step(1.0f / 60.0f);
    }
    // The scene goes first, while the runtime and platform its components may use still exist. The
    // platform was opened on the runtime, so it is released before it.
    ~RenderBench() {
        SceneManager::Shutdown();
        platform.reset();
        runtime.reset();
    }
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Platform> platform;
};

// For example, 0.5 s over 100 iterations is 0.005 s a frame: cpu_ms is 5 and share_of_budget is
// 0.3.
void Report(benchmark::State& state, double cpuSeconds) {
    const double perFrame = cpuSeconds / static_cast<double>(state.iterations());
    // The main thread's CPU time per frame divided by the 16.6 ms budget.
    state.counters["cpu_ms"] = perFrame * 1000.0;
    state.counters["share_of_budget"] = perFrame / kFrameBudgetSeconds;
}

void BM_FrameCpuNullRenderer(benchmark::State& state) {
    RenderBench bench(false);
    NullRenderer renderer;
    // Keeps first-frame setup work out of the measurement.
    renderer.RenderFrame(1280, 720);
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        renderer.RenderFrame(1280, 720);
        benchmark::DoNotOptimize(renderer.lastFrame().passCount);
    }
    Report(state, ThreadCpuSeconds() - start);
    // Counts the opaque list of the first pass only, as left by the last iteration; triangles come
    // from the whole frame.
    state.counters["draws"] = static_cast<double>(renderer.lastFrame().passes[0].opaque.size());
    state.counters["triangles"] = static_cast<double>(renderer.lastFrame().triangleCount());
}
BENCHMARK(BM_FrameCpuNullRenderer)->Unit(benchmark::kMillisecond);

void BM_FrameCpuGlRenderer(benchmark::State& state) {
    RenderBench bench(true);
    if (!bench.platform) {
        state.SkipWithError("no display: run under tests/engine/platform/run-in-xvfb.sh");
        // Returning here matters, because everything below dereferences the platform.
        return;
    }
    GlRenderer& renderer = bench.platform->renderer();
    renderer.RenderFrame(1280, 720);
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        renderer.RenderFrame(1280, 720);
        bench.platform->window().Swap();
    }
    Report(state, ThreadCpuSeconds() - start);
}
// Real time sets the iteration count and the reported time, while the counters from Report still
// hold CPU time alone.
BENCHMARK(BM_FrameCpuGlRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBack1024(benchmark::State& state) {
    RenderBench bench(true);
    if (!bench.platform) {
        state.SkipWithError("no display: run under tests/engine/platform/run-in-xvfb.sh");
        return;
    }
    Camera* camera = SceneManager::Find("Camera")->GetComponent<Camera>();
    // The camera is redirected before the single render below, so the loop reads the same finished
    // image again and again and no drawing is timed.
    camera->targetTexture = std::make_shared<RenderTexture>(1024, 1024);
    GlRenderer& renderer = bench.platform->renderer();
    renderer.RenderFrame(1280, 720);
    Texture2D pixels(1024, 1024, false);
    // Wall time is used because a thread waiting for the GPU to deliver pixels may use little CPU
    // time.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.ReadPixels(*camera->targetTexture, pixels));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perRead = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["ms"] = perRead * 1000.0;
    state.counters["share_of_budget"] = perRead / kFrameBudgetSeconds;
}
BENCHMARK(BM_ReadBack1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lurno

BENCHMARK_MAIN();
