/*
 * Checks a mesh's derived data, its consistency test and the sharing of one mesh between filters
 * until one of them edits it. The cases start from the same small quad and change it to reach each
 * state. The mesh cases run without a runtime, while the clone case creates live objects and so
 * needs the core fixture.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"

namespace lurno {
namespace {

MeshRef Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {0, 0, 2}};
    // Wound so that the normals point up: for 0, 2, 1 the edges (1, 0, 2) and (1, 0, 0) have the
    // cross product (0, 2, 0).
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST(MeshTest, NormalsFaceAlongTheWindingAndBoundsEncloseEveryVertex) {
    MeshRef quad = Quad();
    const std::uint64_t before = quad->version();
    quad->RecalculateNormals();
    quad->RecalculateBounds();
    for (const glm::vec3& normal : quad->normals) {
        EXPECT_NEAR(normal.y, 1.0f, 1e-6f);
    }
    EXPECT_GT(quad->version(), before);
    EXPECT_EQ(quad->bounds().center, glm::vec3(0.5f, 0.0f, 1.0f));
    EXPECT_EQ(quad->bounds().size(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_TRUE(quad->bounds().Contains({1.0f, 0.0f, 2.0f}));
    EXPECT_FALSE(quad->bounds().Contains({1.1f, 0.0f, 2.0f}));
}

TEST(MeshTest, ValidityCatchesIndicesAndArraysThatDisagree) {
    MeshRef mesh = Quad();
    EXPECT_TRUE(mesh->isValid());
    // The four vertices have indices 0 to 3, so 4 points past them.
    mesh->triangles.push_back(4);
    EXPECT_FALSE(mesh->isValid());
    mesh = Quad();
    mesh->uv.resize(3);
    EXPECT_FALSE(mesh->isValid());
    mesh = Quad();
    // Starts at index 3 and takes 6, ending at 9 where the mesh has only 6.
    mesh->subMeshes = {{3, 6}};
    EXPECT_FALSE(mesh->isValid());
    mesh->subMeshes = {{0, 3}, {3, 3}};
    EXPECT_TRUE(mesh->isValid());
    // Without submeshes of its own, the mesh is drawn as one covering all six indices.
    EXPECT_EQ(Quad()->DrawnSubMeshes().front().indexCount, 6u);
}

class MeshFilterTest : public test::CoreTest {};

TEST_F(MeshFilterTest, ACloneSharesTheMeshUntilItEditsIt) {
    GameObject& original = GameObject::Create("Body");
    auto& filter = original.AddComponent<MeshFilter>();
    filter.SetSharedMesh(Quad());
    Mesh* own = filter.EditableMesh();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(filter.EditableMesh(), own) << "the second edit works on the same copy";

    GameObject& clone = GameObject::Instantiate(original);
    auto* cloneFilter = clone.GetComponent<MeshFilter>();
    ASSERT_NE(cloneFilter, nullptr);
    EXPECT_EQ(cloneFilter->sharedMesh().get(), own);
    cloneFilter->EditableMesh()->vertices[0] = {5, 5, 5};
    EXPECT_EQ(own->vertices[0], glm::vec3(0.0f)) << "the clone's dent stays on the clone";
}

}  // namespace
}  // namespace lurno
