#include "engine/physics/TerrainCollider.h"

namespace lurno {

TerrainCollider* TerrainCollider::Active() {
    return nullptr;
}
bool TerrainCollider::GetLayerWeights(const glm::vec3&, std::vector<float>&) const {
    return false;
}
int TerrainCollider::GetDominantLayer(const glm::vec3&) const {
    return -1;
}
float TerrainCollider::SampleHeight(const glm::vec3&) const {
    return 0.0f;
}
btCollisionShape* TerrainCollider::CreateShape(const glm::vec3&, ColliderState&) const {
    return nullptr;
}
void TerrainCollider::OnEnable() {}
void TerrainCollider::OnDisable() {}

}  // namespace lurno
