/*
 * Merges the skinned meshes below this object into one mesh with one material, so they can be
 * drawn together. Combine gathers the parts, copies their geometry into the combiner's space with
 * bone and vertex indices shifted, packs their textures into an atlas and moves the uvs into it.
 * The parts are destroyed only after everything has been copied from them, and the result is
 * remembered for later calls.
 */
#include "engine/render/SkinnedMeshCombiner.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureAtlas.h"

namespace lurno {
namespace {

// Stands in for a part drawn without a texture: its material's colour alone.
const Texture2D& PlainTexture() {
    static const Texture2D plain(4, 4, false);
    return plain;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

SkinnedMeshRenderer* SkinnedMeshCombiner::Combine() {
    // A repeated call returns the earlier result while it still exists, since the source parts are
    // gone by then.
    if (SkinnedMeshRenderer* merged = merged_.Get()) {
        return merged;
    }
    std::vector<SkinnedMeshRenderer*> found;
    gameObject().GetComponentsInChildren(found);
    std::vector<SkinnedMeshRenderer*> parts;
    for (SkinnedMeshRenderer* part : found) {
        // A renderer on the combiner's own object is left out, because the part objects are
        // destroyed at the end.
        if (&part->gameObject() != &gameObject() && part->sharedMesh != nullptr) {
            parts.push_back(part);
        }
    }
    if (parts.empty()) {
        Log::Error("SkinnedMeshCombiner: nothing to merge below \"{}\"", gameObject().name());
        return nullptr;
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->name = gameObject().name() + " merged";
    std::vector<Handle<GameObject>> bones;
    std::vector<glm::mat4> bindPoses;
    std::vector<const Texture2D*> textures;
    std::vector<glm::vec4> tints;
    std::vector<size_t> firstVertex;
    const glm::mat4& combinerToWorld = transform().localToWorldMatrix();
    const glm::mat4& worldToCombiner = transform().worldToLocalMatrix();
    for (SkinnedMeshRenderer* part : parts) {
        const Mesh& source = *part->sharedMesh;
        const glm::mat4& partToWorld = part->transform().localToWorldMatrix();
        const glm::mat4 toCombiner = worldToCombiner * partToWorld;
        // The exact inverse of toCombiner. Multiplied into the bind poses, it cancels the move of
        // the vertices, so each bone still deforms them as before.
        const glm::mat4 fromCombiner = glm::inverse(partToWorld) * combinerToWorld;
        const glm::mat3 normalTo = glm::mat3(toCombiner);
        const auto boneOffset = static_cast<std::uint32_t>(bones.size());
        const auto vertexOffset = static_cast<std::uint32_t>(mesh->vertices.size());
        firstVertex.push_back(vertexOffset);
        const bool weighted = source.boneWeights.size() == source.vertices.size();
        for (size_t v = 0; v < source.vertices.size(); ++v) {
            mesh->vertices.push_back(glm::vec3(toCombiner * glm::vec4(source.vertices[v], 1.0f)));
            mesh->normals.push_back(v < source.normals.size()
                                        ? glm::normalize(normalTo * source.normals[v])
                                        : glm::vec3(0.0f, 1.0f, 0.0f));
            mesh->uv.push_back(v < source.uv.size() ? source.uv[v] : glm::vec2(0.0f));
            BoneWeight weight = weighted ? source.boneWeights[v] : BoneWeight{};
            for (std::uint32_t& bone : weight.bones) {
                // Bone indices count within their part: after parts with 20 bones in total, bone 3
                // becomes 23. The vertex indices below shift in the same way.
                bone += boneOffset;
            }
            mesh->boneWeights.push_back(weight);
        }
        for (const std::uint32_t index : source.triangles) {
            mesh->triangles.push_back(index + vertexOffset);
        }
        for (size_t b = 0; b < part->bones.size(); ++b) {
            bones.push_back(part->bones[b]);
            bindPoses.push_back(
                (b < part->bindPoses.size() ? part->bindPoses[b] : glm::mat4(1.0f)) * fromCombiner);
        }
        const Material* look = part->material();
        textures.push_back(look != nullptr && look->mainTexture ? look->mainTexture.get()
                                                                : &PlainTexture());
        tints.push_back(look != nullptr ? look->color : glm::vec4(1.0f));
    }
    // A closing entry, so the last part's vertex range has an end like the others.
    firstVertex.push_back(mesh->vertices.size());

    // One texture and one tint were pushed per part, so rects, parts and firstVertex share the
    // same index.
    const PackedAtlas atlas = TextureAtlas::Pack(textures, tints);
    for (size_t p = 0; p < parts.size(); ++p) {
        const AtlasRect& rect = atlas.rects[p];
        for (size_t v = firstVertex[p]; v < firstVertex[p + 1]; ++v) {
            // Coordinates outside 0..1 would reach into a neighbour's picture, so a tiling texture
            // is held at its edge instead.
            const glm::vec2 uv = glm::clamp(mesh->uv[v], glm::vec2(0.0f), glm::vec2(1.0f));
            // In a rectangle from 0.25 to 0.5, u = 0.5 lands at 0.375.
            mesh->uv[v] = {Lerp(rect.xMin, rect.xMax, uv.x), Lerp(rect.yMin, rect.yMax, uv.y)};
        }
    }
    mesh->RecalculateBounds();

    auto look =
        material != nullptr ? std::make_shared<Material>(*material) : std::make_shared<Material>();
    // Changes go to a copy, so the material set on the combiner keeps its own texture and colour.
    look->mainTexture = atlas.texture;
    // The parts' colours were handed to the atlas as tints, so white here adds no second tint.
    look->color = glm::vec4(1.0f);
    for (SkinnedMeshRenderer* part : parts) {
        // Off at once, so the pieces and the merged mesh are never drawn in the same frame.
        part->gameObject().SetActive(false);
        GameObject::Destroy(part->gameObject());
    }
    // The mesh, bones and bind poses are moved away here and must not be used afterwards.
    SkinnedMeshRenderer& merged = SkinnedMeshRenderer::Add(
        gameObject(), std::move(mesh), std::move(bones), std::move(bindPoses), {look});
    merged.Skin();
    merged_ = Handle<SkinnedMeshRenderer>(merged);
    return &merged;
}

}  // namespace lurno
