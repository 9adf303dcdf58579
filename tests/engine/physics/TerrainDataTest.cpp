#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/TerrainData.h"

namespace lurno::test {
namespace {

// 100 × 100 m, two layers on 2 × 2 cells: grass (layer 0) in the near row, sand (layer 1) in
// the far one, the far-right cell half and half leaning to sand.
TerrainData Painted() {
    TerrainData data;
    data.size = glm::vec3(100.0f, 10.0f, 100.0f);
    EXPECT_TRUE(data.SetLayerWeights(2, 2, 2, {1.0f, 0.0f, 0.8f, 0.2f, 0.1f, 0.9f, 0.4f, 0.6f}));
    return data;
}

TEST(TerrainDataTest, LayerWeightsComeFromTheCellUnderThePoint) {
    const TerrainData data = Painted();
    struct Case {
        glm::vec2 xz;
        float sand;
        int dominant;
    };
    for (const Case& c : {Case{{10.0f, 10.0f}, 0.0f, 0}, Case{{90.0f, 10.0f}, 0.2f, 0},
                          Case{{10.0f, 90.0f}, 0.9f, 1}, Case{{90.0f, 90.0f}, 0.6f, 1},
                          // Outside the terrain the nearest edge cell answers.
                          Case{{-50.0f, 500.0f}, 0.9f, 1}}) {
        std::vector<float> weights;
        ASSERT_TRUE(data.GetLayerWeights(c.xz, weights));
        ASSERT_EQ(weights.size(), 2u);
        EXPECT_FLOAT_EQ(weights[1], c.sand) << c.xz.x << "," << c.xz.y;
        EXPECT_EQ(data.GetDominantLayer(c.xz), c.dominant);
    }
}

TEST(TerrainDataTest, HeightsInterpolateBetweenSamples) {
    TerrainData data;
    data.size = glm::vec3(10.0f, 4.0f, 10.0f);
    ASSERT_TRUE(data.SetHeights(2, {0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(data.SampleHeight({5.0f, 3.0f}), 2.0f);
    EXPECT_FLOAT_EQ(data.SampleHeight({20.0f, 3.0f}), 4.0f);
}

TEST(TerrainDataTest, MismatchedArraysAreRefusedAndLogged) {
    Log::SetQuiet(true);
    Log::ClearHistory();
    TerrainData data = Painted();
    EXPECT_FALSE(data.SetHeights(3, {0.0f, 1.0f}));
    EXPECT_FALSE(data.SetLayerWeights(2, 2, 2, {1.0f}));
    EXPECT_TRUE(Log::Contains("TerrainData"));
    // The earlier layers are kept.
    EXPECT_EQ(data.GetDominantLayer({10.0f, 90.0f}), 1);
    EXPECT_EQ(data.heightmapResolution(), 0);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lurno::test
