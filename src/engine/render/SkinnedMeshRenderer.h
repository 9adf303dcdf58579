// A renderer whose mesh follows a skeleton: each vertex of `sharedMesh` is carried by up to four
// bones (Mesh::boneWeights), through each bone's bind pose. The skinned copy lives in the
// MeshFilter of the same object, in this object's local space, so the frame builder, the
// shadow pass and the culling treat it as any other mesh.
//
// Skinning runs on the CPU, once per drawn frame (a FramePreparer), or when Skin() is called
// (tests, headless checks). A clone skins into a copy of its own.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Mesh.h"
#include "engine/render/FramePreparer.h"
#include "engine/render/MeshRenderer.h"

namespace lurno {

class SkinnedMeshRenderer : public MeshRenderer, public FramePreparer {
    LURNO_COMPONENT(SkinnedMeshRenderer)
public:
    // The mesh at its bind pose, with one BoneWeight per vertex. Shared, never edited.
    MeshRef sharedMesh;
    // The bones the weights index, and per bone the matrix from the mesh's space to the bone's
    // space at the bind pose: a vertex goes to the world as bone.localToWorld * bindPose * v.
    std::vector<Handle<GameObject>> bones;
    std::vector<glm::mat4> bindPoses;

    // Adds a renderer (and the MeshFilter that carries its skinned copy) to `object`.
    static SkinnedMeshRenderer& Add(GameObject& object, MeshRef mesh,
                                    std::vector<Handle<GameObject>> bones,
                                    std::vector<glm::mat4> bindPoses,
                                    std::vector<MaterialRef> materials);

    // Poses the skinned copy on the bones as they stand now. A bone that is gone, an index past
    // the bone list or a weight array that does not match the mesh is logged once and leaves
    // the copy at the bind pose.
    void Skin();
    // Every vertex of the skinned copy in world space (after Skin()).
    void WorldVertices(std::vector<glm::vec3>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void PrepareFrame() override { Skin(); }
    void RemapReferences(const CloneMap& map) override;

private:
    // The MeshFilter's mesh, made this renderer's own on first use.
    Mesh* Output();

    std::vector<glm::mat4> palette_;
    const SkinnedMeshRenderer* outputOwner_ = nullptr;
    bool warned_ = false;
};

}  // namespace lurno
