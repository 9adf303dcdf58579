/*
 * Builds meshes from scratch by filling vertices, normals, uvs and triangle indices. The builders
 * need not care about winding: FaceOutwards corrects it once the triangles are complete, and
 * Finish then updates the bounds and marks the mesh changed. Any new shape should end with the
 * same two steps in that order.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace lurno {

namespace {

// Every triangle's winding made to agree with its outward direction (away from the centre,
// or along `outward` for flat shapes).
void FaceOutwards(Mesh& mesh, const glm::vec3* outward) {
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const glm::vec3& a = mesh.vertices[mesh.triangles[t]];
        const glm::vec3& b = mesh.vertices[mesh.triangles[t + 1]];
        const glm::vec3& c = mesh.vertices[mesh.triangles[t + 2]];
        // The triangle's centre serves as its outward direction, which holds for convex shapes
        // around the origin. A flat shape through the origin would give a dot product of zero, so
        // it must pass its own direction.
        const glm::vec3 away = outward != nullptr ? *outward : (a + b + c) / 3.0f;
        // The cross product is the normal that the current order implies; swapping two corners
        // reverses it. For a 2 x 2 plane the first triangle gives (0, -4, 0) against up, so 0, 1,
        // 2 becomes 0, 2, 1.
        if (glm::dot(glm::cross(b - a, c - a), away) < 0.0f) {
            std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
        }
    }
}

void Finish(Mesh& mesh) {
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

}  // namespace

MeshRef Shapes::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    // Faces share no vertices, so each keeps its own flat normal and full 0..1 uvs: 24 vertices in
    // all.
    for (const glm::vec3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // Scales each axis by its half size: for size (2, 4, 6) the first corner of the +x
            // face, (1, -1, -1), becomes (1, -2, -3).
            mesh->vertices.push_back((n + u * c.x + v * c.y) * h);
            mesh->normals.push_back(n);
            mesh->uv.push_back(c * 0.5f + 0.5f);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            mesh->triangles.push_back(base + i);
        }
    }
    FaceOutwards(*mesh, nullptr);
    Finish(*mesh);
    return mesh;
}

MeshRef Shapes::Plane(const glm::vec2& size, float tiles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    const glm::vec2 h = size * 0.5f;
    mesh->vertices = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
    mesh->normals.assign(4, glm::vec3(0, 1, 0));
    mesh->uv = {{0, 0}, {tiles, 0}, {tiles, tiles}, {0, tiles}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    const glm::vec3 up{0, 1, 0};
    FaceOutwards(*mesh, &up);
    Finish(*mesh);
    return mesh;
}

MeshRef Shapes::Sphere(float radius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    segments = std::max(segments, 4);
    const int rings = segments / 2;
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
        // One extra column repeats the first position with u = 1, so the texture does not run
        // backwards across the seam. The default 24 segments make 13 rows of 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta)};
            mesh->vertices.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uv.push_back(
                {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s;
            const std::uint32_t b = a + row;
            // At the poles a whole row falls on one point, so one triangle of each quad would have
            // no area; the first ring skips one kind and the last ring the other.
            if (r != 0) {
                mesh->triangles.insert(mesh->triangles.end(), {a, b, a + 1});
            }
            if (r + 1 != static_cast<std::uint32_t>(rings)) {
                mesh->triangles.insert(mesh->triangles.end(), {a + 1, b, b + 1});
            }
        }
    }
    FaceOutwards(*mesh, nullptr);
    Finish(*mesh);
    return mesh;
}

}  // namespace lurno
