/*
 * Flattens collision shapes into one world-space triangle list with a walkable flag per triangle.
 * FromColliders first collects the scene's colliders, then drops those that are inactive, on a
 * moving body or off the region, and sends the rest on by type: terrain to AddTerrain, triangle
 * meshes straight to AddTriangles, and primitives to AddBox on a temporary geometry whose bounds
 * are tested before it is merged. Every path ends in AddTriangles, the one place that writes the
 * three member arrays, so triangles_ stays three times as long as walkable_.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <array>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace lurno {

namespace {

// Box corners and faces, counter-clockwise seen from outside.
constexpr std::array<glm::vec3, 8> kCorners{{{-1, -1, -1},
                                             {1, -1, -1},
                                             {1, 1, -1},
                                             {-1, 1, -1},
                                             {-1, -1, 1},
                                             {1, -1, 1},
                                             {1, 1, 1},
                                             {-1, 1, 1}}};
// The corner order is what makes a face point outwards: triangle 0, 3, 2 has the edges (0, 2, 0)
// and (2, 2, 0), whose cross product (0, 0, -4) points along -z.
constexpr std::array<std::uint32_t, 36> kBoxTriangles{
    0, 3, 2, 0, 2, 1,  // -z
    4, 5, 6, 4, 6, 7,  // +z
    0, 4, 7, 0, 7, 3,  // -x
    1, 2, 6, 1, 6, 5,  // +x
    3, 7, 6, 3, 6, 2,  // +y
    0, 1, 5, 0, 5, 4,  // -y
};

// On every axis the centres may be no further apart than the two half sizes together. Boxes that
// just touch count: half sizes 2 and 3 still overlap with centres 5 apart.
bool Overlaps(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.center - b.center), a.extents + b.extents));
}

// A disabled Rigidbody does not count, so its colliders stay part of the static geometry.
bool OnMovingBody(const GameObject& object) {
    const auto* body = object.GetComponentInParent<Rigidbody>();
    return body != nullptr && body->enabled();
}

// Applied right to left: scale along the object's own axes, then turn, then move. Colliders add
// their local centre on the right of this, so the centre is scaled and turned too.
glm::mat4 ScaledFrame(const Transform& transform) {
    return glm::translate(glm::mat4(1.0f), transform.position()) *
           glm::mat4_cast(transform.rotation()) *
           glm::scale(glm::mat4(1.0f), transform.worldScale());
}

// The terrain's cells under `region`, two triangles each, as the collider has them.
void AddTerrain(NavMeshGeometry& geometry, const TerrainCollider& terrain, const Bounds& region,
                bool walkable) {
    // Fewer than two samples a side make no cell, and the step below would divide by zero.
    const TerrainData* data = terrain.terrainData.get();
    if (data == nullptr || data->heightmapResolution() < 2) {
        return;
    }
    const int resolution = data->heightmapResolution();
    const glm::vec3 origin = terrain.transform().position();
    // One cell's size; step.y is the spacing along z. A side of 100 with 101 samples gives 1.
    const glm::vec2 step = glm::vec2(data->size.x, data->size.z) / float(resolution - 1);
    int x0 = 0, z0 = 0, x1 = resolution - 1, z1 = resolution - 1;
    if (glm::any(glm::greaterThan(region.extents, glm::vec3(0.0f)))) {
        // The range is widened so that cells cut by the region's edge are kept. With the origin at
        // 0 and a step of 2, a region from 7 to 11 gives the samples 3 - 1 = 2 to 5 + 2 = 7, which
        // span 4 to 14.
        x0 = std::max(0, int((region.min().x - origin.x) / step.x) - 1);
        z0 = std::max(0, int((region.min().z - origin.z) / step.y) - 1);
        x1 = std::min(resolution - 1, int((region.max().x - origin.x) / step.x) + 2);
        z1 = std::min(resolution - 1, int((region.max().z - origin.z) / step.y) + 2);
    }
    // A region well off the terrain leaves an empty or reversed range after the clamping, which
    // the sizes below could not take.
    if (x1 <= x0 || z1 <= z0) {
        return;
    }
    // Samples per row, one more than the cells per row.
    const int columns = x1 - x0 + 1;
    std::vector<glm::vec3> vertices;
    vertices.reserve(size_t(columns) * size_t(z1 - z0 + 1));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            vertices.push_back(origin + glm::vec3(float(x) * step.x,
                                                  data->GetHeight(x, z) * data->size.y,
                                                  float(z) * step.y));
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(size_t(columns - 1) * size_t(z1 - z0) * 6);
    // These count from the corner of the patch cut out above, not from the terrain's, to match the
    // order of `vertices`.
    for (int z = 0; z < z1 - z0; ++z) {
        for (int x = 0; x < columns - 1; ++x) {
            // With 4 columns, the cell at x 1, z 2 has a = 9, b = 10, c = 13, d = 14. Its
            // triangles 9, 13, 10 and 10, 13, 14 both face up.
            const auto a = std::uint32_t(z * columns + x), b = a + 1;
            const auto c = a + std::uint32_t(columns), d = c + 1;
            // Split along the diagonal from (x+1, z) to (x, z+1), as TerrainData samples.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    geometry.AddTriangles(vertices, indices, glm::mat4(1.0f), walkable);
}

}  // namespace

void NavMeshGeometry::AddTriangles(std::span<const glm::vec3> vertices,
                                   std::span<const std::uint32_t> indices, const glm::mat4& toWorld,
                                   bool walkable) {
    // Taken before anything is appended: the caller's indices start at 0 and are shifted past the
    // vertices already held.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const glm::vec3& vertex : vertices) {
        vertices_.push_back(glm::vec3(toWorld * glm::vec4(vertex, 1.0f)));
    }
    // A mirroring transform turns the triangles' faces over; Recast reads the winding for up.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    // Written as i + 2 < size so that an empty list does not wrap below zero; one or two leftover
    // indices are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A bad index drops its triangle and the flag with it. The vertices were all added above,
        // so bounds() still counts them.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        triangles_.push_back(base + indices[i]);
        // Under a scale of (-1, 1, 1) the triangle 0, 1, 2 is stored as 0, 2, 1.
        triangles_.push_back(base + indices[mirrored ? i + 2 : i + 1]);
        triangles_.push_back(base + indices[mirrored ? i + 1 : i + 2]);
        walkable_.push_back(walkable);
    }
}

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, glm::vec3 size, bool walkable) {
    std::array<glm::vec3, 8> corners;
    // The unit corners lie at -1 and 1, hence the half: a size of (2, 4, 6) reaches 1, 2 and 3
    // from the centre.
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = kCorners[i] * 0.5f * size;
    }
    AddTriangles(corners, kBoxTriangles, toWorld, walkable);
}

Bounds NavMeshGeometry::bounds() const {
    if (vertices_.empty()) {
        return {};
    }
    // Starting from a vertex rather than from zero keeps the world's origin out of the box.
    glm::vec3 low = vertices_.front(), high = vertices_.front();
    for (const glm::vec3& vertex : vertices_) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    return {0.5f * (low + high), 0.5f * (high - low)};
}

NavMeshGeometry NavMeshGeometry::FromColliders(Scene& scene, const Bounds& region,
                                               std::uint32_t solidLayers) {
    NavMeshGeometry geometry;
    const bool clipped = glm::any(glm::greaterThan(region.extents, glm::vec3(0.0f)));
    std::vector<Collider*> colliders;
    for (const auto& root : scene.roots()) {
        // The scene may still be loading: its objects are not live yet, so activity is read
        // from the flags rather than the hooks.
        root->ForEachDescendant([&](GameObject& object) {
            for (const auto& component : object.components()) {
                auto* collider = dynamic_cast<Collider*>(component.get());
                if (collider != nullptr && collider->enabled() && !collider->isTrigger) {
                    colliders.push_back(collider);
                }
            }
        });
    }
    for (Collider* collider : colliders) {
        GameObject& object = collider->gameObject();
        bool active = true;
        // One inactive ancestor is enough to switch the object off.
        for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
            active = active && o->activeSelf();
        }
        if (!active || OnMovingBody(object)) {
            continue;
        }
        // With a mask of 8 (bit 3), layer 3 is solid only and the others walkable. The shift needs
        // a layer from 0 to 31.
        const bool walkable = ((solidLayers >> object.layer()) & 1u) == 0;
        const Transform& transform = object.transform();
        if (auto* terrain = dynamic_cast<TerrainCollider*>(collider)) {
            AddTerrain(geometry, *terrain, region, walkable);
            continue;
        }
        // Primitives are built here first, so that their world bounds can be tested before
        // anything reaches the result.
        NavMeshGeometry piece;
        const glm::mat4 frame = ScaledFrame(transform);
        if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
            if (mesh->sharedMesh == nullptr || !mesh->sharedMesh->isValid()) {
                continue;
            }
            const Mesh& shape = *mesh->sharedMesh;
            if (clipped) {
                const glm::vec3 scale = transform.worldScale();
                const Bounds local = shape.bounds();
                const Bounds world{glm::vec3(frame * glm::vec4(local.center, 1.0f)),
                                   local.extents * glm::abs(scale) * 1.7320508f};
                if (!Overlaps(world, region)) {
                    continue;
                }
            }
            // A convex mesh stands for its whole volume: its triangles bound it all the same.
            geometry.AddTriangles(shape.vertices, shape.triangles, frame, walkable);
            continue;
        }
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            piece.AddBox(frame * glm::translate(glm::mat4(1.0f), box->center), box->size, walkable);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            // A sphere counts as the cube around it, corners included.
            piece.AddBox(frame * glm::translate(glm::mat4(1.0f), sphere->center),
                         glm::vec3(2.0f * sphere->radius), walkable);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
            glm::vec3 size(2.0f * capsule->radius);
            // The long axis is never shorter than the diameter: radius 0.5 and height 2 along axis
            // 1 give (1, 2, 1), while height 0.4 gives a cube of 1.
            size[std::clamp(capsule->direction, 0, 2)] =
                std::max(capsule->height, 2.0f * capsule->radius);
            piece.AddBox(frame * glm::translate(glm::mat4(1.0f), capsule->center), size, walkable);
        } else {
            continue;
        }
        if (clipped && !Overlaps(piece.bounds(), region)) {
            continue;
        }
        // The piece is already in world space and wound correctly, hence the identity.
        geometry.AddTriangles(piece.vertices_, piece.triangles_, glm::mat4(1.0f), walkable);
    }
    return geometry;
}

}  // namespace lurno
