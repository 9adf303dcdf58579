/*
 * Links shared heightmap data to Bullet and to queries by world position. Enabled terrains join a
 * list whose last entry is the active one. CreateShape writes the scaled heights into the
 * collider's state and builds a heightfield over them, while the queries convert a world position
 * to an offset from the terrain's corner and pass it to TerrainData.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"

namespace lurno {

namespace {

// Live terrains, most recently enabled last.
std::vector<TerrainCollider*>& LiveTerrains() {
    // The list does not own its terrains; OnDisable has to remove each pointer before the object
    // goes away.
    static std::vector<TerrainCollider*> terrains;
    return terrains;
}

glm::vec2 LocalXZ(const TerrainCollider& terrain, const glm::vec3& world) {
    const glm::vec3 origin = terrain.transform().position();
    return glm::vec2(world.x - origin.x, world.z - origin.z);
}

}  // namespace

TerrainCollider* TerrainCollider::Active() {
    auto& terrains = LiveTerrains();
    return terrains.empty() ? nullptr : terrains.back();
}

void TerrainCollider::OnEnable() {
    LiveTerrains().push_back(this);
    Collider::OnEnable();
}

void TerrainCollider::OnDisable() {
    // Erasing by value works from any place in the list. If the latest terrain is disabled, the
    // one enabled before it becomes active again.
    std::erase(LiveTerrains(), this);
    Collider::OnDisable();
}

bool TerrainCollider::GetLayerWeights(const glm::vec3& worldPosition,
                                      std::vector<float>& out) const {
    if (!terrainData) {
        out.clear();
        return false;
    }
    return terrainData->GetLayerWeights(LocalXZ(*this, worldPosition), out);
}

int TerrainCollider::GetDominantLayer(const glm::vec3& worldPosition) const {
    return terrainData ? terrainData->GetDominantLayer(LocalXZ(*this, worldPosition)) : -1;
}

float TerrainCollider::SampleHeight(const glm::vec3& worldPosition) const {
    const float base = transform().position().y;
    return terrainData ? base + terrainData->SampleHeight(LocalXZ(*this, worldPosition)) : base;
}

void TerrainCollider::CreateShape(const glm::vec3& /*scale*/, ColliderState& state) const {
    if (!terrainData || terrainData->heightmapResolution() < 2) {
        Log::Warning("TerrainCollider: '{}' has no heights; it collides with nothing",
                     gameObject().name());
        return;
    }
    const TerrainData& data = *terrainData;
    const int resolution = data.heightmapResolution();
    // The floor keeps a terrain with no height range from producing bounds of zero thickness.
    const float height = std::max(data.size.y, 1e-3f);
    state.heights.resize(data.heights().size());
    std::transform(data.heights().begin(), data.heights().end(), state.heights.begin(),
                   [height](float sample) { return sample * height; });
    // Bullet keeps the pointer to the heights and does not copy them, so the buffer lives in the
    // state and must not be resized or freed while the shape is in use.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        resolution, resolution, state.heights.data(), 1.0f, 0.0f, height, 1, PHY_FLOAT, false);
    // A row of samples has one cell fewer than samples: 101 samples over 100 m are spaced 1 m
    // apart. Heights are already in metres, so y is not scaled again.
    const float cells = static_cast<float>(resolution - 1);
    shape->setLocalScaling(btVector3(data.size.x / cells, 1.0f, data.size.z / cells));
    // Bullet centres a heightfield on its bounds; the terrain's object sits at its corner.
    state.shapeOffset = btVector3(data.size.x * 0.5f, height * 0.5f, data.size.z * 0.5f);
    state.shape = std::move(shape);
}

}  // namespace lurno
