/*
 * Checks how painted terrain layers reach the wheels: first the lookup from a world position to
 * its heaviest layer, then the friction of wheels standing on different layers. Both tests hand
 * the function returned by Terrain to LoadScene, which runs it in the scene's build step after the
 * ground and cars exist. The terrain material made in SetUp links the two ends, since the collider
 * carries it and the friction table names it.
 */
#include "engine/physics/TerrainCollider.h"
#include "game/car/TerrainSurface.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// A flat 100 m terrain 5 m up, its west half painted with layer 0 and its east half with layer 1,
// above the fixture's ground.
class TerrainTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // Made before a test body runs, because the scene function and the friction table's
        // factory read this member when they are called.
        terrainMaterial = std::make_shared<PhysicMaterial>();
        terrainMaterial->name = "Terrain";
    }

    // The weights go cell by cell, west before east, one value per layer: {0.2, 0.8, 0.5, 0.5}
    // gives the west 0.8 of layer 1 and the east an even split. The terrain spans x 200 to 300, so
    // the halves meet at x 250.
    std::function<void(Scene&)> Terrain(std::vector<float> weights) {
        return [this, weights](Scene& scene) {
            GameObject& object = scene.CreateObject("Terrain");
            object.transform().SetPosition(glm::vec3(200.0f, 5.0f, 0.0f));
            auto data = std::make_shared<TerrainData>();
            data->size = glm::vec3(100.0f, 10.0f, 100.0f);
            EXPECT_TRUE(data->SetHeights(2, {0.0f, 0.0f, 0.0f, 0.0f}));
            EXPECT_TRUE(data->SetLayerWeights(2, 2, 1, weights));
            auto& collider = object.AddComponent<TerrainCollider>();
            collider.terrainData = data;
            collider.sharedMaterial = terrainMaterial;
        };
    }

    PhysicMaterialRef terrainMaterial;
};

TEST_F(TerrainTest, TheMainTextureIsTheHeaviestLayerFirstOnTiesAndZeroWithoutTerrain) {
    EXPECT_FALSE(TerrainSurface::GetTextureMix(glm::vec3(0.0f)).has_value());
    EXPECT_EQ(TerrainSurface::GetMainTexture(glm::vec3(0.0f)), 0);

    LoadScene({}, Terrain({0.2f, 0.8f, 0.5f, 0.5f}));
    // The point has y 0 while the terrain stands at y 5, so the lookup must go by x and z.
    const auto west = TerrainSurface::GetTextureMix(glm::vec3(225.0f, 0.0f, 50.0f));
    ASSERT_TRUE(west.has_value());
    ASSERT_EQ(west->size(), 2u);
    EXPECT_FLOAT_EQ((*west)[1], 0.8f);
    EXPECT_EQ(TerrainSurface::GetMainTexture(glm::vec3(225.0f, 0.0f, 50.0f)), 1);
    EXPECT_EQ(TerrainSurface::GetMainTexture(glm::vec3(275.0f, 0.0f, 50.0f)), 0);  // a tie
}

TEST_F(TerrainTest, WheelsOnTheTerrainTakeTheFrictionOfTheLayerUnderThem) {
    auto snow = std::make_shared<PhysicMaterial>();
    Resources::Register<GroundMaterials>(GroundMaterials::kResourcePath, [this, snow] {
        auto table = std::make_shared<GroundMaterials>();
        GroundMaterialFrictions grass;
        grass.groundMaterial = std::make_shared<PhysicMaterial>();
        grass.forwardStiffness = 0.6f;
        grass.damp = 3.0f;
        GroundMaterialFrictions onSnow;
        onSnow.groundMaterial = snow;
        onSnow.forwardStiffness = 0.3f;
        onSnow.sidewaysStiffness = 0.25f;
        onSnow.damp = 5.0f;
        // A new table already holds entry 0, so grass becomes entry 1 and snow entry 2, the
        // numbers that the splat map index gives to layers 0 and 1.
        table->frictions.push_back(grass);
        table->frictions.push_back(onSnow);
        table->useTerrainSplatMapForGroundFrictions = true;
        table->terrainPhysicMaterial = terrainMaterial;
        table->terrainSplatMapIndex = {1, 2, 7};  // 7 names no entry: logged and skipped
        return table;
    });
    LoadScene(
        {CarRig{.position = {275.0f, 5.0f, 50.0f}}, CarRig{.position = {225.0f, 5.0f, 50.0f}}},
        Terrain({1.0f, 0.0f, 0.0f, 1.0f}));
    Settle();
    const WheelCollider& east = *car(0).RearLeftWheelCollider->wheelCollider();
    EXPECT_FLOAT_EQ(east.forwardFriction.stiffness, 0.3f);
    EXPECT_FLOAT_EQ(east.sidewaysFriction.stiffness, 0.25f);
    EXPECT_FLOAT_EQ(east.wheelDampingRate, 5.0f);
    const WheelCollider& west = *car(1).RearLeftWheelCollider->wheelCollider();
    EXPECT_FLOAT_EQ(west.forwardFriction.stiffness, 0.6f);
    EXPECT_FLOAT_EQ(west.wheelDampingRate, 3.0f);
    int warnings = 0;
    for (const std::string& line : Log::History()) {
        warnings += line.find("names friction entry 7") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);  // once for the table, not once per wheel and step
}

}  // namespace
}  // namespace lurno::test
