/*
 * Thins a mesh to roughly a given share of its triangles and returns the result as a new mesh,
 * leaving the source untouched. Vertices at the same place are first welded into one index, then
 * each sub-mesh is reduced on its own against the shared vertex array. The surviving indices
 * gather in one list, which is finally renumbered so that unused vertices drop out.
 */
#include "engine/render/MeshSimplifier.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <meshoptimizer.h>

namespace lurno {

namespace {

// Each vertex's first twin at the same place, so the simplifier sees one connected surface.
std::vector<std::uint32_t> WeldedIndex(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, std::uint32_t> first;
    std::vector<std::uint32_t> welded(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& p = mesh.vertices[i];
        // Positions are compared after rounding to 1/10000 of a unit: x = 1.00002 and x = 1.00004
        // both give 10000 and so match.
        const auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                         std::lround(p.z * 1e4f));
        // try_emplace leaves an existing entry alone, so later twins get the first one's index,
        // and with it that vertex's normal, uv and colour.
        welded[i] = first.try_emplace(key, static_cast<std::uint32_t>(i)).first->second;
    }
    return welded;
}

}  // namespace

MeshRef MeshSimplifier::Simplify(const Mesh& mesh, float ratio) {
    auto result = std::make_shared<Mesh>();
    result->name = mesh.name;
    const std::vector<std::uint32_t> welded = WeldedIndex(mesh);
    const float* positions = &mesh.vertices.front().x;
    std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> source, thinned;
    for (const SubMesh& sub : mesh.DrawnSubMeshes()) {
        source.clear();
        for (std::uint32_t k = 0; k < sub.indexCount; ++k) {
            source.push_back(welded[mesh.triangles[sub.indexStart + k]]);
        }
        // Whole triangles, at least one: 36 indices at ratio 0.3 give 3.6, rounded to 4 triangles,
        // so 12 indices.
        const size_t target =
            std::max<size_t>(3, static_cast<size_t>(std::lround(source.size() * ratio / 3)) * 3);
        // The simplifier may write up to the full source count, not just the target.
        thinned.resize(source.size());
        size_t count = source.empty()
                           ? 0
                           : meshopt_simplify(thinned.data(), source.data(), source.size(),
                                              positions, mesh.vertices.size(), sizeof(glm::vec3),
                                              target, 0.02f, 0, nullptr);
        // Where locked borders stop the careful thinning short of the target, the sloppy one
        // reaches it by merging across them.
        if (count > target + target / 10) {
            count = meshopt_simplifySloppy(thinned.data(), source.data(), source.size(), positions,
                                           mesh.vertices.size(), sizeof(glm::vec3), target, 1.0f,
                                           nullptr);
        }
        // A part too small to thin (the sloppy pass can merge it away) stays as it is.
        if (count == 0 && !source.empty()) {
            thinned = source;
            count = source.size();
        }
        // Pushed before the insert, while kept.size() is still this part's start. An empty part
        // gets an entry too, which keeps later sub-meshes at their positions.
        result->subMeshes.push_back(
            {static_cast<std::uint32_t>(kept.size()), static_cast<std::uint32_t>(count)});
        kept.insert(kept.end(), thinned.begin(), thinned.begin() + static_cast<long>(count));
    }
    // Only the vertices still used, in first-use order.
    std::vector<std::uint32_t> remap(mesh.vertices.size(), ~0u);
    // Rewrites the indices in place: 7, 2, 7 becomes 0, 1, 0.
    for (std::uint32_t& index : kept) {
        if (remap[index] == ~0u) {
            remap[index] = static_cast<std::uint32_t>(result->vertices.size());
            result->vertices.push_back(mesh.vertices[index]);
            if (!mesh.normals.empty()) {
                result->normals.push_back(mesh.normals[index]);
            }
            if (!mesh.uv.empty()) {
                result->uv.push_back(mesh.uv[index]);
            }
            if (!mesh.colors.empty()) {
                result->colors.push_back(mesh.colors[index]);
            }
        }
        index = remap[index];
    }
    result->triangles = std::move(kept);
    result->RecalculateBounds();
    return result;
}

}  // namespace lurno
