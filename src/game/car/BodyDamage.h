// Dents and repairs a car's deformable body meshes on their vertex arrays. Each mesh keeps a
// copy of its undamaged vertices; after every change its normals and bounds are recomputed
// and the mesh is marked changed so that renderers and colliders refresh.
//
// Meshes whose object is gone are skipped.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/MeshFilter.h"

namespace lurno {

struct DentParams {
    float damageRadius = 0.5f;   // m
    float maximumDamage = 0.5f;  // m from rest; 0 means no limit
    float randomizeVertices = 1.0f;
};

class BodyDamage {
public:
    // Takes the filters' own (editable) meshes and their rest copies; replaces any earlier set.
    void Prepare(const std::vector<MeshFilter*>& filters);

    // Dents every mesh around `worldPoint` by `offset` (in each mesh's frame) scaled by `impact`.
    void Dent(const glm::vec3& worldPoint, const glm::vec3& offset, float impact,
              const DentParams& params);

    // Moves every vertex `fraction` of the way back to rest. True when every vertex is then
    // closer than `tolerance` to its rest position.
    bool Repair(float fraction, float tolerance);

    // Largest distance of any vertex from its rest position, in mesh units.
    float LargestDeviation() const;

private:
    struct Deformable {
        Handle<MeshFilter> filter;
        Mesh* mesh = nullptr;
        std::vector<glm::vec3> rest;
    };
    static void Rebuild(Mesh& mesh);
    Mesh* Live(const Deformable& entry) const;

    std::vector<Deformable> meshes_;
};

}  // namespace lurno
