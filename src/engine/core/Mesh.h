// Mesh data shared by physics (mesh colliders), rendering and body damage: vertex arrays,
// triangles split into sub-meshes (one per material), and the bounds. Meshes are shared
// through MeshRef; a component that edits vertices (a dented body) works on its own copy,
// which MeshFilter::EditableMesh() makes on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lurno {

// Axis-aligned box by centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& point) const;
};

// Up to four bones moving one vertex of a skinned mesh: indices into the renderer's bone list
// and their weights, which sum to 1 (unused slots weigh 0).
struct BoneWeight {
    std::uint32_t bones[4] = {0, 0, 0, 0};
    float weights[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

// A run of `triangles` drawn with one material: indexCount indices from indexStart.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    // Per-vertex arrays; normals, uv and colors are either empty or as long as vertices.
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    // Skinned meshes only: empty, or one per vertex (SkinnedMeshRenderer).
    std::vector<BoneWeight> boneWeights;
    // Three indices per triangle, counter-clockwise seen from the front.
    std::vector<std::uint32_t> triangles;
    // Empty means one sub-mesh over all triangles.
    std::vector<SubMesh> subMeshes;

    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Called after editing the arrays so that copies held elsewhere (GPU buffers, collision
    // shapes) know to refresh. A mesh edited every frame should also be marked dynamic.
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    bool isDynamic = false;

    // The sub-meshes as drawn: `subMeshes`, or one covering every triangle.
    std::vector<SubMesh> DrawnSubMeshes() const;
    // Index array, vertex arrays and sub-meshes agree (every index is in range).
    bool isValid() const;

private:
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace lurno
