// A road as a centre line: a smooth curve through control points (closed for a loop), sampled
// every few metres, with a height at every sample. Heights follow the land under the road,
// smoothed and held to a drivable grade; the terrain is then cut and filled to the road. The
// road builds its own surface (uvs across 0..1 and along in marking lengths) and its shoulders.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/maps/MapWorld.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"

namespace lurno {

class GameObject;
class MeshBatch;

class RoadPath {
public:
    static constexpr float kStep = 4.0f;  // m between samples

    // A curve through `control` (x, z): a Catmull-Rom spline, closed when `closed`, or the
    // straight line between them when there are two. Fewer than two points make no road.
    RoadPath(const std::vector<glm::vec2>& control, bool closed, float width);

    // Control points of a loop round `centre`: a straight of `straight` metres along +x on its
    // south side (the place for a standing start and for top speed), then an arc round the
    // ellipse of `radii`, each arc point's radius scaled by `shape`(angle in radians).
    static std::vector<glm::vec2> LoopWithStraight(glm::vec2 centre, glm::vec2 radii,
                                                   float straight, int arcPoints,
                                                   const std::function<float(float)>& shape);

    const std::vector<glm::vec2>& centre() const { return centre_; }
    const std::vector<float>& heights() const { return heights_; }
    float width() const { return width_; }
    size_t segmentCount() const;

    // Heights from the ground under each sample, averaged over `smoothMetres` along the road
    // and then kept within `maxGrade` (rise over run). An open road's ends may be pinned to a
    // height (where it joins another road); the pins blend in over `pinMetres`.
    void FitHeights(const std::function<float(glm::vec2)>& ground, float smoothMetres,
                    float maxGrade, const float* startPin = nullptr, const float* endPin = nullptr,
                    float pinMetres = 120.0f);
    void SetFlat(float height);
    void Lower(float metres);

    // Sample i as a world point and the unit direction of travel there.
    glm::vec3 Point(size_t i) const;
    glm::vec3 Forward(size_t i) const;
    // The height of the road at a segment and a fraction along it.
    float HeightOn(size_t segment, float t) const;

    // The sample nearest to a point (x, z).
    size_t Nearest(glm::vec2 point) const;

    // The sample from which the road turns least over the next `metres` (for a loop, any
    // sample; for an open road, one with that much road left ahead).
    size_t StraightestStart(float metres) const;
    // A car's place at sample i: in the right-hand lane, facing along the road.
    MapLayout SpawnAt(size_t i) const;

    // The carriageway into `surface` (in `surfaceColor`); with a shoulder width, sloping
    // verges of that width that fall `shoulderDrop` metres, into `shoulders`.
    void Build(MeshBatch& surface, MeshBatch* shoulders = nullptr, float shoulderWidth = 0.0f,
               float shoulderDrop = 0.0f, glm::vec4 shoulderColor = glm::vec4(1.0f),
               glm::vec4 surfaceColor = glm::vec4(1.0f)) const;

    struct Look {
        MaterialRef surface;
        glm::vec4 surfaceColor{1.0f};
        PhysicMaterialRef ground;  // the carriageway's
        glm::vec4 shoulderColor{0.5f, 0.47f, 0.42f, 1.0f};
        PhysicMaterialRef shoulderGround;
        float shoulderWidth = 1.6f;
        float shoulderDrop = 0.4f;
    };
    // The road as drawn, colliding objects under `parent`: "<name>" and "<name> Verges".
    void Emit(GameObject& parent, const std::string& name, const Look& look) const;

private:
    std::vector<glm::vec2> centre_;
    std::vector<float> heights_;
    bool closed_;
    float width_;
};

}  // namespace lurno
