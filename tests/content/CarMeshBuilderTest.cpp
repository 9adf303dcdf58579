#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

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

// How many times the closed surface winds round `point`: 1 inside, 0 outside, when every
// triangle faces outwards and nothing is missing.
double WindingNumber(const Mesh& mesh, glm::dvec3 point) {
    double solidAngle = 0.0;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const glm::dvec3 a = glm::dvec3(mesh.vertices[mesh.triangles[i]]) - point;
        const glm::dvec3 b = glm::dvec3(mesh.vertices[mesh.triangles[i + 1]]) - point;
        const glm::dvec3 c = glm::dvec3(mesh.vertices[mesh.triangles[i + 2]]) - point;
        const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
        const double numerator = glm::dot(a, glm::cross(b, c));
        const double denominator =
            la * lb * lc + glm::dot(a, b) * lc + glm::dot(b, c) * la + glm::dot(c, a) * lb;
        solidAngle += 2.0 * std::atan2(numerator, denominator);
    }
    return solidAngle / (4.0 * 3.14159265358979323846);
}

// Just behind every `every`-th triangle the solid is inside, just in front of it outside: the
// surface is closed and faces outwards everywhere, wheel arches and all.
void ExpectClosedFacingOutwards(const Mesh& mesh, size_t every) {
    int checked = 0;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3 * every) {
        const glm::dvec3 a(mesh.vertices[mesh.triangles[i]]);
        const glm::dvec3 b(mesh.vertices[mesh.triangles[i + 1]]);
        const glm::dvec3 c(mesh.vertices[mesh.triangles[i + 2]]);
        const glm::dvec3 normal = glm::cross(b - a, c - a);
        if (glm::length(normal) < 1e-7) {
            continue;
        }
        const glm::dvec3 centre = (a + b + c) / 3.0;
        const glm::dvec3 step = glm::normalize(normal) * 2e-3;
        ASSERT_NEAR(WindingNumber(mesh, centre - step), 1.0, 0.05) << "triangle " << i / 3;
        ASSERT_NEAR(WindingNumber(mesh, centre + step), 0.0, 0.05) << "triangle " << i / 3;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

class CarBodyMesh : public ::testing::TestWithParam<CarData> {};

TEST_P(CarBodyMesh, HasTheCarsSizeAndIsAClosedShellFacingOutwards) {
    const CarData& car = GetParam();
    const MeshRef mesh = CarMeshBuilder::Body(car);
    ASSERT_TRUE(mesh->isValid());
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    const glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, car.width, 1e-3f);
    EXPECT_NEAR(size.y, car.height, 1e-3f);
    EXPECT_NEAR(size.z, car.length, 1e-3f);
    EXPECT_NEAR(mesh->bounds().min().y, 0.0f, 1e-4f);
    ExpectClosedFacingOutwards(*mesh, 97);
    for (const glm::vec3& normal : mesh->normals) {
        ASSERT_NEAR(glm::length(normal), 1.0f, 1e-3f);
    }
}

// The body is cut away round each wheel, which stands clear of it: no part of the shell in
// line with a tyre comes inside the tyre's circle.
TEST_P(CarBodyMesh, ArchesClearTheWheels) {
    const CarData& car = GetParam();
    const MeshRef mesh = CarMeshBuilder::Body(car);
    const float axleHeight = car.wheelRadius - car.groundClearance;
    for (const glm::vec3& v : mesh->vertices) {
        const float dx = std::abs(std::abs(v.x) - 0.5f * car.track);
        const float dz = std::abs(v.z) - 0.5f * car.wheelBase;
        if (dx < 0.45f * car.wheelWidth) {
            ASSERT_GT(std::hypot(dz, v.y - axleHeight), car.wheelRadius + 0.01f)
                << "vertex at " << v.x << ", " << v.y << ", " << v.z;
        }
    }
}

// The windows are a sub-mesh of their own, dark glass above the belt: the windscreen ahead
// of the roof's middle, and side windows on both sides.
TEST_P(CarBodyMesh, WindowsAreTheirOwnSubMeshAboveTheBelt) {
    const CarData& car = GetParam();
    const MeshRef mesh = CarMeshBuilder::Body(car);
    ASSERT_EQ(mesh->subMeshes.size(), 2u);
    const SubMesh glass = mesh->subMeshes[CarMeshBuilder::kGlass];
    ASSERT_GT(glass.indexCount, 0u);
    bool screen = false, left = false, right = false;
    float glassArea = 0, area = 0;
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        const glm::vec3 a = mesh->vertices[mesh->triangles[i]];
        const glm::vec3 b = mesh->vertices[mesh->triangles[i + 1]];
        const glm::vec3 c = mesh->vertices[mesh->triangles[i + 2]];
        const float triangleArea = 0.5f * glm::length(glm::cross(b - a, c - a));
        area += triangleArea;
        if (i < glass.indexStart || i >= glass.indexStart + glass.indexCount) {
            continue;
        }
        glassArea += triangleArea;
        const glm::vec3 centre = (a + b + c) / 3.0f;
        ASSERT_GT(centre.y, 0.5f * car.height) << "glass triangle " << i / 3;
        screen = screen || (centre.z > 0 && std::abs(centre.x) < 0.2f);
        left = left || centre.x < -0.3f * car.width;
        right = right || centre.x > 0.3f * car.width;
    }
    EXPECT_TRUE(screen && left && right);
    EXPECT_GT(glassArea, 0.05f * area);
    EXPECT_LT(glassArea, 0.3f * area);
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
    ASSERT_TRUE(hull->isValid());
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

// The door hangs on its hinge, faces left, hugs the body's side and paints with the body's own
// texture: each point of it reads the texture the body side under it reads. A front-hinged door
// runs back from the hinge; a gull-wing door hangs down from it and carries the side window.
TEST_P(CarBodyMesh, DoorCoversTheLeftSideWithItsTexture) {
    const CarData& car = GetParam();
    const MeshRef door = CarMeshBuilder::Door(car);
    const MeshRef body = CarMeshBuilder::Body(car);
    const glm::vec3 hinge = CarMeshBuilder::DoorHinge(car);
    const glm::quat turn = CarMeshBuilder::DoorHingeTurn(car);
    const bool gullWing = CarMeshBuilder::HasGullWingDoor(car);
    ASSERT_TRUE(door->isValid());
    ASSERT_EQ(door->subMeshes.size(), gullWing ? 3u : 2u);
    // In the hinge's frame the closed door runs along -z from the hinge.
    EXPECT_LT(door->bounds().max().z, 2e-3f);
    EXPECT_TRUE(UvInUnitSquare(*door));
    EXPECT_EQ(MostTrianglesOverOneTexel(*door), 1);
    std::vector<glm::vec3> placed;
    for (const glm::vec3& v : door->vertices) {
        placed.push_back(hinge + turn * v);
    }
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& v : placed) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    EXPECT_GT(low.z, -0.5f * car.wheelBase);
    EXPECT_LT(high.z, 0.5f * car.wheelBase);
    EXPECT_NEAR(low.x, -0.5f * car.width, 0.02f);
    if (gullWing) {
        EXPECT_NEAR(high.y, hinge.y, 2e-3f) << "hung from its top edge";
        EXPECT_GT(high.y, 0.9f * car.height);
    } else {
        EXPECT_NEAR(high.z, hinge.z, 2e-3f) << "hung from its front edge";
        EXPECT_LT(high.y, 0.9f * car.height) << "below the side window";
    }
    for (size_t s : gullWing ? std::vector<size_t>{0, 2} : std::vector<size_t>{0}) {
        const SubMesh outside = door->subMeshes[s];
        EXPECT_GT(outside.indexCount, 0u);
        for (size_t i = outside.indexStart; i < outside.indexStart + outside.indexCount; i += 3) {
            const glm::vec3 a = placed[door->triangles[i]];
            const glm::vec3 n =
                glm::cross(placed[door->triangles[i + 1]] - a, placed[door->triangles[i + 2]] - a);
            if (glm::length(n) < 1e-9f) {
                continue;  // where the side window's rows meet at the windscreen's pillar
            }
            // Out to the left, or up where the side turns into the roof.
            ASSERT_LT(n.x, 0.05f * glm::length(n)) << "door triangle " << i / 3;
        }
    }
    for (size_t i = 0; i < door->vertices.size(); i += 7) {
        if (door->uv[i] == glm::vec2(0.0f)) {
            continue;  // the lining
        }
        // Where two sides of the body meet, either side's texture will do.
        const glm::vec3 at = placed[i];
        bool matched = false;
        for (size_t k = 0; k < body->vertices.size() && !matched; ++k) {
            matched = glm::distance(body->vertices[k], at) < 0.06f &&
                      glm::distance(body->uv[k], door->uv[i]) < 0.02f;
        }
        ASSERT_TRUE(matched) << "door vertex " << i;
    }
}

// Lamps at the ends, mirrors out at the sides, pipes under the tail.
TEST_P(CarBodyMesh, PartsSitWhereTheyBelong) {
    const CarData& car = GetParam();
    const CarBodyParts parts = CarMeshBuilder::Parts(car);
    for (const MeshRef& mesh : {parts.headLights, parts.tailLights, parts.bumpers, parts.grille,
                                parts.mirrors, parts.exhaust, parts.plates}) {
        ASSERT_TRUE(mesh->isValid()) << mesh->name;
        ASSERT_FALSE(mesh->triangles.empty()) << mesh->name;
    }
    EXPECT_GT(parts.headLights->bounds().min().z, 0.3f * car.length);
    EXPECT_LT(parts.tailLights->bounds().max().z, -0.3f * car.length);
    EXPECT_GT(parts.headLights->bounds().size().x, 0.6f * car.width);  // one on each side
    EXPECT_GT(parts.mirrors->bounds().size().x, car.width + 0.1f);
    EXPECT_LT(parts.exhaust->bounds().max().z, -0.45f * car.length);
    EXPECT_LT(parts.exhaust->bounds().max().y, 0.4f * car.height);
}

TEST(CarPartMeshes, TyreIsAClosedRingOfTheWheelsRadius) {
    const MeshRef tyre = CarMeshBuilder::Tyre(0.34f, 0.25f);
    ASSERT_TRUE(tyre->isValid());
    const glm::vec3 size = tyre->bounds().size();
    EXPECT_NEAR(size.x, 0.25f, 1e-5f);
    EXPECT_NEAR(size.y, 0.68f, 2e-3f);
    EXPECT_NEAR(size.z, 0.68f, 2e-3f);
    ExpectClosedFacingOutwards(*tyre, 7);
    // Open in the middle: the rim sits there.
    EXPECT_NEAR(WindingNumber(*tyre, glm::dvec3(0.0)), 0.0, 1e-3);
    EXPECT_TRUE(UvInUnitSquare(*tyre));
    EXPECT_EQ(MostTrianglesOverOneTexel(*tyre), 1);
}

TEST(CarPartMeshes, RimOfEveryStyleFitsInsideItsTyre) {
    for (RimStyle style :
         {RimStyle::Spokes, RimStyle::MultiSpoke, RimStyle::DeepDish, RimStyle::Turbine}) {
        for (int spokes : {4, 5, 8}) {
            const MeshRef rim = CarMeshBuilder::Rim(0.34f, 0.25f, spokes, style);
            ASSERT_TRUE(rim->isValid());
            // The metal, the brake disc and the calliper.
            ASSERT_EQ(rim->subMeshes.size(), 3u);
            EXPECT_GT(rim->subMeshes[2].indexCount, 0u);
            EXPECT_LE(rim->bounds().size().y, 2.0f * CarMeshBuilder::RimRadius(0.34f) + 1e-4f);
            EXPECT_LE(rim->bounds().max().x, 0.125f);
            EXPECT_GE(rim->bounds().min().x, -0.125f);
        }
    }
}

}  // namespace
}  // namespace lurno
