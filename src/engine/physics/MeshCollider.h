// A collider made from a mesh: its convex hull when `convex`, else the triangles themselves.
//
// A triangle mesh is only for static colliders; under a Rigidbody it is logged and used as its
// convex hull. Ray hits on a triangle mesh report the triangle index
// and the texture coordinate interpolated from the mesh's uv array. The mesh is copied when
// the collider joins the world: after editing the mesh, call Refresh().
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace lurno {

class MeshCollider : public Collider {
    LURNO_COMPONENT(MeshCollider)
public:
    MeshRef sharedMesh;  // null or an invalid mesh is logged and makes no shape
    bool convex = false;

    // The texture coordinate at barycentric weights of a triangle of the mesh copy in the
    // world; (0, 0) when the mesh has no uv array or the triangle is out of range.
    glm::vec2 TextureCoordAt(int triangleIndex, const glm::vec3& barycentric) const;

private:
    void CreateShape(const glm::vec3& scale, ColliderState& state) const override;
};

}  // namespace lurno
