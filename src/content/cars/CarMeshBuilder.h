// Placeholder meshes of the catalogue cars: a body shaped from a finely divided box, a door
// panel and a wheel. They are real vertex arrays, so body damage dents them and the decal
// painter can bake into their texture: every vertex has a texture coordinate inside the unit
// square and no two parts of a mesh share texture space.
#pragma once

#include "content/cars/CarData.h"
#include "engine/core/Mesh.h"

namespace lurno {

class CarMeshBuilder {
public:
    // Neighbouring vertices are never farther apart than this, so that a dent of the default
    // damage radius (0.5 m) always moves several of them.
    static constexpr float kMaxVertexSpacing = 0.2f;

    // The body, origin at the middle of its underside: x right, y up, z forward. Its bounds
    // are the car's length, width and body height.
    static MeshRef Body(const CarData& car);
    // The same body as a handful of corners: the car's collider, cheap to build and to collide.
    static MeshRef BodyHull(const CarData& car);
    // A flat panel hinged at its front edge (the origin), reaching `length` back along -z and
    // `height` up along y, its front face towards -x (the car's left side).
    static MeshRef Door(float length, float height);
    // A wheel of `radius` and `width` round the x axis, centred on the origin.
    static MeshRef Wheel(float radius, float width);
};

}  // namespace lurno
