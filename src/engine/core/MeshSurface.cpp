/*
 * Answers both queries by walking the whole index array, three indices at a time, and skipping
 * triples that point outside the vertex array. Triangles are moved to world space one by one as
 * needed, and nothing is kept between calls. Raycast goes from a ray to a texture coordinate,
 * PointAtTextureCoord the other way. Both write hit only when a triangle is accepted, so a false
 * result leaves it as it was.
 */
#include "engine/core/MeshSurface.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"

namespace lurno {
namespace {

struct WorldTriangle {
    glm::vec3 a, b, c;
};

WorldTriangle TriangleAt(const Transform& pose, const Mesh& mesh, size_t first) {
    return {pose.TransformPoint(mesh.vertices[mesh.triangles[first]]),
            pose.TransformPoint(mesh.vertices[mesh.triangles[first + 1]]),
            pose.TransformPoint(mesh.vertices[mesh.triangles[first + 2]])};
}

bool ValidTriangle(const Mesh& mesh, size_t first) {
    const size_t count = mesh.vertices.size();
    return mesh.triangles[first] < count && mesh.triangles[first + 1] < count &&
           mesh.triangles[first + 2] < count;
}

// The weights are the shares of the three corners in index order. The size check covers a missing
// uv array as well as one of the wrong length.
glm::vec2 TextureCoordOf(const Mesh& mesh, size_t first, const glm::vec3& weights) {
    if (mesh.uv.size() != mesh.vertices.size()) {
        return glm::vec2(0.0f);
    }
    return mesh.uv[mesh.triangles[first]] * weights.x +
           mesh.uv[mesh.triangles[first + 1]] * weights.y +
           mesh.uv[mesh.triangles[first + 2]] * weights.z;
}

}  // namespace

bool MeshSurface::Raycast(const MeshFilter& filter, const glm::vec3& origin,
                          const glm::vec3& direction, float maxDistance, MeshSurfaceHit& hit) {
    const Mesh* mesh = filter.sharedMesh().get();
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is refused along with a zero one, before the
    // division.
    if (mesh == nullptr || !(length > 0.0f)) {
        return false;
    }
    const glm::vec3 unit = direction / length;
    const Transform& pose = filter.transform();
    bool found = false;
    float nearest = maxDistance;
    for (size_t first = 0; first + 2 < mesh->triangles.size(); first += 3) {
        if (!ValidTriangle(*mesh, first)) {
            continue;
        }
        const WorldTriangle t = TriangleAt(pose, *mesh, first);
        // Moller-Trumbore, both faces.
        const glm::vec3 edge1 = t.b - t.a, edge2 = t.c - t.a;
        const glm::vec3 p = glm::cross(unit, edge2);
        const float det = glm::dot(edge1, p);
        // det nears zero when the ray runs parallel to the triangle or the triangle has no area.
        // Its sign tells the faces apart, so the absolute value keeps both.
        if (std::abs(det) < 1e-12f) {
            continue;
        }
        const float inverse = 1.0f / det;
        const glm::vec3 s = origin - t.a;
        const float u = glm::dot(s, p) * inverse;
        if (u < 0.0f || u > 1.0f) {
            continue;
        }
        const glm::vec3 q = glm::cross(s, edge1);
        const float v = glm::dot(unit, q) * inverse;
        if (v < 0.0f || u + v > 1.0f) {
            continue;
        }
        const float distance = glm::dot(edge2, q) * inverse;
        // nearest starts at maxDistance and shrinks with each hit, so one test serves both limits:
        // with a limit of 10 and triangles at 6, 8 and 4, the 8 is skipped and 4 remains.
        if (distance < 0.0f || distance > nearest) {
            continue;
        }
        nearest = distance;
        found = true;
        hit.distance = distance;
        hit.point = origin + unit * distance;
        // The cross product cannot be zero here, since det is its projection on the ray, up to
        // sign.
        hit.normal = glm::normalize(glm::cross(edge1, edge2));
        hit.triangleIndex = static_cast<int>(first / 3);
        // u and v weigh the second and third corners: u = 0.2 and v = 0.3 leave 0.5 for the first.
        hit.textureCoord = TextureCoordOf(*mesh, first, {1.0f - u - v, u, v});
    }
    return found;
}

bool MeshSurface::PointAtTextureCoord(const MeshFilter& filter, glm::vec2 textureCoord,
                                      const glm::vec3& towards, MeshSurfaceHit& hit) {
    const Mesh* mesh = filter.sharedMesh().get();
    if (mesh == nullptr || mesh->uv.size() != mesh->vertices.size()) {
        return false;
    }
    const Transform& pose = filter.transform();
    bool found = false;
    // Below the lowest cosine, -1, so the first enclosing triangle is accepted even when it faces
    // straight away.
    float best = -2.0f;
    for (size_t first = 0; first + 2 < mesh->triangles.size(); first += 3) {
        if (!ValidTriangle(*mesh, first)) {
            continue;
        }
        const glm::vec2 a = mesh->uv[mesh->triangles[first]];
        const glm::vec2 b = mesh->uv[mesh->triangles[first + 1]];
        const glm::vec2 c = mesh->uv[mesh->triangles[first + 2]];
        // Twice the signed area in texture space. It is negative for a mirrored triangle, and
        // dividing by it below still gives positive weights inside.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-12f) {
            continue;
        }
        // With a (0, 0), b (1, 0), c (0, 1) and textureCoord (0.25, 0.5), area is 1, wb 0.25, wc
        // 0.5 and wa 0.25.
        const float wb =
            ((textureCoord.x - a.x) * (c.y - a.y) - (c.x - a.x) * (textureCoord.y - a.y)) / area;
        const float wc =
            ((b.x - a.x) * (textureCoord.y - a.y) - (textureCoord.x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        // The small tolerance keeps rounding from dropping a point that lies on an edge shared by
        // two triangles.
        constexpr float kEdge = -1e-5f;
        if (wa < kEdge || wb < kEdge || wc < kEdge) {
            continue;
        }
        const WorldTriangle t = TriangleAt(pose, *mesh, first);
        const glm::vec3 point = t.a * wa + t.b * wb + t.c * wc;
        const glm::vec3 cross = glm::cross(t.b - t.a, t.c - t.a);
        const float crossLength = glm::length(cross);
        if (!(crossLength > 0.0f)) {
            continue;
        }
        const glm::vec3 normal = cross / crossLength;
        const glm::vec3 toViewer = towards - point;
        const float facing =
            glm::length(toViewer) > 0.0f ? glm::dot(normal, glm::normalize(toViewer)) : 0.0f;
        if (facing > best) {
            best = facing;
            found = true;
            hit.point = point;
            hit.normal = normal;
            hit.distance = glm::length(toViewer);
            hit.triangleIndex = static_cast<int>(first / 3);
            hit.textureCoord = textureCoord;
        }
    }
    return found;
}

}  // namespace lurno
