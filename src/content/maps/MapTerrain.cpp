/*
 * Holds an open map's land as a grid of samples and turns it into a collider and drawn chunks. The
 * constructor measures road distances once, Shape fills the raw heights, and Carve derives the
 * working heights from them, which Flatten and DigPond then edit in place. Paint computes layer
 * weights from the working heights, so land changed after it keeps weights chosen for its old
 * height and slope. The roads are held by pointer and must still exist when Carve asks for their
 * widths and heights.
 */
#include "content/maps/MapTerrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapNoise.h"
#include "content/maps/RoadPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/GroundMaterials.h"

namespace lurno {

namespace {

// Cells along a side of a drawn chunk. What is left over makes a smaller one: 250 cells give 100,
// 100 and 50.
constexpr int kChunkCells = 100;

// Eases from 0 to 1 with no slope at either end, so a bank meets the road's shelf and the raw land
// without a crease.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

MapTerrain::MapTerrain(float size, int resolution, std::vector<RoadPath*> roads, float reach)
    : size_(size),
      resolution_(resolution),
      cell_(size / static_cast<float>(resolution - 1)),
      reach_(reach),
      roads_(std::move(roads)) {
    const size_t count = static_cast<size_t>(resolution_) * resolution_;
    raw_.assign(count, 0.0f);
    height_.assign(count, 0.0f);
    // A sample that no segment comes closer to than `reach` keeps these values; road -1 tells
    // Carve to leave it alone.
    distance_.assign(count, reach_);
    nearestRoad_.assign(count, -1);
    perRoad_.assign(count * roads_.size(), Nearest{reach_, 0, 0.0f});
    // Each segment only reaches the samples within `reach` of it.
    const float origin = -0.5f * size_;
    for (size_t r = 0; r < roads_.size(); ++r) {
        const RoadPath& road = *roads_[r];
        const auto& centre = road.centre();
        for (size_t s = 0; s < road.segmentCount(); ++s) {
            const glm::vec2 a = centre[s];
            const glm::vec2 b = centre[(s + 1) % centre.size()];
            // The segment's box grown by `reach`, then clamped to the grid as sample indices. A
            // segment too far off the land gives an empty range and is skipped.
            const glm::vec2 lo = glm::min(a, b) - reach_;
            const glm::vec2 hi = glm::max(a, b) + reach_;
            const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - origin) / cell_)));
            const int x1 =
                std::min(resolution_ - 1, static_cast<int>(std::ceil((hi.x - origin) / cell_)));
            const int z0 = std::max(0, static_cast<int>(std::floor((lo.y - origin) / cell_)));
            const int z1 =
                std::min(resolution_ - 1, static_cast<int>(std::ceil((hi.y - origin) / cell_)));
            const glm::vec2 ab = b - a;
            // Two equal points make a segment of no length; the floor avoids 0 / 0 and leaves t at
            // 0.
            const float lengthSquared = std::max(glm::dot(ab, ab), 1e-6f);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 p = SamplePosition(x, z);
                    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
                    const float d = glm::length(p - (a + ab * t));
                    const size_t i = Index(x, z);
                    Nearest& nearest = perRoad_[i * roads_.size() + r];
                    // Kept for each road as well as overall, because Carve compares the heights of
                    // all roads near a junction. The comparisons are strict, so of two equally
                    // near roads the earlier in the list wins.
                    if (d < nearest.distance) {
                        nearest = {d, s, t};
                    }
                    if (d < distance_[i]) {
                        distance_[i] = d;
                        nearestRoad_[i] = static_cast<int>(r);
                    }
                }
            }
        }
    }
}

glm::vec2 MapTerrain::SamplePosition(int x, int z) const {
    return glm::vec2(-0.5f * size_ + x * cell_, -0.5f * size_ + z * cell_);
}

void MapTerrain::Shape(const std::function<float(glm::vec2, float)>& height) {
    for (int z = 0; z < resolution_; ++z) {
        for (int x = 0; x < resolution_; ++x) {
            const size_t i = Index(x, z);
            raw_[i] = height(SamplePosition(x, z), distance_[i]);
        }
    }
    height_ = raw_;
}

// Finds the cell under the point and weighs three of its corners, not four. The upper clamp stops
// just short of the last sample so that x + 1 and z + 1 stay inside the grid; points off the land
// read its edge.
float MapTerrain::Bilinear(const std::vector<float>& grid, glm::vec2 position) const {
    const float gx = std::clamp((position.x + 0.5f * size_) / cell_, 0.0f, resolution_ - 1.001f);
    const float gz = std::clamp((position.y + 0.5f * size_) / cell_, 0.0f, resolution_ - 1.001f);
    const int x = static_cast<int>(gx);
    const int z = static_cast<int>(gz);
    const float fx = gx - x;
    const float fz = gz - z;
    // The same two triangles per cell as the collider, split along the diagonal from (x + 1,
    // z) to (x, z + 1).
    const float h10 = grid[Index(x + 1, z)];
    const float h01 = grid[Index(x, z + 1)];
    // The triangle at corner (x, z): fx 0.25 and fz 0.5 give 0.25 h00 + 0.25 h10 + 0.5 h01. On the
    // diagonal both branches agree, so the surface has no step there.
    if (fx + fz <= 1.0f) {
        const float h00 = grid[Index(x, z)];
        return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    }
    const float h11 = grid[Index(x + 1, z + 1)];
    return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

float MapTerrain::RawHeight(glm::vec2 position) const {
    return Bilinear(raw_, position);
}

float MapTerrain::Height(glm::vec2 position) const {
    return Bilinear(height_, position);
}

float MapTerrain::RoadDistance(glm::vec2 position) const {
    return Bilinear(distance_, position);
}

// One minus the cosine of the slope angle, from the working heights one cell to either side. A 45
// degree slope gives 1 - 1 / 1.414 = 0.29, so a painter's thresholds are not linear in the angle.
float MapTerrain::Steepness(glm::vec2 position) const {
    const float e = cell_;
    const float dx =
        (Height(position + glm::vec2(e, 0)) - Height(position - glm::vec2(e, 0))) / (2 * e);
    const float dz =
        (Height(position + glm::vec2(0, e)) - Height(position - glm::vec2(0, e))) / (2 * e);
    return 1.0f - 1.0f / std::sqrt(1.0f + dx * dx + dz * dz);
}

// Works from the raw heights, so a second call does not deepen the cut, but within `reach` of a
// road it overwrites what Flatten and DigPond did. The roads' heights must be fitted first, as
// HeightOn is read here.
void MapTerrain::Carve(float margin) {
    for (size_t i = 0; i < height_.size(); ++i) {
        if (nearestRoad_[i] < 0) {
            continue;
        }
        // Just under the road surface, so the land never shows through the carriageway; where
        // roads meet, under the lowest of them.
        float lowest = std::numeric_limits<float>::max();
        for (size_t r = 0; r < roads_.size(); ++r) {
            const Nearest& nearest = perRoad_[i * roads_.size() + r];
            if (nearest.distance <= roads_[r]->width() * 0.5f + margin) {
                lowest = std::min(lowest, roads_[r]->HeightOn(nearest.segment, nearest.t) - 0.3f);
            }
        }
        if (lowest < std::numeric_limits<float>::max()) {
            height_[i] = lowest;
            continue;
        }
        const size_t road = static_cast<size_t>(nearestRoad_[i]);
        const Nearest& nearest = perRoad_[i * roads_.size() + road];
        const float level = roads_[road]->HeightOn(nearest.segment, nearest.t) - 0.3f;
        const float flat = roads_[road]->width() * 0.5f + margin;
        // At least 18 m, and wider for a larger height difference: raw land 20 m above the level
        // asks for 32 m. The cap makes the blend finish before the samples without a road begin; a
        // 10 m road with margin 6 and reach 160 leaves 160 - 11 = 149 m for it.
        const float bank = std::min(std::max(18.0f, 1.6f * std::abs(raw_[i] - level)),
                                    std::max(1.0f, reach_ - flat));
        const float t = Smooth((distance_[i] - flat) / bank);
        height_[i] = level + (raw_[i] - level) * t;
    }
}

void MapTerrain::Flatten(const std::function<bool(glm::vec2)>& inside, float height) {
    for (int z = 0; z < resolution_; ++z) {
        for (int x = 0; x < resolution_; ++x) {
            float& h = height_[Index(x, z)];
            if (inside(SamplePosition(x, z))) {
                // Lowers land but never raises it, so hollows already deeper than `height` stay as
                // they are.
                h = std::min(h, height);
            }
        }
    }
}

// Inside the radius the floor is set outright, which also raises lower land. Across the shore it
// blends with the current height: floor 10 and land at 14 give 12 halfway. A later Carve would
// undo this near roads.
void MapTerrain::DigPond(glm::vec2 centre, float radius, float shore, float floor) {
    for (int z = 0; z < resolution_; ++z) {
        for (int x = 0; x < resolution_; ++x) {
            const float d = glm::length(SamplePosition(x, z) - centre);
            if (d >= radius + shore) {
                continue;
            }
            float& h = height_[Index(x, z)];
            const float t = std::clamp((d - radius) / shore, 0.0f, 1.0f);
            h = floor + (h - floor) * t * t * (3.0f - 2.0f * t);
        }
    }
    ponds_.emplace_back(centre, radius + shore);
}

bool MapTerrain::InPond(glm::vec2 position, float margin) const {
    for (const auto& [centre, reach] : ponds_) {
        if (glm::length(position - centre) < reach + margin) {
            return true;
        }
    }
    return false;
}

void MapTerrain::Paint(std::vector<Layer> layers,
                       const std::function<void(const Site&, std::span<float>)>& painter) {
    // `ground` is a view, so the text behind it must live until Emit looks the names up.
    layers_ = std::move(layers);
    const size_t count = layers_.size();
    weights_.assign(height_.size() * count, 0.0f);
    for (int z = 0; z < resolution_; ++z) {
        for (int x = 0; x < resolution_; ++x) {
            const size_t i = Index(x, z);
            const glm::vec2 p = SamplePosition(x, z);
            std::span<float> w(weights_.data() + i * count, count);
            painter({p, height_[i], Steepness(p), distance_[i]}, w);
            float sum = 0.0f;
            for (float& v : w) {
                // Negative weights count as none and the rest are scaled to sum to 1: 2, 1, 1
                // become 0.5, 0.25, 0.25. If nothing is left, the layers share equally, which
                // avoids dividing by zero.
                v = std::max(v, 0.0f);
                sum += v;
            }
            for (float& v : w) {
                v = sum > 0.0f ? v / sum : 1.0f / static_cast<float>(count);
            }
        }
    }
}

// Mixes the layer colours by weights that already sum to 1. The mottling depends on position
// alone, so vertices doubled along chunk borders get the same colour.
glm::vec4 MapTerrain::ColourAt(int x, int z) const {
    const size_t i = Index(x, z);
    glm::vec4 colour{0.0f};
    for (size_t k = 0; k < layers_.size(); ++k) {
        colour += layers_[k].color * weights_[i * layers_.size() + k];
    }
    // A faint mottling, so that wide slopes do not read as one flat colour.
    const glm::vec2 p = SamplePosition(x, z);
    const float mottle = 1.0f + 0.07f * MapNoise::Fractal(p / 23.0f, 3, 77u);
    colour = glm::vec4(glm::vec3(colour) * mottle, 1.0f);
    return colour;
}

const PhysicMaterialRef& MapTerrain::TerrainMaterial() {
    static const PhysicMaterialRef material =
        std::make_shared<PhysicMaterial>(PhysicMaterial{"Terrain"});
    return material;
}

TerrainDataRef MapTerrain::Emit(GameObject& parent, const PhysicMaterialRef& material,
                                const MaterialRef& look) const {
    const auto [lowest, highest] = std::minmax_element(height_.begin(), height_.end());
    // Heights are stored as fractions of a range with a metre to spare at both ends: land from 5
    // to 45 m gives base 4 and range 42, so fractions 1/42 to 41/42. The object sits at `base` to
    // undo the shift.
    const float base = *lowest - 1.0f;
    const float range = std::max(*highest - base + 1.0f, 2.0f);
    auto data = std::make_shared<TerrainData>();
    data->size = {size_, range, size_};
    std::vector<float> fractions(height_.size());
    for (size_t i = 0; i < height_.size(); ++i) {
        fractions[i] = (height_[i] - base) / range;
    }
    data->SetHeights(resolution_, std::move(fractions));

    const size_t count = layers_.size();
    if (count > 0) {
        // A layer cell's weights are the mean of its four corners'.
        const int cells = resolution_ - 1;
        std::vector<float> cellWeights(static_cast<size_t>(cells) * cells * count);
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                for (size_t k = 0; k < count; ++k) {
                    const float sum = weights_[Index(x, z) * count + k] +
                                      weights_[Index(x + 1, z) * count + k] +
                                      weights_[Index(x, z + 1) * count + k] +
                                      weights_[Index(x + 1, z + 1) * count + k];
                    cellWeights[(static_cast<size_t>(z) * cells + x) * count + k] = sum * 0.25f;
                }
            }
        }
        data->SetLayerWeights(static_cast<int>(count), cells, cells, std::move(cellWeights));
    }

    GameObject& terrain = parent.CreateChild("Terrain");
    // Kept inactive while the collider is filled in, so its data and material are set before it
    // goes active.
    terrain.SetActive(false);
    terrain.transform().SetPosition({-0.5f * size_, base, -0.5f * size_});
    TerrainCollider& collider = terrain.AddComponent<TerrainCollider>();
    collider.terrainData = data;
    collider.sharedMaterial = material;
    terrain.SetActive(true);

    // Smooth normals from the height grid.
    auto normalAt = [&](int x, int z) {
        // Neighbours come from the whole grid and not the chunk, so the doubled vertices on a
        // chunk border get equal normals and the shading shows no seam.
        const float l = height_[Index(std::max(x - 1, 0), z)];
        const float r = height_[Index(std::min(x + 1, resolution_ - 1), z)];
        const float d = height_[Index(x, std::max(z - 1, 0))];
        const float u = height_[Index(x, std::min(z + 1, resolution_ - 1))];
        return glm::normalize(glm::vec3(l - r, 2.0f * cell_, d - u));
    };
    int index = 0;
    for (int cz = 0; cz < resolution_ - 1; cz += kChunkCells) {
        for (int cx = 0; cx < resolution_ - 1; cx += kChunkCells) {
            auto mesh = std::make_shared<Mesh>();
            mesh->name = "Terrain";
            // The end row and column of samples are used again by the next chunk, so chunks meet
            // without a gap.
            const int x1 = std::min(cx + kChunkCells, resolution_ - 1);
            const int z1 = std::min(cz + kChunkCells, resolution_ - 1);
            const int width = x1 - cx + 1;
            for (int z = cz; z <= z1; ++z) {
                for (int x = cx; x <= x1; ++x) {
                    const glm::vec2 p = SamplePosition(x, z);
                    mesh->vertices.emplace_back(p.x, height_[Index(x, z)], p.y);
                    mesh->normals.push_back(normalAt(x, z));
                    mesh->uv.emplace_back(p.x / 8.0f, p.y / 8.0f);
                    mesh->colors.push_back(ColourAt(x, z));
                }
            }
            for (int z = 0; z < z1 - cz; ++z) {
                for (int x = 0; x < x1 - cx; ++x) {
                    const auto a = static_cast<uint32_t>(z * width + x);
                    const auto b = static_cast<uint32_t>(a + width);
                    // Split along the same diagonal as the collider, facing up.
                    mesh->triangles.insert(mesh->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
                }
            }
            mesh->RecalculateBounds();
            GameObject& chunk = parent.CreateChild("Terrain Mesh " + std::to_string(index++));
            chunk.AddComponent<MeshFilter>().SetSharedMesh(mesh);
            MeshRenderer& renderer = chunk.AddComponent<MeshRenderer>();
            renderer.materials = {look};
            // Hills shade the land below them through the sun's own map of the terrain chunks.
            renderer.castShadows = true;
        }
    }

    auto table = GroundMaterials::Shared();
    table->useTerrainSplatMapForGroundFrictions = count > 0;
    table->terrainPhysicMaterial = material;
    table->terrainSplatMapIndex.clear();
    const auto names = GroundFrictionTable::Names();
    for (const Layer& layer : layers_) {
        const auto found = std::find(names.begin(), names.end(), layer.ground);
        if (found == names.end()) {
            Log::Error("MapTerrain: no ground named \"{}\" for a terrain layer; it grips as {}",
                       layer.ground, GroundFrictionTable::kDefaultGround);
            // Entry k stands for layer k, so an entry is added even here; skipping it would shift
            // the layers after it.
            table->terrainSplatMapIndex.push_back(0);
        } else {
            table->terrainSplatMapIndex.push_back(static_cast<int>(found - names.begin()));
        }
    }
    return data;
}

}  // namespace lurno
