// The prop kit: every kind has its own mesh, material and collider, is as large as the real
// thing, and ends an attempt on contact unless it is made to be driven over.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "content/parking/ParkPropKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/ParkPropKinds.h"
#include "game/modes/ParkingSystem.h"

namespace lurno::test {
namespace {

// The kind's drawn size, metres (x across, y up, z along), with everything under it.
glm::vec3 DrawnSize(GameObject& prop) {
    // Starts inside out, so the first vertex sets both corners. A prop with no mesh at all would
    // give a hugely negative size and fail the comparisons.
    glm::vec3 low(1e9f), high(-1e9f);
    prop.ForEachDescendant([&](GameObject& object) {
        const auto* filter = object.GetComponent<MeshFilter>();
        if (filter == nullptr || filter->sharedMesh() == nullptr) {
            return;
        }
        // Only the offset from the parent is applied, without rotation or scale, so the measure
        // holds for parts placed directly under the prop. The prop's own offset is left out below,
        // as its place in the holder says nothing about its size.
        const glm::vec3 at = object.transform().localPosition();
        for (const glm::vec3& v : filter->sharedMesh()->vertices) {
            low = glm::min(low, v + (&object == &prop ? glm::vec3(0.0f) : at));
            high = glm::max(high, v + (&object == &prop ? glm::vec3(0.0f) : at));
        }
    });
    return high - low;
}

TEST(ParkPropKitTest, EveryKindIsDrawnAndCollidesWithItsOwnMaterial) {
    GameObject& holder = GameObject::Create("Holder");
    std::vector<const Material*> materials;
    // All the props stay alive under one holder until the materials have been compared, so two
    // equal pointers really mean a shared material and not a reused address.
    for (size_t kind = 0; kind < ParkPropKinds::kCount; ++kind) {
        const std::string_view list = ParkPropKinds::kAll[kind].list;
        SCOPED_TRACE(std::string(list));
        GameObject& prop = ParkPropKit::Make(holder, kind);
        EXPECT_EQ(prop.name(), list);
        const auto* renderer = prop.GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->materials.size(), 1u);
        EXPECT_EQ(renderer->materials[0]->name, list);
        materials.push_back(renderer->materials[0].get());
        ASSERT_NE(prop.GetComponent<MeshFilter>()->sharedMesh(), nullptr);
        EXPECT_GT(prop.GetComponent<MeshFilter>()->sharedMesh()->triangles.size(), 30u);
        std::vector<Collider*> colliders;
        prop.GetComponentsInChildren(colliders, true);
        EXPECT_FALSE(colliders.empty());
        const bool tagged = prop.CompareTag(ParkingSystem::kParkDetectTag);
        // Checked both ways: an obstacle must carry the tag, and a prop made to be driven over
        // must not.
        EXPECT_EQ(tagged, ParkPropKit::IsObstacle(kind));
    }
    // Sorting brings equal pointers together, which std::unique needs, as it only drops
    // neighbours. A, B, A becomes A, A, B and the returned end moves forward by one; without
    // duplicates it stays put.
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(std::unique(materials.begin(), materials.end()), materials.end());
    GameObject::Destroy(holder);
}

TEST(ParkPropKitTest, PropsAreTheSizeOfTheRealThing) {
    struct Case {
        std::string_view group;
        glm::vec3 size;  // across, up, along
        // Metres either way, the same on all three axes: the 12.19 m container may measure 12.09
        // to 12.29 m.
        float tolerance;
    };
    GameObject& holder = GameObject::Create("Holder");
    for (const Case& c : {
             Case{"RoadCone_A", {0.38f, 0.7f, 0.38f}, 0.03f},
             Case{"containe 2", {2.48f, 2.59f, 6.06f}, 0.1f},
             Case{"container 1", {2.48f, 2.59f, 12.19f}, 0.1f},
             Case{"barrel 1", {0.6f, 0.88f, 0.6f}, 0.05f},
             Case{"WaterTank", {2.5f, 2.55f, 2.5f}, 0.05f},
             Case{"wall_6", {3.0f, 0.84f, 0.6f}, 0.05f},
             Case{"Ramp10", {2.4f, 0.6f, 4.0f}, 0.02f},
         }) {
        SCOPED_TRACE(std::string(c.group));
        // The lookup is dereferenced unchecked, so each group in the table above must be one that
        // ParkPropKinds knows.
        GameObject& prop = ParkPropKit::Make(holder, *ParkPropKinds::ByGroup(c.group));
        const glm::vec3 size = DrawnSize(prop);
        EXPECT_NEAR(size.x, c.size.x, c.tolerance);
        EXPECT_NEAR(size.y, c.size.y, c.tolerance);
        EXPECT_NEAR(size.z, c.size.z, c.tolerance);
    }
    GameObject::Destroy(holder);
}

}  // namespace
}  // namespace lurno::test
