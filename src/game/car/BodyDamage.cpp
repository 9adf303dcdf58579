/*
 * Dents meshes by moving their vertices and heals them by moving the vertices back towards a
 * stored rest shape. Prepare must come first: it fills the list that the other methods walk, and
 * with an empty list Dent does nothing and Repair reports success. Each later access goes through
 * Live, which drops out meshes that have been swapped or resized.
 */
#include "game/car/BodyDamage.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace lurno {

void BodyDamage::Prepare(const std::vector<MeshFilter*>& filters) {
    meshes_.clear();
    for (MeshFilter* filter : filters) {
        if (filter == nullptr) {
            continue;
        }
        Mesh* mesh = filter->EditableMesh();
        if (mesh == nullptr) {
            continue;
        }
        mesh->isDynamic = true;
        // The last member copies the vertices as they are now; this is the shape Repair returns to
        // and the damage limit is measured from.
        meshes_.push_back({Handle<MeshFilter>(filter), mesh, mesh->vertices});
    }
}

// The stored mesh pointer is followed only once the filter proves to hold that same mesh. The size
// check keeps rest and vertices matched index by index.
Mesh* BodyDamage::Live(const Deformable& entry) const {
    MeshFilter* filter = entry.filter.Get();
    // The filter may have been given another mesh since: only our own copy is ours to edit.
    if (filter == nullptr || filter->sharedMesh().get() != entry.mesh ||
        entry.mesh->vertices.size() != entry.rest.size()) {
        return nullptr;
    }
    return entry.mesh;
}

// Normals and bounds derive from the vertices, so this runs once per mesh after its vertices have
// moved.
void BodyDamage::Rebuild(Mesh& mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

void BodyDamage::Dent(const glm::vec3& worldPoint, const glm::vec3& offset, float impact,
                      const DentParams& params) {
    if (params.damageRadius <= 0.0f) {
        return;
    }
    for (Deformable& entry : meshes_) {
        Mesh* mesh = Live(entry);
        if (mesh == nullptr) {
            continue;
        }
        // Only the point is converted. The radius, the offset and the damage limit are used as
        // they stand in each mesh's own space.
        const glm::vec3 point = entry.filter->transform().InverseTransformPoint(worldPoint);
        bool changed = false;
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            glm::vec3& vertex = mesh->vertices[i];
            const float distance = glm::distance(point, vertex);
            if (distance >= params.damageRadius) {
                continue;
            }
            // The noise depends only on the vertex position, so vertices that share a place and a
            // rest position move together and the surface does not split there.
            glm::vec3 noise(std::sin(1000.0f * vertex.y), std::sin(1000.0f * vertex.z),
                            std::sin(100.0f * vertex.x));
            const float noiseLength = glm::length(noise);
            noise = noiseLength > 0.0f ? noise / noiseLength : glm::vec3(0.0f);
            // The push fades linearly with distance: with a radius of 0.5, a vertex 0.2 away gets
            // 0.6 of offset * impact. The noise does not fade.
            vertex += offset * impact * (params.damageRadius - distance) / params.damageRadius +
                      noise * (params.randomizeVertices / 500.0f);
            const glm::vec3 fromRest = vertex - entry.rest[i];
            const float moved = glm::length(fromRest);
            // Repeated dents cannot add up past the limit: moved 0.8 with a limit of 0.5, the
            // vertex is pulled back along the same line to 0.5 from rest. A limit of 0 or less
            // turns this off.
            if (params.maximumDamage > 0.0f && moved > params.maximumDamage) {
                vertex = entry.rest[i] + fromRest * (params.maximumDamage / moved);
            }
            changed = true;
        }
        if (changed) {
            Rebuild(*mesh);
        }
    }
}

// Each call closes a share of the remaining gap: a fraction of 0.25 takes a vertex from 0.1 to
// 0.075 from rest. A fraction below 1 only approaches rest, so tolerance decides when it is done
// and must be above 0.
bool BodyDamage::Repair(float fraction, float tolerance) {
    const float step = std::clamp(fraction, 0.0f, 1.0f);
    bool repaired = true;
    for (Deformable& entry : meshes_) {
        Mesh* mesh = Live(entry);
        if (mesh == nullptr) {
            continue;
        }
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            glm::vec3& vertex = mesh->vertices[i];
            vertex += (entry.rest[i] - vertex) * step;
            if (glm::distance(vertex, entry.rest[i]) >= tolerance) {
                repaired = false;
            }
        }
        Rebuild(*mesh);
    }
    return repaired;
}

// The furthest any vertex now lies from rest, in mesh units; 0 when no mesh is live.
float BodyDamage::LargestDeviation() const {
    float largest = 0.0f;
    for (const Deformable& entry : meshes_) {
        if (const Mesh* mesh = Live(entry)) {
            for (size_t i = 0; i < mesh->vertices.size(); ++i) {
                largest = std::max(largest, glm::distance(mesh->vertices[i], entry.rest[i]));
            }
        }
    }
    return largest;
}

}  // namespace lurno
