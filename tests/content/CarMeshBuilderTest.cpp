#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarMeshBuilder.h"

namespace lurno {

// Failure messages name the car instead of dumping its bytes.
void PrintTo(const CarData& car, std::ostream* out) {
    *out << car.name;
}

namespace {

// Counts, on a grid of sample points over the unit square, how many triangles cover each one;
// the largest count. Parts of a mesh that share texture space would paint each other.
int MostTrianglesOverOneTexel(const Mesh& mesh) {
    constexpr int kGrid = 128;
    std::vector<int> cover(kGrid * kGrid, 0);
    const auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const glm::vec2 a = mesh.uv[mesh.triangles[i]], b = mesh.uv[mesh.triangles[i + 1]],
                        c = mesh.uv[mesh.triangles[i + 2]];
        const glm::vec2 low = glm::min(a, glm::min(b, c)) * float(kGrid);
        const glm::vec2 high = glm::max(a, glm::max(b, c)) * float(kGrid);
        for (int y = std::max(0, int(low.y)); y < std::min(kGrid, int(high.y) + 1); ++y) {
            for (int x = std::max(0, int(low.x)); x < std::min(kGrid, int(high.x) + 1); ++x) {
                const glm::vec2 p((x + 0.5f) / kGrid, (y + 0.5f) / kGrid);
                const float e0 = edge(a, b, p), e1 = edge(b, c, p), e2 = edge(c, a, p);
                // Strictly inside, so that the shared edges of a grid do not count twice.
                if ((e0 > 0 && e1 > 0 && e2 > 0) || (e0 < 0 && e1 < 0 && e2 < 0)) {
                    ++cover[y * kGrid + x];
                }
            }
        }
    }
    return *std::max_element(cover.begin(), cover.end());
}

bool UvInUnitSquare(const Mesh& mesh) {
    return std::all_of(mesh.uv.begin(), mesh.uv.end(), [](glm::vec2 uv) {
        return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
    });
}

// Each triangle's winding normal looks away from `inside`.
bool FacesOutwards(const Mesh& mesh, glm::vec3 inside) {
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.triangles[i]],
                        b = mesh.vertices[mesh.triangles[i + 1]],
                        c = mesh.vertices[mesh.triangles[i + 2]];
        const glm::vec3 normal = glm::cross(b - a, c - a);
        if (glm::length(normal) > 1e-9f && glm::dot(normal, (a + b + c) / 3.0f - inside) <= 0) {
            return false;
        }
    }
    return true;
}

class CarBodyMesh : public ::testing::TestWithParam<CarData> {};

TEST_P(CarBodyMesh, HasTheCarsSizeAndFacesOutwards) {
    const CarData& car = GetParam();
    const MeshRef mesh = CarMeshBuilder::Body(car);
    ASSERT_TRUE(mesh->IsValid());
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    const glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, car.width, 1e-3f);
    EXPECT_NEAR(size.y, car.height, 1e-3f);
    EXPECT_NEAR(size.z, car.length, 1e-3f);
    EXPECT_NEAR(mesh->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_TRUE(FacesOutwards(*mesh, {0.0f, 0.4f * car.height, 0.0f}));
}

TEST_P(CarBodyMesh, UnwrapsIntoTheUnitSquareWithoutOverlap) {
    const MeshRef mesh = CarMeshBuilder::Body(GetParam());
    EXPECT_TRUE(UvInUnitSquare(*mesh));
    EXPECT_EQ(MostTrianglesOverOneTexel(*mesh), 1);
}

// A dent of the default radius anywhere on the body must move more than a corner or two.
TEST_P(CarBodyMesh, EveryPointOfTheSurfaceHasVerticesToDent) {
    const MeshRef mesh = CarMeshBuilder::Body(GetParam());
    constexpr float kDamageRadius = 0.5f;
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        const glm::vec3 centre =
            (mesh->vertices[mesh->triangles[i]] + mesh->vertices[mesh->triangles[i + 1]] +
             mesh->vertices[mesh->triangles[i + 2]]) /
            3.0f;
        const auto near =
            std::count_if(mesh->vertices.begin(), mesh->vertices.end(),
                          [&](glm::vec3 v) { return glm::distance(v, centre) < kDamageRadius; });
        ASSERT_GE(near, 12) << "triangle " << i / 3;
    }
}

// The collider is the body itself in a few corners: it neither pokes out of the body nor
// leaves any of it uncovered.
TEST_P(CarBodyMesh, HullSpansExactlyTheBody) {
    const MeshRef body = CarMeshBuilder::Body(GetParam());
    const MeshRef hull = CarMeshBuilder::BodyHull(GetParam());
    ASSERT_TRUE(hull->IsValid());
    EXPECT_LE(hull->vertices.size(), 40u);
    EXPECT_NEAR(glm::distance(hull->bounds().min(), body->bounds().min()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hull->bounds().max(), body->bounds().max()), 0.0f, 1e-4f);
    for (size_t i = 0; i < hull->triangles.size(); i += 3) {
        const glm::vec3 a = hull->vertices[hull->triangles[i]];
        const glm::vec3 normal = glm::cross(hull->vertices[hull->triangles[i + 1]] - a,
                                            hull->vertices[hull->triangles[i + 2]] - a);
        if (glm::length(normal) < 1e-9f) {
            continue;
        }
        const glm::vec3 n = glm::normalize(normal);
        for (const glm::vec3& v : body->vertices) {
            ASSERT_LE(glm::dot(n, v - a), 1e-4f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CarBodyMesh,
                         ::testing::ValuesIn(CarCatalogue::All().begin(),
                                             CarCatalogue::All().end()),
                         [](const auto& info) {
                             std::string name(info.param.name);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(CarPartMeshes, DoorIsAHingedPanelFacingLeft) {
    const MeshRef door = CarMeshBuilder::Door(1.1f, 0.5f);
    ASSERT_TRUE(door->IsValid());
    EXPECT_NEAR(door->bounds().max().z, 0.0f, 1e-5f);
    EXPECT_NEAR(door->bounds().min().z, -1.1f, 1e-5f);
    EXPECT_NEAR(door->bounds().size().y, 0.5f, 1e-5f);
    EXPECT_TRUE(FacesOutwards(*door, {1.0f, 0.25f, -0.55f}));
    EXPECT_TRUE(UvInUnitSquare(*door));
    EXPECT_EQ(MostTrianglesOverOneTexel(*door), 1);
}

TEST(CarPartMeshes, WheelIsAClosedDrumRoundTheAxle) {
    const MeshRef wheel = CarMeshBuilder::Wheel(0.34f, 0.25f);
    ASSERT_TRUE(wheel->IsValid());
    const glm::vec3 size = wheel->bounds().size();
    EXPECT_NEAR(size.x, 0.25f, 1e-5f);
    EXPECT_NEAR(size.y, 0.68f, 1e-3f);
    EXPECT_NEAR(size.z, 0.68f, 1e-3f);
    EXPECT_TRUE(FacesOutwards(*wheel, glm::vec3(0.0f)));
    EXPECT_TRUE(UvInUnitSquare(*wheel));
    EXPECT_EQ(MostTrianglesOverOneTexel(*wheel), 1);
}

}  // namespace
}  // namespace lurno
