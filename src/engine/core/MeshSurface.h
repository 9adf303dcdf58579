// Queries on the triangles of a scene object's mesh in the world, with texture coordinates:
// where a ray meets a painted body, and where on the body a texture coordinate lies. Used by
// the decal painter, whose canvas is the body's texture space. The mesh is read as it is now,
// deformation included.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lurno {

class MeshFilter;

struct MeshSurfaceHit {
    glm::vec3 point{0.0f};   // world
    glm::vec3 normal{0.0f};  // world, unit, of the triangle's front face
    float distance = 0.0f;   // along the ray, metres
    int triangleIndex = -1;
    // Interpolated from the mesh's uv array; (0, 0) when the mesh has none.
    glm::vec2 textureCoord{0.0f};
};

class MeshSurface {
public:
    // The nearest triangle (either face) the ray meets within `maxDistance`. False when it meets
    // none, or the filter has no mesh; `direction` need not be unit but must not be zero.
    static bool Raycast(const MeshFilter& filter, const glm::vec3& origin,
                        const glm::vec3& direction, float maxDistance, MeshSurfaceHit& hit);
    // A world point of a triangle whose texture coordinates enclose `textureCoord`, with that
    // triangle's front normal; when several do (a mirrored unwrap), the one whose front faces
    // `towards` most. False when no triangle holds it or the mesh has no uv array.
    static bool PointAtTextureCoord(const MeshFilter& filter, glm::vec2 textureCoord,
                                    const glm::vec3& towards, MeshSurfaceHit& hit);
};

}  // namespace lurno
