// The dressed avatar outside the character scene: every item and body part is skinned to the
// skeleton, the shown ones merge into one mesh with one atlas that draws in one call, and the
// merged mesh moves under a walk exactly as the separate pieces did.
#include "content/characters/Wardrobe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/characters/Avatar.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameData.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshCombiner.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/PrefsStore.h"
#include "game/custom/ClothChange.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

// Each test gets a new scene holding one model and one camera, both made in SetUp. The tests reach
// the garments through `model` and move the bones through `animator`; both pointers belong to the
// loaded scene, so they are good only while it stays loaded.
class WardrobeTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SceneManager::Register("WardrobeTestScene", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                GameObject& camera = scene.CreateObject("Camera");
                camera.transform().SetPosition({3.0f, 1.0f, 0.0f});
                // A yaw of -90 degrees looks along -x, so from x = 3 the camera faces the model
                // near the origin. The merge test needs this camera for its one render pass.
                camera.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
                camera.AddComponent<Camera>();
                // Placed and turned: the merge must not assume the model stands at the origin.
                Avatar::BuildModel(scene, "MainMale_Free", {0.4f, 0.2f, -0.3f}, 35.0f);
            });
        });
        // The scene must be registered under this name before it is loaded, and the model can be
        // looked up only after that.
        Load("WardrobeTestScene");
        model = SceneManager::ActiveScene()->Find("MainMale_Free");
        // A fatal failure in SetUp keeps the test body from running, so the tests use `model` and
        // `animator` without checking them again.
        ASSERT_NE(model, nullptr);
        animator = model->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }

    // The shown pieces below "Male", in hierarchy order.
    std::vector<SkinnedMeshRenderer*> Pieces() const {
        std::vector<SkinnedMeshRenderer*> pieces;
        model->FindChild("Male")->GetComponentsInChildren(pieces);
        return pieces;
    }
    // Starts the walk again on each call, so `seconds` is a moment in the clip and not a step
    // onward from the last pose. The merge test relies on this when it goes from 0.7 back to 0.2
    // and expects the first stride again.
    void Pose(float seconds) {
        animator->SetFloat("Forward", 0.5f);
        animator->Play("Walk");
        animator->Advance(seconds);
    }
    // World positions of every vertex of `pieces`, skinned as the bones stand now.
    static std::vector<glm::vec3> Skinned(const std::vector<SkinnedMeshRenderer*>& pieces) {
        std::vector<glm::vec3> all;
        std::vector<glm::vec3> one;
        for (SkinnedMeshRenderer* piece : pieces) {
            // The bones have moved without a frame being drawn, so each piece is skinned here
            // before its vertices are read.
            piece->Skin();
            piece->WorldVertices(one);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }
    // Compares vertices by index, so both lists must hold the same vertices in the same order. It
    // stops at the end of the shorter list and gives 0 for an empty one, which is why the merge
    // test checks the vertex counts first.
    static float LargestGap(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
        float largest = 0.0f;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            largest = std::max(largest, glm::distance(a[i], b[i]));
        }
        return largest;
    }

    GameObject* model = nullptr;
    Animator* animator = nullptr;
};

TEST_F(WardrobeTest, EveryCategoryHoldsThreeSkinnedGarmentsAndAnEmptyFourth) {
    GameObject* male = model->FindChild("Male");
    ASSERT_NE(male, nullptr);
    for (const std::string_view category : ProfileKeys::ClothCategories()) {
        SCOPED_TRACE(std::string(category));
        GameObject* holder = male->FindChild(category);
        ASSERT_NE(holder, nullptr);
        // Fatal, because the loop below indexes four children.
        ASSERT_EQ(holder->children().size(), 4u);
        for (int n = 1; n <= 4; ++n) {
            const GameObject& item = *holder->children()[static_cast<size_t>(n - 1)];
            EXPECT_EQ(item.name(), std::string(category) + "_" + std::to_string(n));
            const auto* skinned = item.GetComponent<SkinnedMeshRenderer>();
            if (n == 4) {
                EXPECT_EQ(skinned, nullptr) << "the fourth wears nothing";
                continue;
            }
            ASSERT_NE(skinned, nullptr) << item.name();
            ASSERT_NE(skinned->sharedMesh, nullptr);
            EXPECT_TRUE(skinned->sharedMesh->isValid());
            // Skinning needs one weight entry for each vertex.
            EXPECT_EQ(skinned->sharedMesh->boneWeights.size(),
                      skinned->sharedMesh->vertices.size());
            ASSERT_NE(skinned->material(), nullptr);
            EXPECT_NE(skinned->material()->mainTexture, nullptr) << "its own cloth";
        }
    }
    GameObject* body = male->FindChild("Body");
    ASSERT_NE(body, nullptr);
    for (const char* part : {"Body_1", "Body_Arm_1", "Body_Hands_1", "Body_Hands_2", "Body_Legs_1",
                             "Body_Legs_2", "Body_Feets_1", "Body_Head_1"}) {
        GameObject* object = body->FindChild(part);
        ASSERT_NE(object, nullptr) << part;
        EXPECT_NE(object->GetComponent<SkinnedMeshRenderer>(), nullptr) << part;
    }
}

TEST_F(WardrobeTest, TheMergedMeshHasThePiecesTrianglesDrawsOnceAndWalksAsTheyDid) {
    // A busy outfit: a hat over short hair, a mask's neighbours, the T-shirt with bare arms,
    // shorts with bare shins, fingerless gloves.
    for (const auto& [category, index] :
         std::vector<std::pair<std::string, int>>{{"Hats", 0},
                                                  {"Hairs", 2},
                                                  {"Masks", 3},
                                                  {"Tops", 0},
                                                  {"Bottoms", 0},
                                                  {"Gloves", 1},
                                                  {"Eyewears", 0},
                                                  {"Beards", 2},
                                                  {"Shoes", 2},
                                                  {"Moustaches", 0}}) {
        // Stored choices count from 0 while item names count from 1: 2 for Hairs means Hairs_3,
        // and 3 for Masks is the empty fourth. They are written before ClothChange is added
        // because the outfit is checked straight after.
        PrefsStore::SetInt(category, index);
    }
    BoolPrefs::SetBool("FirstClothes", true);
    auto& wardrobe = model->AddComponent<ClothChange>();
    ASSERT_TRUE(wardrobe.isCombined());
    const std::vector<SkinnedMeshRenderer*> pieces = Pieces();
    // With Masks empty, the ten choices above give nine garments at most, so ten pieces means body
    // parts are showing too.
    ASSERT_GE(pieces.size(), 10u);
    size_t triangles = 0;
    for (const SkinnedMeshRenderer* piece : pieces) {
        triangles += piece->sharedMesh->triangles.size() / 3;
    }

    // Two moments of the walk, as the separate pieces show them; merged in the second.
    Pose(0.2f);
    const std::vector<glm::vec3> strideOne = Skinned(pieces);
    Pose(0.7f);
    const std::vector<glm::vec3> strideTwo = Skinned(pieces);
    // Without real movement between the two poses, a merged mesh that ignored the bones could pass
    // the checks below.
    ASSERT_GT(LargestGap(strideOne, strideTwo), 0.1f) << "the walk moves the limbs";

    auto* combiner = model->FindChild("Male")->GetComponent<SkinnedMeshCombiner>();
    ASSERT_NE(combiner, nullptr);
    // Merged while the bones stand mid-stride, so the result must match the second stride at once.
    // Going back to the first then shows that it still follows the bones and did not freeze in the
    // pose it was merged in.
    SkinnedMeshRenderer* merged = combiner->Combine();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->sharedMesh->triangles.size() / 3, triangles);
    ASSERT_EQ(merged->sharedMesh->vertices.size(), strideOne.size());
    EXPECT_LT(LargestGap(Skinned({merged}), strideTwo), 0.001f);
    Pose(0.2f);
    EXPECT_LT(LargestGap(Skinned({merged}), strideOne), 0.001f);

    // Once the frame ends, the merged mesh is the only thing of his drawn, in one call.
    Step();
    std::vector<MeshRenderer*> drawn;
    model->GetComponentsInChildren(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front(), merged);
    NullRenderer renderer;
    renderer.RenderFrame(1280, 720);
    const FrameData& frame = renderer.lastFrame();
    ASSERT_EQ(frame.passCount, 1u);
    // Kept as a reference because the draws are matched by the address of the filter's own
    // MeshRef; a local copy would have another address and match none.
    const MeshRef& mesh = merged->gameObject().GetComponent<MeshFilter>()->sharedMesh();
    size_t calls = 0;
    for (const MeshDraw& draw : frame.passes[0].opaque) {
        calls += draw.mesh == &mesh ? 1 : 0;
    }
    EXPECT_EQ(calls, 1u);
    // The scene has no floor or other scenery, so the whole opaque list should be this one draw.
    EXPECT_EQ(frame.passes[0].opaque.size(), 1u) << "nothing else of his is drawn";
    ASSERT_NE(merged->material(), nullptr);
    EXPECT_EQ(merged->material()->name, "_matMale");
    EXPECT_NE(merged->material()->mainTexture, nullptr) << "the atlas";
    // Only the number of `pieces` is used after the merge, not the renderers themselves. The
    // wardrobe must still list as many shown items as there were separate pieces.
    EXPECT_EQ(wardrobe.ShownItems().size(), pieces.size());
}

}  // namespace
}  // namespace lurno::test
