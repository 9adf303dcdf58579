// The land of an open map: a square heightfield centred on the origin, shaped by the map's
// own height function, cut and filled to its roads, and painted with texture layers whose
// weights also choose the wheels' grip. It is emitted as a TerrainCollider (with one physics
// material: the wheels then read the layer under them) and as chunked meshes coloured by the
// same layers.
//
// Building order: make the terrain with its roads, which measures every sample's distance to
// each road; Shape() with the raw height function; fit each road's heights to RawHeight()
// (RoadPath::FitHeights); Carve(); Paint(); Emit().
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Material.h"

namespace lurno {

class GameObject;
class RoadPath;

class MapTerrain {
public:
    struct Layer {
        std::string_view ground;  // a name of the ground friction table
        glm::vec4 color;
    };
    // What a layer painter knows about a point.
    struct Site {
        glm::vec2 position;
        float height;        // m
        float steepness;     // 0 flat .. 1 vertical
        float roadDistance;  // m to the nearest road's centre line
    };

    // `size` metres square, `resolution` samples a side; `reach` is how far from a road its
    // distance is measured (beyond it, the distance reads as `reach`).
    MapTerrain(float size, int resolution, std::vector<RoadPath*> roads, float reach = 160.0f);

    // Raw land: height in metres from a point and its distance to the nearest road.
    void Shape(const std::function<float(glm::vec2, float)>& height);
    // The raw land's height at a point, for the roads to follow.
    float RawHeight(glm::vec2 position) const;
    // Brings the land to the roads: level a little below each road across its width and a
    // margin (below the lowest, where two roads meet), then blending back to the raw land over
    // a bank that widens with the cut.
    void Carve(float margin = 6.0f);
    // Sets basin floors and the like after carving: the land at or below `height` where
    // `inside` holds.
    void Flatten(const std::function<bool(glm::vec2)>& inside, float height);

    // A pond's basin, after carving: the land inside `radius` of `centre` at `floor`, rising
    // back to the land as it was over `shore` metres. Props keep out of it (InPond).
    void DigPond(glm::vec2 centre, float radius, float shore, float floor);
    // Inside a pond's basin or its shore, with `margin` metres more.
    bool InPond(glm::vec2 position, float margin = 0.0f) const;

    // Layer weights at every cell, from the painter (weights need not sum to 1).
    void Paint(std::vector<Layer> layers,
               const std::function<void(const Site&, std::span<float>)>& painter);

    float Height(glm::vec2 position) const;
    float RoadDistance(glm::vec2 position) const;
    float Steepness(glm::vec2 position) const;
    float size() const { return size_; }

    // The collider object "Terrain" (under `parent`) carrying `material`, and the drawn
    // chunks "Terrain Mesh n" in `look`. Also points the wheels' ground table at this
    // terrain's layers. Returns the terrain data.
    TerrainDataRef Emit(GameObject& parent, const PhysicMaterialRef& material,
                        const MaterialRef& look) const;

    // The process-wide physics material every map terrain carries.
    static const PhysicMaterialRef& TerrainMaterial();

private:
    size_t Index(int x, int z) const { return static_cast<size_t>(z) * resolution_ + x; }
    glm::vec2 SamplePosition(int x, int z) const;
    float Bilinear(const std::vector<float>& grid, glm::vec2 position) const;
    glm::vec4 ColourAt(int x, int z) const;

    float size_;
    int resolution_;
    float cell_;
    float reach_;
    std::vector<RoadPath*> roads_;
    std::vector<float> raw_;
    std::vector<float> height_;
    // Per sample: distance to the nearest road and which road that is.
    std::vector<float> distance_;
    std::vector<int> nearestRoad_;
    // Per sample and road (road-major within a sample): the nearest point of that road, as a
    // distance, a segment and a fraction along it.
    struct Nearest {
        float distance;
        size_t segment;
        float t;
    };
    std::vector<Nearest> perRoad_;
    std::vector<Layer> layers_;
    std::vector<float> weights_;  // per sample, layer weights together
    // Each pond's centre and the radius its shore reaches.
    std::vector<std::pair<glm::vec2, float>> ponds_;
};

}  // namespace lurno
