/*
 * Checks that simplifying a mesh cuts each sub-mesh to about the asked share of its triangles
 * while the result stays valid and keeps its height, and that a box keeps its triangle count.
 */
#include "engine/render/MeshSimplifier.h"

#include <gtest/gtest.h>

#include "engine/render/Shapes.h"

namespace lurno {
namespace {

// A sphere in two sub-meshes, and a box too small to thin.
TEST(MeshSimplifierTest, EachSubMeshThinsToItsShareAndSmallPartsStayWhole) {
    MeshRef sphere = Shapes::Sphere(1.0f, 48);
    // Dividing by 6 before multiplying by 3 gives a multiple of three, so the cut between the
    // sub-meshes falls between two triangles.
    const auto half = static_cast<std::uint32_t>(sphere->triangles.size() / 6 * 3);
    sphere->subMeshes = {{0, half},
                         {half, static_cast<std::uint32_t>(sphere->triangles.size()) - half}};
    for (float ratio : {0.5f, 0.25f, 0.1f}) {
        SCOPED_TRACE(ratio);
        const MeshRef thin = MeshSimplifier::Simplify(*sphere, ratio);
        ASSERT_EQ(thin->subMeshes.size(), 2u);
        for (size_t s = 0; s < 2; ++s) {
            const float share = static_cast<float>(thin->subMeshes[s].indexCount) /
                                static_cast<float>(sphere->subMeshes[s].indexCount);
            // The slack grows with the ratio: at 0.1 a share from 0.05 to 0.15 passes.
            EXPECT_NEAR(share, ratio, 0.5f * ratio);
        }
        EXPECT_TRUE(thin->isValid());
        EXPECT_EQ(thin->uv.size(), thin->vertices.size());
        EXPECT_LT(thin->vertices.size(), sphere->vertices.size());
        EXPECT_NEAR(thin->bounds().size().y, 2.0f, 0.1f);
    }
    const MeshRef box = Shapes::Box({1, 2, 3});
    EXPECT_EQ(MeshSimplifier::Simplify(*box, 0.1f)->triangles.size(), box->triangles.size());
}

}  // namespace
}  // namespace lurno
