/*
 * Stores a height grid and a layer grid over the same ground and answers queries in local metres.
 * The setters check array sizes before changing anything, so the stored dimensions match the
 * arrays that readers index. A resolution or layer count of 0 marks a grid not yet set. Heights
 * sit on grid corners and are interpolated, whereas layer weights belong to whole cells and are
 * not blended.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace lurno {

bool TerrainData::SetHeights(int resolution, std::vector<float> heights) {
    // The cast comes before the multiplication so that a large resolution does not overflow int.
    // Testing for less than 2 first keeps negative values out of that cast.
    if (resolution < 2 || heights.size() != static_cast<size_t>(resolution) * resolution) {
        Log::Warning("TerrainData: {} heights do not make a {}x{} grid; heights unchanged",
                     heights.size(), resolution, resolution);
        return false;
    }
    for (float& height : heights) {
        // Clamping would let NaN through, so non-finite samples become 0; that includes positive
        // infinity, which does not become 1.
        height = std::isfinite(height) ? std::clamp(height, 0.0f, 1.0f) : 0.0f;
    }
    resolution_ = resolution;
    heights_ = std::move(heights);
    return true;
}

float TerrainData::GetHeight(int x, int z) const {
    if (resolution_ == 0) {
        return 0.0f;
    }
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<size_t>(z) * resolution_ + x];
}

float TerrainData::SampleHeight(const glm::vec2& localXZ) const {
    if (resolution_ == 0 || size.x <= 0.0f || size.z <= 0.0f) {
        return 0.0f;
    }
    const float cells = static_cast<float>(resolution_ - 1);
    const float gx = std::clamp(localXZ.x / size.x, 0.0f, 1.0f) * cells;
    const float gz = std::clamp(localXZ.y / size.z, 0.0f, 1.0f) * cells;
    // At the far edge the grid position equals the cell count, so the index is held to the last
    // cell. With 5 samples and gx = 4, x0 is 3 and fx is 1, which lands on the last sample.
    const int x0 = std::min(static_cast<int>(gx), resolution_ - 2);
    const int z0 = std::min(static_cast<int>(gz), resolution_ - 2);
    const float fx = gx - static_cast<float>(x0);
    const float fz = gz - static_cast<float>(z0);
    // Each cell is two triangles split from (x + 1, z) to (x, z + 1), as the collider builds
    // it, so the height here is the one rays and wheels meet.
    const float h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1);
    if (fx + fz <= 1.0f) {
        const float h00 = GetHeight(x0, z0);
        // With corner heights h00 = 0, h10 = 1 and h01 = 0, fx = 0.5, fz = 0.25 and size.y = 10,
        // this gives 5 m.
        return (h00 + fx * (h10 - h00) + fz * (h01 - h00)) * size.y;
    }
    const float h11 = GetHeight(x0 + 1, z0 + 1);
    // The far triangle is measured back from its own corner, h11. On the shared edge, where fx +
    // fz = 1, both formulas give the same height, so there is no step.
    return (h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11)) * size.y;
}

bool TerrainData::SetLayerWeights(int layerCount, int width, int length,
                                  std::vector<float> weights) {
    if (layerCount < 1 || width < 1 || length < 1 ||
        weights.size() != static_cast<size_t>(layerCount) * width * length) {
        Log::Warning(
            "TerrainData: {} layer weights do not fit {} layers on {}x{} cells; "
            "layers unchanged",
            weights.size(), layerCount, width, length);
        return false;
    }
    layerCount_ = layerCount;
    layerWidth_ = width;
    layerLength_ = length;
    layerWeights_ = std::move(weights);
    return true;
}

// Callers must first check that layers exist, since an empty grid would make the clamp's upper
// bound -1. On a 4x4 grid over 100 m by 100 m, (60, 30) falls in column 2 of row 1, so the index
// is 6.
int TerrainData::CellIndex(const glm::vec2& localXZ) const {
    const float u = size.x > 0.0f ? localXZ.x / size.x : 0.0f;
    const float v = size.z > 0.0f ? localXZ.y / size.z : 0.0f;
    const int x = std::clamp(static_cast<int>(std::floor(u * layerWidth_)), 0, layerWidth_ - 1);
    const int z = std::clamp(static_cast<int>(std::floor(v * layerLength_)), 0, layerLength_ - 1);
    return z * layerWidth_ + x;
}

bool TerrainData::GetLayerWeights(const glm::vec2& localXZ, std::vector<float>& out) const {
    out.clear();
    if (layerCount_ == 0) {
        return false;
    }
    const auto first =
        layerWeights_.begin() + static_cast<ptrdiff_t>(CellIndex(localXZ)) * layerCount_;
    out.assign(first, first + layerCount_);
    return true;
}

int TerrainData::GetDominantLayer(const glm::vec2& localXZ) const {
    if (layerCount_ == 0) {
        return -1;
    }
    const auto first =
        layerWeights_.begin() + static_cast<ptrdiff_t>(CellIndex(localXZ)) * layerCount_;
    // The first of equal maxima is returned, so a tie goes to the lower layer index.
    return static_cast<int>(std::max_element(first, first + layerCount_) - first);
}

}  // namespace lurno
