// Cost of the dressed man each drawn frame: skinning his merged mesh on the CPU under a walk,
// against skinning the same outfit as separate pieces (the character scene's case) and against
// the 16.6 ms frame budget of a 60 Hz game.
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "content/characters/Avatar.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SkinnedMeshCombiner.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameClassState.h"
#include "game/custom/ClothChange.h"

namespace lurno {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Counts CPU time of the calling thread only, so time spent asleep or work on other threads is
// left out. Only the difference between two readings means anything.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Holds one form of the outfit, ready to skin. The scene goes through the static SceneManager, so
// one instance must be gone before the next is built.
class AvatarBench {
public:
    explicit AvatarBench(bool merged) {
        Log::SetQuiet(true);
        GameClassState::Register();
        runtime_ = std::make_unique<Runtime>();
        SceneManager::Register("AvatarBench", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                Avatar::BuildModel(scene, "MainMale_Free", {0.0f, 0.0f, 0.0f}, 0.0f);
            });
        });
        (void)SceneManager::LoadScene("AvatarBench");
        // The load completes inside a runtime step; without this one the Find below would have no
        // built scene to search.
        runtime_->Step(1.0f / 60.0f);
        GameObject* model = SceneManager::ActiveScene()->Find("MainMale_Free");
        animator_ = model->GetComponent<Animator>();
        animator_->SetFloat("Forward", 0.5f);
        animator_->Play("Walk");
        model->AddComponent<ClothChange>();
        GameObject* male = model->FindChild("Male");
        if (merged) {
            pieces_ = {male->GetComponent<SkinnedMeshCombiner>()->Combine()};
        } else {
            male->GetComponentsInChildren(pieces_);
        }
        // Summed once here, so the count adds nothing to the timed frames.
        for (const SkinnedMeshRenderer* piece : pieces_) {
            vertices_ += piece->sharedMesh->vertices.size();
        }
    }
    // The scene is shut down while the runtime still exists, and only then is the runtime
    // released.
    ~AvatarBench() {
        SceneManager::Shutdown();
        runtime_.reset();
    }

    // The pose is advanced before skinning, so each piece is skinned to this frame's pose. The
    // runtime is not stepped, which keeps other scene work and drawing out of the figure.
    void Frame() {
        animator_->Advance(1.0f / 60.0f);
        for (SkinnedMeshRenderer* piece : pieces_) {
            piece->Skin();
        }
    }
    size_t pieces() const { return pieces_.size(); }
    size_t vertices() const { return vertices_; }

private:
    std::unique_ptr<Runtime> runtime_;
    Animator* animator_ = nullptr;
    // Not owned: these point into the loaded scene and last only until the destructor shuts it
    // down.
    std::vector<SkinnedMeshRenderer*> pieces_;
    size_t vertices_ = 0;
};

// Mean CPU seconds per frame; `frames` must be above zero because it divides the total.
double SecondsPerFrame(AvatarBench& bench, int frames) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        bench.Frame();
    }
    return (ThreadCpuSeconds() - start) / frames;
}

void BM_SkinTheDressedMan(benchmark::State& state) {
    const bool merged = state.range(0) == 1;
    double reference = 0.0;
    {
        // The other form, measured in the same run.
        AvatarBench other(!merged);
        // The mean of 200 frames. The block then ends, destroying this instance before the
        // measured one is built.
        reference = SecondsPerFrame(other, 200);
    }
    AvatarBench bench(merged);
    const double start = ThreadCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        bench.Frame();
        ++frames;
    }
    const double perFrame = (ThreadCpuSeconds() - start) / static_cast<double>(frames);
    state.counters["cpu_ms"] = perFrame * 1000.0;
    state.counters["share_of_budget"] = perFrame / kFrameBudgetSeconds;
    // Below 1 means this form is cheaper: 0.4 ms against a reference of 0.8 ms gives 0.5.
    state.counters["vs_other_form"] = perFrame / reference;
    state.counters["meshes"] = static_cast<double>(bench.pieces());
    state.counters["vertices"] = static_cast<double>(bench.vertices());
}
// 1: the merged mesh of the garages and maps; 0: the character scene's separate pieces.
BENCHMARK(BM_SkinTheDressedMan)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lurno

BENCHMARK_MAIN();
