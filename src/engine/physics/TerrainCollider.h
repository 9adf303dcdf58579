// The collider of a heightmap terrain. It is always static; its object's position is the
// terrain's corner (rotation and scale are ignored: the data's size is the world size).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/TerrainData.h"

namespace lurno {

class TerrainCollider : public Collider {
    LURNO_COMPONENT(TerrainCollider)
public:
    TerrainDataRef terrainData;  // null or without heights is logged and makes no shape

    // The most recently enabled live terrain collider, or nullptr.
    static TerrainCollider* Active();

    // Layer weights and dominant layer at a world position (y ignored); see TerrainData.
    bool GetLayerWeights(const glm::vec3& worldPosition, std::vector<float>& out) const;
    int GetDominantLayer(const glm::vec3& worldPosition) const;
    // Terrain height in world y at a world (x, z).
    float SampleHeight(const glm::vec3& worldPosition) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateShape(const glm::vec3& scale, ColliderState& state) const override;
    bool UsesRotation() const override { return false; }
};

}  // namespace lurno
