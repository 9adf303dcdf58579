// A heightmap terrain: a square grid of heights and, per cell of a second grid, the weights of
// the texture layers painted there (the wheels pick their grip from the dominant layer; the
// renderer draws the same layers).
//
// The terrain spans `size.x` by `size.z` metres from its object's origin along +x and +z;
// heights are 0..1 fractions of `size.y`. Shared between the collider and the renderer
// through TerrainDataRef.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lurno {

class TerrainData {
public:
    // World size in metres: width (x), height range (y), length (z).
    glm::vec3 size{100.0f, 10.0f, 100.0f};

    // `resolution` × `resolution` samples, row by row along z, each 0..1. Refused (false, with
    // a log line, the terrain left as it was) when the array does not have that many samples
    // or resolution < 2. Values outside 0..1 are clamped.
    bool SetHeights(int resolution, std::vector<float> heights);
    int heightmapResolution() const { return resolution_; }
    const std::vector<float>& heights() const { return heights_; }
    // Sample at grid indices (clamped into range), 0..1.
    float GetHeight(int x, int z) const;
    // Height in metres above the terrain origin at a local (x, z) in metres, on the cell's two
    // triangles (the surface the collider has) and clamped at the edges.
    float SampleHeight(const glm::vec2& localXZ) const;

    // `layerCount` weights per cell for a `width` × `length` grid of cells, row by row along z,
    // layer weights of one cell together. Refused (false, logged) on a size mismatch.
    bool SetLayerWeights(int layerCount, int width, int length, std::vector<float> weights);
    int layerCount() const { return layerCount_; }
    // The weights of the cell under a local (x, z) in metres, written to `out` (resized to
    // layerCount). Outside the terrain the nearest edge cell is used. With no layers `out`
    // is left empty and false is returned.
    bool GetLayerWeights(const glm::vec2& localXZ, std::vector<float>& out) const;
    // Index of the largest weight at a local (x, z), or -1 with no layers.
    int GetDominantLayer(const glm::vec2& localXZ) const;

private:
    int CellIndex(const glm::vec2& localXZ) const;

    int resolution_ = 0;
    std::vector<float> heights_;
    int layerCount_ = 0;
    int layerWidth_ = 0;
    int layerLength_ = 0;
    std::vector<float> layerWeights_;
};

using TerrainDataRef = std::shared_ptr<TerrainData>;

}  // namespace lurno
