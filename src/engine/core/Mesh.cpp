/*
 * Derives normals and bounds from a mesh's vertex and index arrays, supplies the index ranges to
 * draw, and checks that the arrays agree with each other. RecalculateNormals tolerates bad indices
 * by itself, so it does not depend on isValid having been called.
 */
#include "engine/core/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace lurno {

// Extents are half sizes and the faces count as inside: with center 5 and extent 2 on an axis, 7
// is contained.
bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    // Adding to i avoids unsigned wraparound on an empty list and ignores an incomplete last
    // triangle: with 7 indices only those at 0 and 3 start one.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // The cross product's length is twice the area, which weights larger faces more.
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // Vertices in no triangle, or whose faces cancel out, have almost no length to divide by
        // and point up instead.
        normal = length > 1e-12f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    glm::vec3 low = vertices.front(), high = vertices.front();
    for (const glm::vec3& v : vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    bounds_.center = (low + high) * 0.5f;
    bounds_.extents = (high - low) * 0.5f;
}

std::vector<SubMesh> Mesh::DrawnSubMeshes() const {
    if (!subMeshes.empty()) {
        return subMeshes;
    }
    // Without submeshes the whole index list is drawn as one range.
    return {SubMesh{0, static_cast<std::uint32_t>(triangles.size())}};
}

bool Mesh::isValid() const {
    const std::size_t count = vertices.size();
    // Optional per-vertex arrays are either absent or exactly as long as the vertex list.
    const auto sized = [count](std::size_t n) { return n == 0 || n == count; };
    if (!sized(normals.size()) || !sized(uv.size()) || !sized(colors.size()) ||
        !sized(boneWeights.size()) || triangles.size() % 3 != 0) {
        return false;
    }
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](std::uint32_t index) { return index >= count; })) {
        return false;
    }
    return std::all_of(subMeshes.begin(), subMeshes.end(), [this](const SubMesh& sub) {
        // Widening to size_t before adding keeps the sum from wrapping at 32 bits on 64-bit
        // targets, where a huge start could otherwise pass as a small end.
        return sub.indexCount % 3 == 0 &&
               std::size_t{sub.indexStart} + sub.indexCount <= triangles.size();
    });
}

}  // namespace lurno
