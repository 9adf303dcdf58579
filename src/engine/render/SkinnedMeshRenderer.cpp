/*
 * Poses a mesh on its bones on the CPU and writes the result into the mesh of the object's
 * MeshFilter. Add() wires up the filter, the copy and the skeleton; after that each prepared frame
 * runs Skin(), which gets its target from Output(), builds one matrix per bone and blends them for
 * each vertex. Every pass starts again from the unposed sharedMesh, so rounding errors don't build
 * up from frame to frame. WorldVertices() reads the copy as the last pass left it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"

namespace lurno {

SkinnedMeshRenderer& SkinnedMeshRenderer::Add(GameObject& object, MeshRef mesh,
                                              std::vector<Handle<GameObject>> bones,
                                              std::vector<glm::mat4> bindPoses,
                                              std::vector<MaterialRef> materials) {
    auto* filter = object.GetComponent<MeshFilter>();
    if (filter == nullptr) {
        filter = &object.AddComponent<MeshFilter>();
    }
    // Until it is first skinned the copy shows the bind pose, which is where the bones stand
    // when a model is built.
    auto output = std::make_shared<Mesh>(*mesh);
    output->boneWeights.clear();
    output->isDynamic = true;
    filter->SetSharedMesh(std::move(output));
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = std::move(mesh);
    renderer.bones = std::move(bones);
    renderer.bindPoses = std::move(bindPoses);
    renderer.materials = std::move(materials);
    // Marks the filter's mesh as this renderer's, so the first Output() keeps the copy made here
    // instead of making another.
    renderer.outputOwner_ = &renderer;
    return renderer;
}

void SkinnedMeshRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    JoinFrames();
}

void SkinnedMeshRenderer::OnDisable() {
    LeaveFrames();
    MeshRenderer::OnDisable();
}

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
    for (Handle<GameObject>& bone : bones) {
        map.Remap(bone);
    }
}

Mesh* SkinnedMeshRenderer::Output() {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || sharedMesh == nullptr) {
        return nullptr;
    }
    // A new copy is made when the marker names another renderer or none, or when the vertex count
    // no longer matches the source, since Skin() writes the output by the source's indices.
    if (outputOwner_ != this || filter->sharedMesh() == nullptr ||
        filter->sharedMesh()->vertices.size() != sharedMesh->vertices.size()) {
        auto output = std::make_shared<Mesh>(*sharedMesh);
        output->boneWeights.clear();
        output->isDynamic = true;
        filter->SetSharedMesh(std::move(output));
        outputOwner_ = this;
    }
    return filter->sharedMesh().get();
}

void SkinnedMeshRenderer::Skin() {
    Mesh* output = Output();
    if (output == nullptr) {
        return;
    }
    const Mesh& source = *sharedMesh;
    const bool matched = source.boneWeights.size() == source.vertices.size() &&
                         bindPoses.size() == bones.size() && !bones.empty();
    palette_.resize(bones.size());
    bool complete = matched;
    const glm::mat4& toLocal = transform().worldToLocalMatrix();
    for (size_t i = 0; complete && i < bones.size(); ++i) {
        const GameObject* bone = bones[i].Get();
        if (bone == nullptr) {
            complete = false;
            break;
        }
        // Read right to left: mesh space to bone space, to world, to this object's local space.
        // The last step takes out this object's own transform, which WorldVertices() puts back.
        palette_[i] = toLocal * bone->transform().localToWorldMatrix() * bindPoses[i];
    }
    if (!complete) {
        if (!warned_) {
            Log::Error(
                "SkinnedMeshRenderer: \"{}\" has weights or bones missing; left at its bind "
                "pose",
                gameObject().name());
            warned_ = true;
        }
        return;
    }
    const size_t boneCount = bones.size();
    const bool hasNormals = source.normals.size() == source.vertices.size();
    for (size_t v = 0; v < source.vertices.size(); ++v) {
        const BoneWeight& weight = source.boneWeights[v];
        glm::mat4 blend(0.0f);
        for (int k = 0; k < 4; ++k) {
            // An empty slot is skipped before its bone index is checked, so it may hold any index.
            if (weight.weights[k] == 0.0f) {
                continue;
            }
            if (weight.bones[k] >= boneCount) {
                if (!warned_) {
                    Log::Error("SkinnedMeshRenderer: \"{}\" weighs vertex {} on bone {} of {}",
                               gameObject().name(), v, weight.bones[k], boneCount);
                    warned_ = true;
                }
                return;
            }
            // Weights are used as given, so they need to sum to 1. With 0.75 on a still bone and
            // 0.25 on one moved 4 units along x, the vertex moves 1 unit.
            blend += palette_[weight.bones[k]] * weight.weights[k];
        }
        output->vertices[v] = glm::vec3(blend * glm::vec4(source.vertices[v], 1.0f));
        if (hasNormals) {
            // The 3x3 part leaves out translation. Blended matrices can change the length, so the
            // normal is scaled back to 1; one that shrinks to nearly zero keeps its source value
            // instead of being divided by almost nothing.
            const glm::vec3 normal = glm::mat3(blend) * source.normals[v];
            const float length = glm::length(normal);
            output->normals[v] = length > 1e-8f ? normal / length : source.normals[v];
        }
    }
    output->RecalculateBounds();
    output->MarkChanged();
}

void SkinnedMeshRenderer::WorldVertices(std::vector<glm::vec3>& out) const {
    out.clear();
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || filter->sharedMesh() == nullptr) {
        return;
    }
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    for (const glm::vec3& vertex : filter->sharedMesh()->vertices) {
        out.push_back(glm::vec3(toWorld * glm::vec4(vertex, 1.0f)));
    }
}

}  // namespace lurno
