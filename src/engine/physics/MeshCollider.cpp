/*
 * Builds the Bullet shape for a mesh collider and answers texture lookups on the triangles it was
 * built from. CreateShape copies the scaled vertices, the indices and the uv array into the
 * ColliderState, and the triangle shape reads that copy in place. TextureCoordAt reads the same
 * copy, so its triangle numbers match the shape's even after sharedMesh is edited.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

void MeshCollider::CreateShape(const glm::vec3& scale, ColliderState& state) const {
    if (!sharedMesh || sharedMesh->vertices.empty() || !sharedMesh->isValid()) {
        Log::Warning("MeshCollider: '{}' has no valid mesh; it collides with nothing",
                     gameObject().name());
        return;
    }
    const Mesh& mesh = *sharedMesh;
    state.shapeOffset = btVector3(0, 0, 0);
    bool hull = convex;
    if (!hull && gameObject().GetComponentInParent<Rigidbody>() != nullptr) {
        Log::Warning("MeshCollider: '{}' is a triangle mesh on a body; using its convex hull",
                     gameObject().name());
        hull = true;
    }
    if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& vertex : mesh.vertices) {
            // Passing false puts off the bounds update, so one recalcLocalAabb after the loop does
            // it for all points.
            shape->addPoint(ToBt(vertex * scale), false);
        }
        shape->recalcLocalAabb();
        shape->optimizeConvexHull();
        state.shape = std::move(shape);
        return;
    }
    if (mesh.triangles.size() < 3) {
        Log::Warning("MeshCollider: '{}' mesh has no triangles; it collides with nothing",
                     gameObject().name());
        return;
    }
    state.meshVertices.clear();
    state.meshVertices.reserve(mesh.vertices.size());
    for (const glm::vec3& vertex : mesh.vertices) {
        state.meshVertices.push_back(ToBt(vertex * scale));
    }
    state.meshIndices.assign(mesh.triangles.begin(), mesh.triangles.end());
    state.meshUv = mesh.uv;
    // The array stores pointers into meshIndices and meshVertices, not copies: resizing either
    // vector while the shape lives would leave it reading freed memory. The stride is
    // sizeof(btVector3) because that type is padded to four floats.
    auto array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(state.meshIndices.size() / 3), state.meshIndices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(state.meshVertices.size()),
        state.meshVertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
    // The shape keeps a raw pointer to the array, so the state must own both; moving the
    // unique_ptr afterwards leaves the address unchanged.
    state.shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    state.meshInterface = std::move(array);
}

glm::vec2 MeshCollider::TextureCoordAt(int triangleIndex, const glm::vec3& barycentric) const {
    const ColliderState* collider = state();
    // The last corner must be in range: with 12 indices triangle 3 ends at 11 and passes, triangle
    // 4 would end at 14 and gives (0, 0).
    if (collider == nullptr || collider->meshUv.empty() || triangleIndex < 0 ||
        static_cast<size_t>(triangleIndex) * 3 + 2 >= collider->meshIndices.size()) {
        return glm::vec2(0.0f);
    }
    const int* corner = &collider->meshIndices[static_cast<size_t>(triangleIndex) * 3];
    const auto& uv = collider->meshUv;
    return uv[corner[0]] * barycentric.x + uv[corner[1]] * barycentric.y +
           uv[corner[2]] * barycentric.z;
}

}  // namespace lurno
