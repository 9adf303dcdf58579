// The triangles a navigation mesh is built from, in world space, each walkable or only solid.
//
// FromColliders() gathers a scene's static collision geometry: every enabled, non-trigger
// collider with no rigid body (terrains, triangle meshes, boxes, spheres, capsules). Colliders
// on moving bodies (cars) are left out; they take part as NavMeshObstacles instead.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Mesh.h"

namespace lurno {

class GameObject;
class Scene;

class NavMeshGeometry {
public:
    // Triangles given by three indices each into `vertices`, placed by `toWorld`. Solid-only
    // triangles block the agent and never carry him: they stand for closed volumes (a
    // building), whose inside is filled under their upward faces.
    void AddTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                      const glm::mat4& toWorld, bool walkable = true);
    // A box of `size` centred on `toWorld`'s origin.
    void AddBox(const glm::mat4& toWorld, glm::vec3 size, bool walkable = true);

    // The static colliders of `scene`'s active objects whose bounds touch `region` (all of
    // them when its extents are zero). Objects whose layer is in `solidLayers` (a bit mask)
    // count as solid only. A triangle mesh is taken whole when its bounds touch the region.
    static NavMeshGeometry FromColliders(Scene& scene, const Bounds& region = {},
                                         std::uint32_t solidLayers = 0);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    // Three indices per triangle.
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // One per triangle.
    const std::vector<bool>& walkable() const { return walkable_; }
    size_t triangleCount() const { return walkable_.size(); }
    // Of every vertex; zero extents when empty.
    Bounds bounds() const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
    std::vector<bool> walkable_;
};

}  // namespace lurno
