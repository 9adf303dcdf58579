/*
 * Asks the active terrain for its layer weights at a point and picks the heaviest layer.
 */
#include "game/car/TerrainSurface.h"

#include "engine/physics/TerrainCollider.h"

namespace lurno {

std::optional<std::vector<float>> TerrainSurface::GetTextureMix(const glm::vec3& worldPosition) {
    const TerrainCollider* terrain = TerrainCollider::Active();
    std::vector<float> weights;
    if (terrain == nullptr || !terrain->GetLayerWeights(worldPosition, weights)) {
        return std::nullopt;
    }
    return weights;
}

int TerrainSurface::GetMainTexture(const glm::vec3& worldPosition) {
    const auto mix = GetTextureMix(worldPosition);
    // Layer 0 is also a real answer; a caller that must tell it from a missing terrain needs
    // GetTextureMix.
    if (!mix) {
        return 0;
    }
    int best = 0;
    for (int i = 1; i < static_cast<int>(mix->size()); ++i) {
        // The strict comparison keeps the lower index: weights 0.4, 0.4, 0.2 give 0.
        if ((*mix)[i] > (*mix)[best]) {
            best = i;
        }
    }
    return best;
}

}  // namespace lurno
