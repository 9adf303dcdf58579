/*
 * Builds closed triangle meshes from stacks of elliptical rings. Ellipsoid and Limb only work out
 * a list of rings and hand it to Loft, which lays one row of vertices per ring, stitches
 * neighbouring rows into a wall and adds a cap at each end. Each triangle is wound against a point
 * inside the shape, so the order of the rings does not decide which way the skin faces. Normals
 * and bounds are computed last, once the geometry is complete.
 */
#include "content/characters/BodyMesh.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace lurno {
namespace {

constexpr float kTau = 6.2831853f;

glm::vec3 RingPoint(const LoftRing& ring, int segment, int segments) {
    const float angle = kTau * static_cast<float>(segment) / static_cast<float>(segments);
    return ring.center +
           glm::vec3(std::cos(angle) * ring.radiusX, 0.0f, std::sin(angle) * ring.radiusZ);
}

// Winds the triangle so that it faces away from `inside`.
void AddFacing(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& inside) {
    const glm::vec3& pa = mesh.vertices[a];
    const glm::vec3& pb = mesh.vertices[b];
    const glm::vec3& pc = mesh.vertices[c];
    const glm::vec3 away = (pa + pb + pc) / 3.0f - inside;
    // The cross product is the normal that the order a, b, c gives; when it points towards
    // `inside`, swapping two corners turns it round.
    if (glm::dot(glm::cross(pb - pa, pc - pa), away) < 0.0f) {
        std::swap(b, c);
    }
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

void AddCap(Mesh& mesh, const LoftRing& ring, int segments, const glm::vec3& inside) {
    // The cap gets its own copies of the rim points rather than sharing the wall's, so the rim can
    // hold one normal for the flat cap and another for the wall.
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(ring.center);
    for (int s = 0; s < segments; ++s) {
        mesh.vertices.push_back(RingPoint(ring, s, segments));
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        const uint32_t b = centre + 1 + static_cast<uint32_t>((s + 1) % segments);
        AddFacing(mesh, centre, a, b, inside);
    }
}

// `rings` counts the gaps, so one more ring comes out. At 9, phi runs from 3.6 to 176.4 degrees
// and each end ring has about 6% of the full radius.
std::vector<LoftRing> EllipsoidRings(glm::vec3 radii, glm::vec3 center, int rings) {
    std::vector<LoftRing> out;
    for (int i = 0; i <= rings; ++i) {
        // Ends a hair short of the poles so the caps stay tiny.
        const float phi = 3.14159265f * (0.02f + 0.96f * static_cast<float>(i) / rings);
        const float across = std::sin(phi);
        out.push_back(LoftRing{center + glm::vec3(0.0f, -std::cos(phi) * radii.y, 0.0f),
                               across * radii.x, across * radii.z});
    }
    return out;
}

}  // namespace

MeshRef BodyMesh::Loft(std::string name, const std::vector<LoftRing>& rings, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    if (rings.size() < 2 || segments < 3) {
        Log::Warning("BodyMesh: '{}' needs two rings and three segments; left empty", mesh->name);
        return mesh;
    }
    for (const LoftRing& ring : rings) {
        for (int s = 0; s < segments; ++s) {
            mesh->vertices.push_back(RingPoint(ring, s, segments));
        }
    }
    const auto row = static_cast<uint32_t>(segments);
    // Vertices lie row by row, so a + row is the same point on the next ring. The modulo joins the
    // last segment to the first.
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        const glm::vec3 inside = (rings[r].center + rings[r + 1].center) * 0.5f;
        for (uint32_t s = 0; s < row; ++s) {
            const uint32_t a = r * row + s;
            const uint32_t b = r * row + (s + 1) % row;
            AddFacing(*mesh, a, b, a + row, inside);
            AddFacing(*mesh, b, b + row, a + row, inside);
        }
    }
    // Caps face away from the neighbouring ring, out of the shape.
    AddCap(*mesh, rings.front(), segments, rings[1].center);
    AddCap(*mesh, rings.back(), segments, rings[rings.size() - 2].center);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

MeshRef BodyMesh::Ellipsoid(std::string name, glm::vec3 radii, glm::vec3 center, int segments) {
    return Loft(std::move(name), EllipsoidRings(radii, center, segments / 2), segments);
}

MeshRef BodyMesh::Limb(std::string name, float length, glm::vec2 top, glm::vec2 bottom,
                       float bulge) {
    std::vector<LoftRing> rings;
    // Rounded ends: the rings shrink over the last part of the width at each joint.
    const float endTop = std::min(top.x, top.y) * 0.8f;
    // The end rings add 0.7 of this below -length, and 0.7 of endTop above the joint, so the mesh
    // is longer than `length`: a half width of 0.05 adds 0.028 at its end.
    const float endBottom = std::min(bottom.x, bottom.y) * 0.8f;
    const auto at = [&](float y, glm::vec2 half) {
        rings.push_back(LoftRing{glm::vec3(0.0f, y, 0.0f), half.x, half.y});
    };
    at(-length - endBottom * 0.7f, bottom * 0.35f);
    at(-length - endBottom * 0.35f, bottom * 0.8f);
    at(-length, bottom);
    const glm::vec2 upper = glm::mix(top, bottom, 0.33f) * bulge;
    at(-length * 0.33f, upper);
    at(0.0f, top);
    at(endTop * 0.35f, top * 0.8f);
    at(endTop * 0.7f, top * 0.35f);
    return Loft(std::move(name), rings, 18);
}

}  // namespace lurno
