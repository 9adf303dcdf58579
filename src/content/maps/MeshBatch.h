// Static scenery gathered into a few big meshes: every box, prism, cone and quad added to a
// batch lands in the mesh of the square chunk its centre lies in, with its colour in the
// vertex colours. Emitting a batch makes one object per chunk, so a whole map's buildings or
// trees cost one draw per chunk and material, and the renderer can still skip chunks behind
// the camera. A batch may also be emitted as colliders only (tree trunks under their crowns).
//
// Faces are wound so that they face away from the centre of what they belong to; the batch
// checks each triangle against the normal it is given, so callers need not mind the order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Mesh.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"

namespace lurno {

class GameObject;

class MeshBatch {
public:
    // `chunkSize` in metres: the side of the squares the geometry is split into. A
    // `cullDistance` above 0 (metres) is given to the chunks' renderers: props, not drawn
    // that far beyond the camera, come in chunks small enough to drop one by one.
    explicit MeshBatch(float chunkSize = 400.0f, float cullDistance = 0.0f)
        : chunkSize_(chunkSize), cullDistance_(cullDistance) {}

    // A box standing on `base` (the middle of its bottom face), turned `yawDegrees` about y.
    // Side faces get uvs in metres divided by `uvMetres` (x along the face, y up); the top and
    // bottom get x and z over uvMetres.x.
    void Box(glm::vec3 base, glm::vec3 size, float yawDegrees, glm::vec4 color,
             glm::vec2 uvMetres = {1.0f, 1.0f});
    // An upright prism of `sides` faces (a cylinder when there are many), capped on top.
    void Prism(glm::vec3 base, float radius, float height, int sides, glm::vec4 color);
    // An upright cone (or, with `topRadius` above 0, a truncated one), not capped below.
    void Cone(glm::vec3 base, float radius, float height, int sides, glm::vec4 color,
              float topRadius = 0.0f);
    // A lumpy rock: a squashed sphere of few faces whose corners `seed` pushes in and out.
    void Rock(glm::vec3 centre, glm::vec3 radii, float yawDegrees, glm::vec4 color, uint32_t seed);
    // A flat four-cornered face, corners in order around it, facing `normal`.
    void Quad(const glm::vec3 (&corners)[4], glm::vec3 normal, glm::vec4 color,
              const glm::vec2 (&uvs)[4]);
    void Quad(const glm::vec3 (&corners)[4], glm::vec3 normal, glm::vec4 color);

    // One drawn object per chunk, named `name` + " " + chunk number, under `parent`. With a
    // collider material the same meshes also collide as static triangle meshes.
    void Emit(GameObject& parent, const std::string& name, const MaterialRef& material,
              bool castShadows = true, const PhysicMaterialRef* collider = nullptr) const;
    // Static triangle-mesh colliders only, nothing drawn.
    void EmitColliders(GameObject& parent, const std::string& name,
                       const PhysicMaterialRef& material) const;

private:
    // The mesh of the chunk a point lies in.
    Mesh& ChunkAt(glm::vec3 point);
    // Appends a triangle facing `normal` (flat shaded: the three vertices carry it).
    void Triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 normal);
    uint32_t Vertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec4 color,
                    glm::vec2 uv);

    float chunkSize_;
    float cullDistance_;
    std::map<std::pair<int, int>, MeshRef> chunks_;
};

}  // namespace lurno
