#include "engine/physics/TerrainData.h"

namespace lurno {

bool TerrainData::SetHeights(int, std::vector<float>) {
    return false;
}
float TerrainData::GetHeight(int, int) const {
    return 0.0f;
}
float TerrainData::SampleHeight(const glm::vec2&) const {
    return 0.0f;
}
bool TerrainData::SetLayerWeights(int, int, int, std::vector<float>) {
    return false;
}
bool TerrainData::GetLayerWeights(const glm::vec2&, std::vector<float>&) const {
    return false;
}
int TerrainData::GetDominantLayer(const glm::vec2&) const {
    return -1;
}
int TerrainData::CellIndex(const glm::vec2&) const {
    return -1;
}

}  // namespace lurno
