// lurno-bench map-cards: what the map choice's pictures cost. Each map's overview painted
// afresh (the median of kRuns), against the time the garage takes to open the first time in a
// process, when it paints them (and, for scale, the second time, when they and everything else
// the garage builds from are cached).
#include "MapCardsBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/GameScenes.h"
#include "content/MapCards.h"
#include "content/maps/MapOverview.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 21;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from asking for the garage to its first frame as the active scene.
double OpenGarage(Runtime& runtime) {
    const Clock::time_point start = Clock::now();
    SceneManager::LoadScene("Garage");
    while (SceneManager::ActiveSceneName() != "Garage") {
        runtime.Step(1.0f / 60.0f);
    }
    runtime.Step(1.0f / 60.0f);
    return Milliseconds(Clock::now() - start);
}

}  // namespace

int MapCardsBench() {
    Log::SetQuiet(true);
    double total = 0.0;
    for (std::string_view map : ProfileKeys::MapNames()) {
        std::vector<double> runs;
        for (int i = 0; i < kRuns; ++i) {
            const Clock::time_point start = Clock::now();
            const TextureRef picture = MapCards::Paint(MapOverview::Of(map), MapCards::kTexels);
            runs.push_back(Milliseconds(Clock::now() - start));
        }
        const double median = Median(runs);
        total += median;
        std::printf("map-cards: %-15.*s painted in %6.2f ms (median of %d)\n",
                    static_cast<int>(map.size()), map.data(), median, kRuns);
    }
    std::printf("map-cards: all five pictures   %6.2f ms\n", total);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "lurno-map-cards-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    DataFolder::SetOverride(folder);
    if (!PrefsStore::Open(folder / "profile.db")) {
        std::printf("map-cards: cannot open a profile\n");
        return 1;
    }
    double first = 0.0;
    double second = 0.0;
    {
        Runtime runtime;
        InputSystem input(runtime);
        PhysicsWorld physics(runtime);
        GameScenes::Register();
        first = OpenGarage(runtime);
        SceneManager::LoadScene("GarageMenu");
        runtime.Step(1.0f / 60.0f);
        runtime.Step(1.0f / 60.0f);
        second = OpenGarage(runtime);
        SceneManager::Shutdown();
    }
    PrefsStore::Close();
    std::filesystem::remove_all(folder);
    std::printf(
        "map-cards: the garage opened in %.1f ms the first time, pictures painted included "
        "(%.1f ms the second time, with them and every other cache warm)\n",
        first, second);
    std::printf("map-cards: the pictures are %.1f %% of the first opening\n",
                100.0 * total / first);
    return 0;
}

}  // namespace lurno
