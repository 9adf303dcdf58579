#include "content/MapProgression.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/GaragePanels.h"
#include "content/PhonePanels.h"
#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "content/maps/MapMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/adverts/AdvertManager.h"
#include "game/controls/MinimapMarker.h"
#include "game/flow/SceneCanvas.h"
#include "game/profile/StarSpin.h"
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

// A five-pointed star standing upright, `depth` thick, its points `outer` from the middle.
MeshRef StarMesh(float outer, float inner, float depth) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Star";
    constexpr int kPoints = 5;
    std::vector<glm::vec2> rim;
    for (int i = 0; i < 2 * kPoints; ++i) {
        const float angle = 3.14159265f * static_cast<float>(i) / kPoints;
        const float r = i % 2 == 0 ? outer : inner;
        rim.emplace_back(r * std::sin(angle), r * std::cos(angle));
    }
    const auto add = [&](glm::vec3 p, glm::vec3 n) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(n);
        return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
    };
    // Each face is a fan round its centre; the centre stands proud, so the star is faceted.
    for (const float side : {1.0f, -1.0f}) {
        for (size_t i = 0; i < rim.size(); ++i) {
            const glm::vec2 a = rim[i];
            const glm::vec2 b = rim[(i + 1) % rim.size()];
            const glm::vec3 pa{a, side * depth * 0.3f};
            const glm::vec3 pb{b, side * depth * 0.3f};
            const glm::vec3 normal = glm::normalize(
                glm::cross(pa - glm::vec3(0, 0, side * depth), pb - glm::vec3(0, 0, side * depth)) *
                side);
            const std::uint32_t c = add({0.0f, 0.0f, side * depth}, normal);
            const std::uint32_t ia = add(pa, normal);
            const std::uint32_t ib = add(pb, normal);
            if (side > 0.0f) {
                mesh->triangles.insert(mesh->triangles.end(), {c, ia, ib});
            } else {
                mesh->triangles.insert(mesh->triangles.end(), {c, ib, ia});
            }
        }
    }
    // The rim joining the two faces.
    for (size_t i = 0; i < rim.size(); ++i) {
        const glm::vec2 a = rim[i];
        const glm::vec2 b = rim[(i + 1) % rim.size()];
        const glm::vec2 edge = b - a;
        const glm::vec3 normal = glm::normalize(glm::vec3(-edge.y, edge.x, 0.0f)) * -1.0f;
        const float z = depth * 0.3f;
        const std::uint32_t a0 = add({a, z}, normal), b0 = add({b, z}, normal);
        const std::uint32_t a1 = add({a, -z}, normal), b1 = add({b, -z}, normal);
        mesh->triangles.insert(mesh->triangles.end(), {a0, a1, b1, a0, b1, b0});
    }
    mesh->subMeshes.push_back({0, static_cast<std::uint32_t>(mesh->triangles.size())});
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

Phone& MapProgression::Add(Scene& scene) {
    GameObject& system = scene.CreateObject("StarSystem");
    StarSystem& stars = system.AddComponent<StarSystem>();

    GameObject& holder = scene.CreateObject("StarTransforms");
    for (int group = 0; group < 3; ++group) {
        AddSpawnPoints(holder.CreateChild(kGroupNames[group]), kSpawnPoints[group],
                       60.0f + 40.0f * static_cast<float>(group));
    }
    stars.starTransforms = &holder;
    stars.stars = &scene.CreateObject("Stars");

    // A spinning gold star the car drives through: its trigger reaches a little past its points.
    GameObject& star = scene.CreateObject("StarTemplate");
    star.SetTag(std::string(StarSystem::kStarTag));
    star.SetActive(false);
    star.AddComponent<MeshFilter>().SetSharedMesh(
        StarMesh(kStarRadius, kStarRadius * 0.42f, 0.12f));
    star.AddComponent<MeshRenderer>().materials = {MapMaterials::Glow({1.0f, 0.78f, 0.16f})};
    star.AddComponent<SphereCollider>().radius = kStarRadius * 1.6f;
    star.GetComponent<SphereCollider>()->isTrigger = true;
    star.AddComponent<StarSpin>();
    star.AddComponent<MinimapMarker>().kind = MinimapMarker::Kind::Star;
    stars.starTemplate = &star;

    Phone& phone = PhonePanels::Add(scene, {});
    // The pedals take the lower right corner of a map; the phone opens from the top row, right
    // of the minimap, as large as the driving interface's buttons beside it. The button sits on
    // the map's canvas, so that the panels opened there cover it; the phone's app still opens
    // over everything.
    if (GameObject* open = scene.Find(PhonePanels::kPhoneButton)) {
        if (GameObject* canvas = scene.Find(SceneCanvas::kName)) {
            open->SetParent(canvas, false);
        }
        const glm::vec2 size{UiTheme::kTouchSize, UiTheme::kTouchSize};
        UiBuilder::Place(*open, {0.0f, 1.0f}, {kPhoneButtonLeft, -UiTheme::kMargin}, size,
                         glm::vec2(0.0f, 1.0f));
    }
    scene.CreateObject("AdvertManager").AddComponent<AdvertManager>().settings.VideoID =
        std::string(GaragePanels::kAdvertUnitId);
    return phone;
}

}  // namespace lurno
