/*
 * Digs ponds into the land beside roads and builds the round water surfaces that fill them.
 * DigBeside picks the spot, lowers the terrain there and returns the water's centre and radius,
 * which have the form Build takes. Build makes two discs of the same size, a tinted one to draw
 * and a plain one to collide with. The tint is worked out from the land's height during the call,
 * so the land should have its final shape by then.
 */
#include "content/maps/MapWater.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <glm/geometric.hpp>

#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapTerrain.h"
#include "content/maps/RoadPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/WaterSurface.h"

namespace lurno {

namespace {

// One centre vertex and 28 rings of 112 make 3137 vertices; the tint is set per vertex, so these
// counts also limit how finely the shoreline fades.
constexpr int kRings = 28;
constexpr int kSegments = 112;
// The rim clears over this many metres, whatever the land does there.
constexpr float kRimFade = 10.0f;
// Water this deep (m) or deeper is at its darkest and most opaque.
constexpr float kFullDepth = 1.2f;
constexpr glm::vec3 kShallow{0.42f, 0.7f, 0.68f};
constexpr glm::vec3 kDeep{0.04f, 0.2f, 0.3f};

// The edges may be given in falling order, which turns the ramp round: edges 50 and 40 give 0 at
// 50, 0.5 at 45 and 1 at 40. They must differ.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Vertices are relative to the disc's middle at height 0, while `ground` is asked at map
// positions, hence `centre + local`. Without `ground` the water counts as fully deep.
MeshRef Disc(float radius, float level, const std::function<float(glm::vec2)>& ground,
             glm::vec2 centre, bool coloured) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Water";
    auto add = [&](glm::vec2 local) {
        mesh->vertices.emplace_back(local.x, 0.0f, local.y);
        mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
        mesh->uv.emplace_back(local / 8.0f);
        if (!coloured) {
            return;
        }
        const float r = glm::length(local);
        float depth = kFullDepth;
        if (ground) {
            depth = level - ground(centre + local);
        }
        const float deep = SmoothStep(0.0f, kFullDepth, depth);
        // Three factors: opacity by depth, a fade at the rim and a fade where the land comes up
        // through the water. At 0.6 m deep and away from the rim, `deep` is 0.5 and alpha 0.35 +
        // 0.275 = 0.625.
        const float alpha = (0.35f + 0.55f * deep) * SmoothStep(radius, radius - kRimFade, r) *
                            SmoothStep(-0.05f, 0.15f, depth);
        mesh->colors.emplace_back(glm::mix(kShallow, kDeep, deep), alpha);
    };
    add({0.0f, 0.0f});
    for (int ring = 1; ring <= kRings; ++ring) {
        const float r = radius * static_cast<float>(ring) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            add({r * std::cos(a), r * std::sin(a)});
        }
    }
    // Vertex 0 is the centre and ring n starts at 1 + (n - 1) * 112. The modulo joins segment 112
    // back to 0, closing the ring.
    auto at = [](int ring, int s) {
        return ring == 0 ? 0u
                         : static_cast<std::uint32_t>(1 + (ring - 1) * kSegments +
                                                      (s + kSegments) % kSegments);
    };
    // Counter-clockwise seen from above.
    for (int s = 0; s < kSegments; ++s) {
        mesh->triangles.insert(mesh->triangles.end(), {at(0, 0), at(1, s + 1), at(1, s)});
    }
    for (int ring = 1; ring < kRings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            const std::uint32_t a = at(ring, s), b = at(ring, s + 1);
            const std::uint32_t c = at(ring + 1, s), d = at(ring + 1, s + 1);
            mesh->triangles.insert(mesh->triangles.end(), {a, b, d, a, d, c});
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

MapWater::Pond MapWater::DigBeside(MapTerrain& land, const RoadPath& road, size_t at, float radius,
                                   float shore, std::optional<glm::vec2> awayFrom) {
    // Metres between the road's edge and the shore's far edge, and of water below the road and
    // of basin below the water.
    constexpr float kVerge = 4.0f;
    // With the road at 12 m the water lies at 11.7 and the basin floor at 11.1.
    constexpr float kBelowRoad = 0.3f;
    constexpr float kDepth = 0.6f;
    const glm::vec3 point = road.Point(at);
    // The cross product with straight up is level even on a slope; normalizing it keeps `reach` in
    // true metres.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), road.Forward(at)));
    const float reach = 0.5f * road.width() + kVerge + shore + radius;
    const glm::vec3 onRight = point + right * reach;
    const glm::vec3 onLeft = point - right * reach;
    const auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    // Both candidates are equally far from `point`, so other roads or `awayFrom` decide. A tie
    // goes to the right.
    const bool onRightSide =
        awayFrom ? glm::distance(flat(onRight), *awayFrom) >= glm::distance(flat(onLeft), *awayFrom)
                 : land.RoadDistance(flat(onRight)) >= land.RoadDistance(flat(onLeft));
    const glm::vec3 centre = onRightSide ? onRight : onLeft;
    const float level = point.y - kBelowRoad;
    land.DigPond({centre.x, centre.z}, radius, shore, level - kDepth);
    return {{centre.x, level, centre.z}, radius + shore};
}

GameObject& MapWater::Build(GameObject& root, glm::vec3 centre, float radius,
                            const std::function<float(glm::vec2)>& ground) {
    GameObject& water = root.CreateChild(std::string(kName));
    water.transform().SetPosition(centre);
    const glm::vec2 middle{centre.x, centre.z};
    water.AddComponent<MeshFilter>().SetSharedMesh(Disc(radius, centre.y, ground, middle, true));
    auto material = MakeMaterial(glm::vec4(1.0f), 0.0f, 0.96f);
    material->name = "Water";
    material->useVertexColors = true;
    material->blendMode = BlendMode::Transparent;
    auto& renderer = water.AddComponent<MeshRenderer>();
    renderer.materials = {material};
    renderer.castShadows = false;
    auto& collider = water.AddComponent<MeshCollider>();
    // A separate mesh, so changes to the drawn one leave the collider flat.
    collider.sharedMesh = Disc(radius, centre.y, nullptr, middle, false);
    collider.sharedMaterial = GroundFrictionTable::Material(kGround);
    water.AddComponent<WaterSurface>();
    water.SetActive(false);
    return water;
}

}  // namespace lurno
