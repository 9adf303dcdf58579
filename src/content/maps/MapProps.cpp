/*
 * Adds simple trees, cacti, street lights and posts to mesh batches that the caller owns. Parts
 * that may need different materials go to separate batches, such as trunks and crowns or poles and
 * lamps. Sizes mostly scale with the given height, and the plants draw their variation from a
 * generator started with the seed, so the same arguments give the same plant. The order of the
 * draws is part of that: an added or moved draw changes the plants of existing seeds.
 */
#include "content/maps/MapProps.h"

#include <cmath>
#include <random>

#include <glm/trigonometric.hpp>

#include "content/maps/MeshBatch.h"
#include "engine/core/Random.h"

namespace lurno {

void MapProps::Pine(MeshBatch& trunks, MeshBatch& crowns, glm::vec3 base, float height,
                    uint32_t seed, bool snow) {
    std::mt19937 random(seed);
    UniformFloat vary(0.0f, 1.0f);
    trunks.Prism(base, 0.06f * height * 0.5f + 0.1f, height * 0.35f, 6, {0.3f, 0.22f, 0.15f, 1.0f});
    const float shade = 0.75f + 0.35f * vary(random);
    const glm::vec4 green{0.12f * shade, 0.3f * shade, 0.16f * shade, 1.0f};
    const glm::vec4 white{0.9f, 0.93f, 0.97f, 1.0f};
    constexpr int kTiers = 3;
    for (int tier = 0; tier < kTiers; ++tier) {
        // For a height of 10 the tiers start at 2.2, 4.6 and 7.0 and end at 7.2, 9.0 and 10.8.
        // Each begins below the tip of the one beneath, so no gap shows, and the crown ends
        // slightly above the nominal height.
        const float start = height * (0.22f + 0.24f * tier);
        const float radius = height * (0.3f - 0.07f * tier);
        const float tall = height * (0.5f - 0.06f * tier);
        const glm::vec4 colour = snow && tier == kTiers - 1 ? white : green;
        crowns.Cone(base + glm::vec3(0, start, 0), radius, tall, 7, colour);
        if (snow && tier < kTiers - 1) {
            // Snow lies on the upper part of each tier.
            crowns.Cone(base + glm::vec3(0, start + tall * 0.55f, 0), radius * 0.47f, tall * 0.46f,
                        7, white);
        }
    }
}

void MapProps::Broadleaf(MeshBatch& trunks, MeshBatch& crowns, glm::vec3 base, float height,
                         uint32_t seed) {
    std::mt19937 random(seed);
    UniformFloat vary(0.0f, 1.0f);
    trunks.Prism(base, 0.05f * height + 0.08f, height * 0.55f, 6, {0.33f, 0.25f, 0.18f, 1.0f});
    const float shade = 0.8f + 0.3f * vary(random);
    const glm::vec4 green{0.2f * shade, 0.38f * shade, 0.14f * shade, 1.0f};
    // Between 0.3 and 0.38 of the height, so 3 to 3.8 m for a 10 m tree.
    const float r = height * (0.3f + 0.08f * vary(random));
    crowns.Rock(base + glm::vec3(0, height * 0.66f, 0), {r, r * 1.1f, r}, 360.0f * vary(random),
                green, seed * 7u + 1u);
}

void MapProps::Cactus(MeshBatch& plants, glm::vec3 base, float height, uint32_t seed) {
    std::mt19937 random(seed);
    UniformFloat vary(0.0f, 1.0f);
    const glm::vec4 green{0.28f, 0.45f, 0.24f, 1.0f};
    const float r = 0.06f * height + 0.12f;
    plants.Prism(base, r, height, 8, green);
    // Cutting off the fraction gives 0, 1 or 2 arms in about equal shares: a draw of 0.5 makes 1.5
    // and so one arm.
    const int arms = static_cast<int>(vary(random) * 3.0f);
    for (int arm = 0; arm < arms; ++arm) {
        const float side = arm == 0 ? 1.0f : -1.0f;
        const float yaw = glm::radians(360.0f * vary(random));
        const glm::vec3 out{std::sin(yaw) * side, 0.0f, std::cos(yaw) * side};
        // An arm leaves the stem at 35 to 55 % of its height and rises another 35 %, so it ends
        // below the stem's top.
        const float at = height * (0.35f + 0.2f * vary(random));
        const float reach = r * 2.6f;
        // This box is long in x, unlike the street light's, which is long in z, so it needs a
        // further quarter turn to point along the arm.
        plants.Box(base + glm::vec3(0, at, 0) + out * (reach * 0.5f), {reach, r * 1.4f, r * 1.4f},
                   glm::degrees(std::atan2(out.x, out.z)) + 90.0f, green);
        plants.Prism(base + glm::vec3(0, at, 0) + out * reach, r * 0.8f, height * 0.35f, 8, green);
    }
}

void MapProps::StreetLight(MeshBatch& poles, MeshBatch& lamps, glm::vec3 base, float yawDegrees) {
    const glm::vec4 grey{0.28f, 0.29f, 0.31f, 1.0f};
    constexpr float kHeight = 8.0f;
    constexpr float kReach = 2.2f;
    poles.Prism(base, 0.11f, kHeight, 6, grey);
    const float a = glm::radians(yawDegrees);
    const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
    // Centred half the reach out, the arm spans from the pole to the lamp; a yaw of 0 points it
    // along +z.
    poles.Box(base + glm::vec3(0, kHeight - 0.1f, 0) + out * (kReach * 0.5f),
              {0.12f, 0.12f, kReach}, yawDegrees, grey);
    lamps.Box(base + glm::vec3(0, kHeight - 0.28f, 0) + out * kReach, {0.35f, 0.16f, 0.8f},
              yawDegrees, {1.0f, 1.0f, 1.0f, 1.0f});
}

void MapProps::Post(MeshBatch& colliders, glm::vec3 base, float width, float height) {
    colliders.Box(base, {width, height, width}, 0.0f, glm::vec4(1.0f));
}

}  // namespace lurno
