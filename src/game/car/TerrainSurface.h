// Which terrain texture layer lies under a point: the active terrain's layer weights sampled
// at the cell under a world position.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace lurno {

class TerrainSurface {
public:
    // One weight per layer at the cell under `worldPosition`; nothing when there is no active
    // terrain or it has no layers.
    static std::optional<std::vector<float>> GetTextureMix(const glm::vec3& worldPosition);
    // Index of the largest weight (the first on ties; 0 when all are 0 or there is no terrain).
    static int GetMainTexture(const glm::vec3& worldPosition);
};

}  // namespace lurno
