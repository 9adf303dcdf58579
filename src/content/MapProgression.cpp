#include "content/MapProgression.h"

#include <cmath>
#include <string>

#include "content/GaragePanels.h"
#include "content/QuestPanels.h"
#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/adverts/AdvertManager.h"
#include "game/flow/SceneCanvas.h"
#include "game/profile/StarSystem.h"

namespace lurno {
namespace {

constexpr const char* kGroupNames[3] = {"Normal", "Surf", "Portal"};
// Right of the minimap in the upper left corner.
constexpr float kPhoneButtonLeft = UiTheme::kMargin + UiTheme::kMinimapSize + UiTheme::kGap;

// Rings around the map's centre, one ring per group, so that no two points meet.
void AddSpawnPoints(GameObject& group, int count, float radius) {
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        GameObject& point = group.CreateChild("StarPoint" + std::to_string(i));
        point.transform().SetLocalPosition(
            {radius * std::cos(angle), 1.5f, radius * std::sin(angle)});
    }
}

}  // namespace

void MapProgression::Add(Scene& scene) {
    GameObject& system = scene.CreateObject("StarSystem");
    StarSystem& stars = system.AddComponent<StarSystem>();

    GameObject& holder = scene.CreateObject("StarTransforms");
    for (int group = 0; group < 3; ++group) {
        AddSpawnPoints(holder.CreateChild(kGroupNames[group]), kSpawnPoints[group],
                       60.0f + 40.0f * static_cast<float>(group));
    }
    stars.starTransforms = &holder;
    stars.stars = &scene.CreateObject("Stars");

    GameObject& star = scene.CreateObject("StarTemplate");
    star.SetTag(std::string(StarSystem::kStarTag));
    star.SetActive(false);
    stars.starTemplate = &star;

    QuestPanels::AddPhone(scene, {});
    // The pedals take the lower right corner of a map; the phone opens from the top row, right
    // of the minimap, as large as the driving interface's buttons beside it. The button sits on
    // the map's canvas, so that the panels opened there cover it; the phone's app still opens
    // over everything.
    if (GameObject* open = scene.Find("QuestsButton")) {
        if (GameObject* canvas = scene.Find(SceneCanvas::kName)) {
            open->SetParent(canvas, false);
        }
        const glm::vec2 size{140.0f, UiTheme::kTouchSize};
        UiBuilder::Place(*open, {0.0f, 1.0f}, {kPhoneButtonLeft, -UiTheme::kMargin}, size,
                         glm::vec2(0.0f, 1.0f));
    }
    scene.CreateObject("AdvertManager").AddComponent<AdvertManager>().settings.VideoID =
        std::string(GaragePanels::kAdvertUnitId);
}

}  // namespace lurno
