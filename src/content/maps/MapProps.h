// The small things maps are dressed with, added to mesh batches so that thousands of them
// still draw as a few meshes: trees, cacti, street lights. Sizes are in metres, `base` is where
// the thing meets the ground; `seed` varies its shape and shade.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace lurno {

class MeshBatch;

class MapProps {
public:
    // A conifer: a trunk and stacked cones; `snow` whitens the tops of the tiers.
    static void Pine(MeshBatch& trunks, MeshBatch& crowns, glm::vec3 base, float height,
                     uint32_t seed, bool snow = false);
    // A broadleaf tree: a trunk under a lumpy round crown.
    static void Broadleaf(MeshBatch& trunks, MeshBatch& crowns, glm::vec3 base, float height,
                          uint32_t seed);
    // A saguaro-like cactus with up to two arms.
    static void Cactus(MeshBatch& plants, glm::vec3 base, float height, uint32_t seed);
    // A lamp post whose arm reaches `yawDegrees` (towards the road); the lamp into `lamps`.
    static void StreetLight(MeshBatch& poles, MeshBatch& lamps, glm::vec3 base, float yawDegrees);
    // Trunk collider of a tree or post: a thin box `height` tall, into a collider batch.
    static void Post(MeshBatch& colliders, glm::vec3 base, float width, float height);
};

}  // namespace lurno
