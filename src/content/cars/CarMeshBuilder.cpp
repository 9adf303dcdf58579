#include "content/cars/CarMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/cars/CarLooks.h"
#include "engine/render/Shapes.h"

namespace lurno {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The collider: from `belt` (a fraction of the body height) up, the body's length narrows to
// the cabin span (fractions of the half length, rear to front) and its width by `taper`.
struct CabinShape {
    float belt;
    float cabinRear;
    float cabinFront;
    float taper;
};

CabinShape ShapeOf(BodyStyle style) {
    switch (style) {
        case BodyStyle::Supercar:
            return {0.55f, -0.45f, 0.25f, 0.2f};
        case BodyStyle::Saloon:
            return {0.5f, -0.55f, 0.35f, 0.12f};
        case BodyStyle::Coupe:
            return {0.52f, -0.5f, 0.3f, 0.15f};
        case BodyStyle::Hatchback:
            return {0.52f, -0.85f, 0.35f, 0.12f};
        case BodyStyle::OffRoader:
            return {0.5f, -0.95f, 0.45f, 0.08f};
    }
    return {0.5f, -0.5f, 0.3f, 0.1f};
}

// Monotone cubic through the profile's points: C1, and never above or below its neighbours,
// so that a flat roof stays flat.
float ProfileAt(std::span<const glm::vec2> points, float z) {
    const size_t n = points.size();
    if (z >= points.front().x) {
        return points.front().y;
    }
    if (z <= points.back().x) {
        return points.back().y;
    }
    const auto slope = [&](size_t i) {
        return (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
    };
    const auto tangent = [&](size_t i) {
        if (i == 0) {
            return slope(0);
        }
        if (i == n - 1) {
            return slope(n - 2);
        }
        const float a = slope(i - 1), b = slope(i);
        return a * b <= 0.0f ? 0.0f : 2.0f * a * b / (a + b);
    };
    size_t i = 0;
    while (i + 2 < n && z < points[i + 1].x) {
        ++i;
    }
    const float h = points[i + 1].x - points[i].x;
    const float t = (z - points[i].x) / h;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * points[i].y + (t3 - 2 * t2 + t) * h * tangent(i) +
           (-2 * t3 + 3 * t2) * points[i + 1].y + (t3 - t2) * h * tangent(i + 1);
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// One side of the unit box [-1, 1]^3: its outward normal and two edge directions whose cross
// product is that normal, so that grid triangles wind counter-clockwise seen from outside.
struct BoxFace {
    glm::vec3 normal;
    glm::vec3 u;
    glm::vec3 v;
};

constexpr std::array<BoxFace, 6> kFaces{{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};
constexpr size_t kRight = 0, kLeft = 1, kTop = 2, kBottom = 3, kFront = 4, kRear = 5;

// Up the box's sides, the part below this is the lower body, the part above the windows.
constexpr int kHeightSteps = 20;
constexpr int kBeltStep = 12;
constexpr float kBeltV = static_cast<float>(kBeltStep) / kHeightSteps;

// Box point to body point.
class BodyShape {
public:
    explicit BodyShape(const CarData& car)
        : car_(car), hull_(ShapeOf(car.style)), look_(CarLooks::Of(car).lines) {
        axle_ = car.wheelBase / car.length;
        archRadius_ = car.wheelRadius + 0.045f;
        archCentre_ = car.wheelRadius - car.groundClearance;
        wellEdge_ = (0.5f * car.track - 0.5f * car.wheelWidth - 0.04f) / (0.5f * car.width);
    }

    const CarData& car() const { return car_; }
    const BodyLines& look() const { return look_; }

    float Z(glm::vec3 q) const { return q.z * (1.0f - look_.bow * q.x * q.x); }

    // Heights as fractions of the body height.
    float Top(float z, float a) const {
        // The bonnet's bulge runs along its middle, from the nose to the windscreen.
        const float bulge = z > look_.screenBase
                                ? look_.bulge * std::max(0.0f, 1.0f - 9.0f * a * a) *
                                      SmoothStep(look_.screenBase, look_.screenBase + 0.15f, z) *
                                      (1.0f - SmoothStep(0.8f, 1.0f, z))
                                : 0.0f;
        const float top =
            std::min(ProfileAt(look_.profile.items(), z) + bulge, HullTop(z)) - look_.crown * a * a;
        // Over a wheel the wing swells up round the arch where the bonnet is lower.
        const float wing = std::min(Wing(z), HullTop(z));
        return std::max(top, glm::mix(top, wing, SmoothStep(0.3f, 1.0f, std::abs(a))));
    }
    // Height of the wing's crest at z: highest over the wheel, dying away smoothly fore and aft.
    float Wing(float z) const {
        const float crest = (archCentre_ + archRadius_ + look_.wing) / car_.height;
        float wing = 0.0f;
        for (float axle : {axle_, -axle_}) {
            const float t = (z - axle) * 0.5f * car_.length / (1.8f * archRadius_);
            if (std::abs(t) < 1.0f) {
                wing = std::max(wing, crest * (1.0f - t * t) * (1.0f - t * t) +
                                          (archCentre_ / car_.height) * t * t);
            }
        }
        return wing;
    }
    float Belt(float z) const { return look_.belt - look_.rake * z; }
    // Height of the wheel arch's edge at z, 0 away from the wheels.
    float Arch(float z) const {
        for (float axle : {axle_, -axle_}) {
            const float dz = (z - axle) * 0.5f * car_.length;
            if (std::abs(dz) < archRadius_) {
                return (archCentre_ + std::sqrt(archRadius_ * archRadius_ - dz * dz)) / car_.height;
            }
        }
        return 0.0f;
    }
    float Bottom(float z, float a) const {
        return Arch(z) * SmoothStep(wellEdge_ - 0.12f, wellEdge_, std::abs(a));
    }
    // Height up a side at `v` (0 bottom, 1 top); the belt line sits at kBeltV.
    float Height(float z, float a, float v) const {
        const float top = Top(z, a);
        const float bottom = std::min(Bottom(z, a), top - 0.05f);
        const float belt = std::clamp(Belt(z), bottom, top);
        return v < kBeltV ? glm::mix(bottom, belt, v / kBeltV)
                          : glm::mix(belt, top, (v - kBeltV) / (1.0f - kBeltV));
    }
    float HalfWidth(float z, float y) const {
        const float az = std::abs(z);
        const float start = look_.planStart;
        const float end = z > 0 ? look_.endWidthFront : look_.endWidthRear;
        const float round = std::max(0.0f, (az - start) / (1.0f - start));
        const float plan = 1.0f - (1.0f - end) * round * round;
        float section = 1.0f;
        if (y < 0.35f) {
            section -= 0.05f * ((0.35f - y) / 0.35f) * ((0.35f - y) / 0.35f);
        } else if (y > look_.belt) {
            section -= look_.tumble * (y - look_.belt) / (1.0f - look_.belt);
        }
        const float hullCabin = std::clamp((y - hull_.belt) / (1.0f - hull_.belt), 0.0f, 1.0f);
        return 0.5f * car_.width * std::min(plan * section, 1.0f - hull_.taper * hullCabin);
    }

    glm::vec3 At(glm::vec3 q) const {
        const float z = Z(q);
        const float y = Height(z, q.x, 0.5f * (q.y + 1.0f));
        return {q.x * HalfWidth(z, y), y * car_.height, z * 0.5f * car_.length};
    }
    // Outward normal of the shell at `q` on `face`.
    glm::vec3 Normal(const BoxFace& face, glm::vec3 q) const {
        constexpr float e = 0.01f;
        const glm::vec3 du = At(q + face.u * e) - At(q - face.u * e);
        const glm::vec3 dv = At(q + face.v * e) - At(q - face.v * e);
        const glm::vec3 n = glm::cross(du, dv);
        return glm::length(n) > 1e-9f ? glm::normalize(n) : face.normal;
    }

private:
    // The collider's top at z: its slopes from the belt at the ends to the cabin's roof.
    float HullTop(float z) const {
        if (z > hull_.cabinFront) {
            return hull_.belt + (1.0f - hull_.belt) * (1.0f - z) / (1.0f - hull_.cabinFront);
        }
        if (z < hull_.cabinRear) {
            return hull_.belt + (1.0f - hull_.belt) * (z + 1.0f) / (1.0f + hull_.cabinRear);
        }
        return 1.0f;
    }

    const CarData& car_;
    CabinShape hull_;
    const BodyLines& look_;
    float axle_, archRadius_, archCentre_, wellEdge_;
};

// Grid stations along each box axis, shared by every face so that neighbouring faces meet
// vertex for vertex.
std::vector<float> Stations(int steps) {
    std::vector<float> stations(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        stations[i] = -1.0f + 2.0f * static_cast<float>(i) / steps;
    }
    return stations;
}

int EvenSteps(float length, float spacing) {
    return 2 * std::max(1, static_cast<int>(std::ceil(length / spacing / 2.0f)));
}

struct Grid {
    std::array<std::vector<float>, 3> axes;  // x, y, z
    const std::vector<float>& Along(glm::vec3 axis) const {
        return axes[axis.x != 0 ? 0 : axis.y != 0 ? 1 : 2];
    }
};

Grid GridOf(const CarData& car) {
    // Along the length the stations crowd towards the ends, where nose and tail curve fastest.
    // Far finer than damage needs, for smooth curves and sharp arch edges.
    constexpr float kAlong = 0.3f * CarMeshBuilder::kMaxVertexSpacing;
    constexpr float kAcross = 0.3f * CarMeshBuilder::kMaxVertexSpacing;
    std::vector<float> along = Stations(EvenSteps(car.length, kAlong));
    for (float& q : along) {
        q = 0.6f * q + 0.4f * std::sin(0.5f * kPi * q);
    }
    along.front() = -1.0f;
    along.back() = 1.0f;
    return {{Stations(EvenSteps(car.width, kAcross)), Stations(kHeightSteps), std::move(along)}};
}

// A rectangle of texture space, in metres of surface before the layout is scaled to fit.
struct Island {
    float x = 0, y = 0, width = 0, height = 0;
    bool turned = false;  // the face's u runs along the island's height
};

// Shelf packing: islands (wider than tall) fill rows as wide as the widest island.
float PackIslands(std::array<Island, 6>& islands, float pad) {
    float rowWidth = 0;
    for (const Island& island : islands) {
        rowWidth = std::max(rowWidth, island.width);
    }
    float x = 0, y = 0, rowHeight = 0, usedWidth = 0;
    for (Island& island : islands) {
        if (x > 0 && x + island.width > rowWidth) {
            x = 0;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        island.x = x;
        island.y = y;
        x += island.width + pad;
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, island.height);
    }
    return std::max(usedWidth, y + rowHeight);
}

// Where each side of the body lies in texture space.
class Atlas {
public:
    explicit Atlas(const CarData& car) {
        const glm::vec3 size(car.width, car.height, car.length);
        for (size_t f = 0; f < kFaces.size(); ++f) {
            const float lengthU = glm::dot(glm::abs(kFaces[f].u), size);
            const float lengthV = glm::dot(glm::abs(kFaces[f].v), size);
            islands_[f].turned = lengthU < lengthV;
            islands_[f].width = std::max(lengthU, lengthV);
            islands_[f].height = std::min(lengthU, lengthV);
        }
        scale_ = 1.0f / (PackIslands(islands_, kPad) + kPad);
    }
    // (s, t) in [0, 1]^2 along the face's u and v.
    glm::vec2 At(size_t face, float s, float t) const {
        const Island& island = islands_[face];
        const glm::vec2 local = island.turned ? glm::vec2(t, s) : glm::vec2(s, t);
        return (glm::vec2(island.x + kPad, island.y + kPad) +
                local * glm::vec2(island.width, island.height)) *
               scale_;
    }

private:
    static constexpr float kPad = 0.05f;
    std::array<Island, 6> islands_;
    float scale_ = 1.0f;
};

void AddGrid(std::vector<std::uint32_t>& triangles, std::uint32_t base, int nu, int nv) {
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            const std::uint32_t a = base + i * (nv + 1) + j;
            const std::uint32_t b = a + nv + 1;
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

// The underside is flat between the wheel arches and is only ever seen on a car on its roof:
// there blocks of kBlockAcross x kBlockAlong cells of the grid at `base` (nu x nv cells, each
// nv + 1 vertices a column) are drawn as a fan from the block's middle round every vertex of its
// edge, which keeps the shell closed against the finer cells beside it. Marks the cells drawn.
void AddFlatBlocks(const Mesh& mesh, std::uint32_t base, int nu, int nv, std::vector<bool>& drawn,
                   std::vector<std::uint32_t>& triangles) {
    constexpr int kBlockAcross = 8, kBlockAlong = 16;
    const auto index = [&](int i, int j) {
        return base + static_cast<std::uint32_t>(i * (nv + 1) + j);
    };
    for (int i0 = 0; i0 + kBlockAcross <= nu; i0 += kBlockAcross) {
        for (int j0 = 0; j0 + kBlockAlong <= nv; j0 += kBlockAlong) {
            const int i1 = i0 + kBlockAcross, j1 = j0 + kBlockAlong;
            bool flat = true;
            for (int i = i0; i <= i1 && flat; ++i) {
                for (int j = j0; j <= j1 && flat; ++j) {
                    flat = mesh.vertices[index(i, j)].y == 0.0f;
                }
            }
            if (!flat) {
                continue;
            }
            // Counter-clockwise round the block as the grid's cells wind.
            std::vector<std::uint32_t> edge;
            for (int i = i0; i < i1; ++i)
                edge.push_back(index(i, j0));
            for (int j = j0; j < j1; ++j)
                edge.push_back(index(i1, j));
            for (int i = i1; i > i0; --i)
                edge.push_back(index(i, j1));
            for (int j = j1; j > j0; --j)
                edge.push_back(index(i0, j));
            const std::uint32_t middle = index((i0 + i1) / 2, (j0 + j1) / 2);
            for (size_t k = 0; k < edge.size(); ++k) {
                triangles.insert(triangles.end(), {middle, edge[k], edge[(k + 1) % edge.size()]});
            }
            for (int i = i0; i < i1; ++i) {
                for (int j = j0; j < j1; ++j) {
                    drawn[static_cast<size_t>(i) * nv + j] = true;
                }
            }
        }
    }
}

// Only the vertices the triangles use, in their order.
void DropUnusedVertices(Mesh& mesh) {
    std::vector<std::uint32_t> remap(mesh.vertices.size(), ~0u);
    Mesh kept;
    for (std::uint32_t& index : mesh.triangles) {
        if (remap[index] == ~0u) {
            remap[index] = static_cast<std::uint32_t>(kept.vertices.size());
            kept.vertices.push_back(mesh.vertices[index]);
            kept.uv.push_back(mesh.uv[index]);
        }
        index = remap[index];
    }
    mesh.vertices = std::move(kept.vertices);
    mesh.uv = std::move(kept.uv);
}

// Vertices at the same place share one normal, so the shell shades smoothly across the seams
// between the box's sides.
void WeldNormals(Mesh& mesh) {
    std::map<std::tuple<int, int, int>, glm::vec3> sums;
    const auto key = [](glm::vec3 p) {
        return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)),
                               static_cast<int>(std::lround(p.y * 1e4f)),
                               static_cast<int>(std::lround(p.z * 1e4f)));
    };
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        sums[key(mesh.vertices[i])] += mesh.normals[i];
    }
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 sum = sums[key(mesh.vertices[i])];
        if (glm::length(sum) > 1e-6f) {
            mesh.normals[i] = glm::normalize(sum);
        }
    }
}

void SetSubMeshes(Mesh& mesh, const std::vector<std::vector<std::uint32_t>>& parts) {
    mesh.triangles.clear();
    mesh.subMeshes.clear();
    for (const auto& part : parts) {
        mesh.subMeshes.push_back({static_cast<std::uint32_t>(mesh.triangles.size()),
                                  static_cast<std::uint32_t>(part.size())});
        mesh.triangles.insert(mesh.triangles.end(), part.begin(), part.end());
    }
}

void Finish(Mesh& mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// The driver's door: from just behind the front wheel arch, up to the belt line.
constexpr float kDoorGapBehindFrontAxle = 0.55f;
constexpr float kDoorSillV = 0.1f;  // up the side, below the belt at kBeltV
constexpr float kDoorLift = 0.008f;
constexpr float kGullWingTopV = 0.99f;         // just under the roof's edge
constexpr float kRearDoorClearOfArch = 0.12f;  // m from the rear tyre to the rear door's edge

float DoorLength(const CarData& car) {
    // Two-door bodies have one long door; four-door saloons and the off-roader a front door.
    switch (car.style) {
        case BodyStyle::Coupe:
        case BodyStyle::Supercar:
        case BodyStyle::Hatchback:
            return 0.42f * car.wheelBase;
        case BodyStyle::Saloon:
        case BodyStyle::OffRoader:
            return 0.36f * car.wheelBase;
    }
    return 0.4f * car.wheelBase;
}

float DoorFront(const CarData& car) {
    return 0.5f * car.wheelBase - kDoorGapBehindFrontAxle;
}

// Box coordinate qz of a point `z` metres along the body's side.
float SideQ(const BodyShape& shape, float z) {
    return z / (0.5f * shape.car().length * (1.0f - shape.look().bow));
}

bool IsGlass(const BodyShape& shape, size_t face, glm::vec3 q) {
    const BodyLines& look = shape.look();
    const float z = shape.Z(q);
    const float v = 0.5f * (q.y + 1.0f);
    const float windowHeight = shape.Top(z, 1.0f) - shape.Belt(z);
    switch (face) {
        case kTop:
            if (std::abs(q.x) > 0.86f) {
                return false;
            }
            // Along the box's own z, so that the windows' edges follow the grid.
            return (q.z < look.screenBase - 0.02f && q.z > look.screenTop + 0.02f) ||
                   (q.z < look.rearTop - 0.02f && q.z > look.rearBase + 0.02f);
        case kLeft:
        case kRight: {
            if (v < kBeltV + 0.04f || v > 1.0f - look.windowTop || windowHeight < 0.12f) {
                return false;
            }
            // The pillar behind the driver's door.
            const float pillar = SideQ(shape, DoorFront(shape.car()) - DoorLength(shape.car()));
            return std::abs(q.z - pillar) > 0.03f;
        }
        default:
            return false;
    }
}

// ---- parts laid on the body ----------------------------------------------------------------

void Append(Mesh& into, const Mesh& part, glm::vec3 offset = glm::vec3(0.0f),
            glm::vec3 scale = glm::vec3(1.0f)) {
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    for (const glm::vec3& v : part.vertices) {
        into.vertices.push_back(offset + v * scale);
    }
    for (std::uint32_t index : part.triangles) {
        into.triangles.push_back(base + index);
    }
}

constexpr float kPatchSpacing = 0.06f;  // m between a laid-on part's vertices, at most

// A part on face `face` of the body around box coordinates `centre` (along the face's u and v),
// `half` across, its corners rounded by `round` (0 square, 1 an ellipse), lifted `lift` off
// the paint, with a rim down into the body so that no gap shows at its edge.
// `centre` and `half` may be given turned, along (v, u); a positive `slant` leans the patch's
// far edge along its second axis towards its first, by that fraction of its height.
void AddPatch(Mesh& mesh, const BodyShape& shape, size_t faceIndex, glm::vec2 centre,
              glm::vec2 half, float lift, float round = 0.6f, float slant = 0.0f,
              bool turned = false) {
    const BoxFace& face = kFaces[faceIndex];
    // Divided finely enough to lie on the body's curves and, when rounded, to keep its corners
    // round: a thin strip needs few rows, a large lamp more.
    const glm::vec3 size(shape.car().width, shape.car().height, shape.car().length);
    const float alongU = (turned ? half.y : half.x) * glm::dot(glm::abs(face.u), size);
    const float alongV = (turned ? half.x : half.y) * glm::dot(glm::abs(face.v), size);
    const auto steps = [&](float metres, int rounded, int most) {
        const int needed = 2 * static_cast<int>(std::ceil(0.5f * metres / kPatchSpacing));
        return std::clamp(needed, round > 0.2f ? rounded : 2, most);
    };
    const int kNu = steps(alongU, 8, 14), kNv = steps(alongV, 6, 8);
    const auto point = [&](int i, int j, float height) {
        const float s = -1.0f + 2.0f * static_cast<float>(i) / kNu;
        const float t = -1.0f + 2.0f * static_cast<float>(j) / kNv;
        const glm::vec2 disc(s * std::sqrt(1.0f - 0.5f * t * t),
                             t * std::sqrt(1.0f - 0.5f * s * s));
        const glm::vec2 onFace = glm::mix(glm::vec2(s, t), disc, round);
        glm::vec2 local = turned ? glm::vec2(onFace.y, onFace.x) : onFace;
        local.x += slant * local.y * half.y / half.x;
        glm::vec2 at = centre + half * local;
        if (turned) {
            at = {at.y, at.x};
        }
        const glm::vec3 q = face.normal + face.u * at.x + face.v * at.y;
        return shape.At(q) + shape.Normal(face, q) * height;
    };
    const auto top = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= kNu; ++i) {
        for (int j = 0; j <= kNv; ++j) {
            mesh.vertices.push_back(point(i, j, lift));
        }
    }
    AddGrid(mesh.triangles, top, kNu, kNv);
    // The rim, counter-clockwise round the patch seen from outside.
    std::vector<glm::ivec2> loop;
    for (int i = 0; i < kNu; ++i)
        loop.emplace_back(i, 0);
    for (int j = 0; j < kNv; ++j)
        loop.emplace_back(kNu, j);
    for (int i = kNu; i > 0; --i)
        loop.emplace_back(i, kNv);
    for (int j = kNv; j > 0; --j)
        loop.emplace_back(0, j);
    const auto rim = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::ivec2& p : loop) {
        mesh.vertices.push_back(point(p.x, p.y, lift));
        mesh.vertices.push_back(point(p.x, p.y, -0.01f));
    }
    const auto count = static_cast<std::uint32_t>(loop.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t outer = rim + 2 * k, next = rim + 2 * ((k + 1) % count);
        mesh.triangles.insert(mesh.triangles.end(),
                              {outer + 1, next + 1, next, outer + 1, next, outer});
    }
}

// Four thin strips round the rectangle from `rear` to `front` and `low` to `high` (box z and y)
// on a side of the body.
void AddOutline(Mesh& mesh, const BodyShape& shape, size_t face, float rear, float front, float low,
                float high) {
    const CarData& car = shape.car();
    const float gapZ = 0.005f / (0.5f * car.length * (1.0f - shape.look().bow));
    const float gapY = 0.01f / car.height;
    const glm::vec2 middle(0.5f * (front + rear), 0.5f * (low + high));
    const glm::vec2 half(0.5f * (front - rear), 0.5f * (high - low));
    // The left face runs (z, y), the right face (y, z).
    const auto strip = [&](glm::vec2 at, glm::vec2 size) {
        if (face == kRight) {
            at = {at.y, at.x};
            size = {size.y, size.x};
        }
        AddPatch(mesh, shape, face, at, size, 0.002f, 0.0f);
    };
    for (float end : {-1.0f, 1.0f}) {
        strip({middle.x + end * half.x, middle.y}, {gapZ, half.y});
        strip({middle.x, middle.y + end * half.y}, {half.x, gapY});
    }
}

// The panel gaps round the doors: under the driver's door a dark opening a little larger than
// the door, which shows as a thin line round it and as the hole when it opens; elsewhere the
// outlines as thin strips: the other front door, a gull-wing door's window frame up to the
// roof, and the rear doors of a four-door body, which end ahead of the rear wheel arch.
void AddDoorGaps(Mesh& mesh, const BodyShape& shape) {
    const CarData& car = shape.car();
    const float front = SideQ(shape, DoorFront(car));
    const float rear = SideQ(shape, DoorFront(car) - DoorLength(car));
    const float sill = 2.0f * kDoorSillV - 1.0f, belt = 2.0f * (kBeltV - 0.01f) - 1.0f;
    const float gapZ = 0.012f / (0.5f * car.length * (1.0f - shape.look().bow));
    const float gapY = 0.024f / car.height;
    AddPatch(mesh, shape, kLeft, {0.5f * (front + rear), 0.5f * (sill + belt)},
             glm::vec2(0.5f * (front - rear) + gapZ, 0.5f * (belt - sill) + gapY), 0.004f, 0.0f);
    const bool gullWing = CarLooks::Of(car).door == DoorKind::GullWing;
    const float top = gullWing ? 2.0f * kGullWingTopV - 1.0f : belt;
    if (gullWing) {
        AddOutline(mesh, shape, kLeft, rear, front, belt, top);
    }
    AddOutline(mesh, shape, kRight, rear, front, sill, top);
    if (car.style == BodyStyle::Saloon || car.style == BodyStyle::OffRoader) {
        const float rearFront = rear - 2.0f * gapZ;
        const float rearEnd =
            SideQ(shape, -0.5f * car.wheelBase + car.wheelRadius + kRearDoorClearOfArch);
        for (size_t face : {kLeft, kRight}) {
            AddOutline(mesh, shape, face, rearEnd, rearFront, sill, belt);
        }
    }
}

// A closed cylinder along z.
MeshRef Cylinder(float radius, float length, int sides = 20) {
    auto mesh = std::make_shared<Mesh>();
    for (float end : {-0.5f, 0.5f}) {
        for (int k = 0; k < sides; ++k) {
            const float angle = 2.0f * kPi * k / sides;
            mesh->vertices.emplace_back(radius * std::cos(angle), radius * std::sin(angle),
                                        end * length);
        }
    }
    const auto n = static_cast<std::uint32_t>(sides);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t a = k, b = (k + 1) % n;
        mesh->triangles.insert(mesh->triangles.end(), {a, b, b + n, a, b + n, a + n});
    }
    for (std::uint32_t k = 1; k + 1 < n; ++k) {
        mesh->triangles.insert(mesh->triangles.end(), {0, k + 1, k});
        mesh->triangles.insert(mesh->triangles.end(), {n, n + k, n + k + 1});
    }
    return mesh;
}

// A trim from the car's look, placed on its face and mirrored where it is not on the middle.
void AddTrim(Mesh& mesh, const BodyShape& shape, const Trim& trim, float lift) {
    // Box y up the nose and tail: from the bottom to the belt line, which is their top.
    const float up = 2.0f * kBeltV;
    const bool mirrored = trim.face != TrimFace::Side && trim.centre.x != 0.0f;
    for (float side : {1.0f, -1.0f}) {
        if (side < 0 && !mirrored && trim.face != TrimFace::Side) {
            break;
        }
        const glm::vec2 centre(side * trim.centre.x, trim.centre.y);
        const float slant = trim.face == TrimFace::Side ? trim.slant : side * trim.slant;
        switch (trim.face) {
            case TrimFace::Front:
            case TrimFace::Rear:
                AddPatch(mesh, shape, trim.face == TrimFace::Front ? kFront : kRear,
                         {centre.x, -1.0f + up * centre.y}, {trim.half.x, up * trim.half.y}, lift,
                         trim.round, slant, trim.face == TrimFace::Rear);
                break;
            case TrimFace::Top:
                AddPatch(mesh, shape, kTop, centre, trim.half, lift, trim.round, slant, true);
                break;
            case TrimFace::Side:
                AddPatch(mesh, shape, side > 0 ? kLeft : kRight, {centre.x, 2.0f * centre.y - 1.0f},
                         {trim.half.x, 2.0f * trim.half.y}, lift, trim.round, slant, side < 0);
                break;
        }
    }
}

// The bright C that sweeps round behind the doors, from the roof's edge down to the sill: a
// flat band along the side, lifted off the paint, with walls down into the body on both edges.
void AddSideCurve(Mesh& mesh, const BodyShape& shape) {
    constexpr int kSegments = 40;
    constexpr float kHalfWidth = 0.045f, kLift = 0.01f;
    const float rear = SideQ(shape, DoorFront(shape.car()) - DoorLength(shape.car()));
    // Two triangles over a, b, c, d in turn, facing `outward`.
    const auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                          glm::vec3 outward) {
        const glm::vec3 n =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        if (glm::dot(n, outward) >= 0.0f) {
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {a, c, b, a, d, c});
        }
    };
    for (size_t faceIndex : {kLeft, kRight}) {
        const BoxFace& face = kFaces[faceIndex];
        const auto boxPoint = [&](int k) {
            const float angle = kPi * (static_cast<float>(k) / kSegments - 0.5f);
            return glm::vec3(face.normal.x, 2.0f * (0.42f + 0.3f * std::sin(angle)) - 1.0f,
                             rear - 0.02f - 0.22f * std::cos(angle));
        };
        // Per station: the band's two edges on top, then the same edges down in the body.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        std::vector<glm::vec3> normals, across;
        for (int k = 0; k <= kSegments; ++k) {
            const glm::vec3 q = boxPoint(k);
            const glm::vec3 along = shape.At(boxPoint(std::min(k + 1, kSegments))) -
                                    shape.At(boxPoint(std::max(k - 1, 0)));
            const glm::vec3 normal = shape.Normal(face, q);
            const glm::vec3 side = glm::normalize(glm::cross(along, normal)) * kHalfWidth;
            const glm::vec3 at = shape.At(q);
            for (float height : {kLift, -0.01f}) {
                mesh.vertices.push_back(at - side + normal * height);
                mesh.vertices.push_back(at + side + normal * height);
            }
            normals.push_back(normal);
            across.push_back(side);
        }
        for (int k = 0; k < kSegments; ++k) {
            const std::uint32_t a = base + 4 * k, b = a + 4;
            quad(a, a + 1, b + 1, b, normals[k]);
            quad(a, b, b + 2, a + 2, -across[k]);
            quad(a + 1, a + 3, b + 3, b + 1, across[k]);
        }
    }
}

// A wing on two stands over the boot lid.
void AddRearWing(Mesh& mesh, const BodyShape& shape) {
    const CarData& car = shape.car();
    const MeshRef box = Shapes::Box({1.0f, 1.0f, 1.0f});
    const float deckZ = -0.88f;
    const float deck = shape.Top(deckZ, 0.0f) * car.height;
    const float z = deckZ * 0.5f * car.length;
    Append(mesh, *box, {0.0f, deck + 0.16f, z}, {0.86f * car.width, 0.03f, 0.24f});
    for (float side : {-1.0f, 1.0f}) {
        Append(mesh, *box, {side * 0.34f * car.width, deck + 0.07f, z + 0.02f},
               {0.035f, 0.18f, 0.1f});
        Append(mesh, *box, {side * 0.43f * car.width, deck + 0.2f, z}, {0.012f, 0.12f, 0.28f});
    }
}

}  // namespace

MeshRef CarMeshBuilder::Body(const CarData& car) {
    const BodyShape shape(car);
    const Atlas atlas(car);
    const Grid grid = GridOf(car);

    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(car.name) + " Body";
    std::vector<std::vector<std::uint32_t>> parts(2);
    for (size_t f = 0; f < kFaces.size(); ++f) {
        const BoxFace& face = kFaces[f];
        const std::vector<float>& alongU = grid.Along(face.u);
        const std::vector<float>& alongV = grid.Along(face.v);
        const int nu = static_cast<int>(alongU.size()) - 1,
                  nv = static_cast<int>(alongV.size()) - 1;
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int i = 0; i <= nu; ++i) {
            for (int j = 0; j <= nv; ++j) {
                mesh->vertices.push_back(
                    shape.At(face.normal + face.u * alongU[i] + face.v * alongV[j]));
                mesh->uv.push_back(
                    atlas.At(f, 0.5f * (alongU[i] + 1.0f), 0.5f * (alongV[j] + 1.0f)));
            }
        }
        std::vector<bool> drawn(static_cast<size_t>(nu) * nv, false);
        if (f == kBottom) {
            AddFlatBlocks(*mesh, base, nu, nv, drawn, parts[kPaint]);
        }
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                if (drawn[static_cast<size_t>(i) * nv + j]) {
                    continue;
                }
                const glm::vec3 centre = face.normal +
                                         face.u * (0.5f * (alongU[i] + alongU[i + 1])) +
                                         face.v * (0.5f * (alongV[j] + alongV[j + 1]));
                const std::uint32_t a = base + i * (nv + 1) + j;
                const std::uint32_t b = a + nv + 1;
                auto& part = parts[IsGlass(shape, f, centre) ? kGlass : kPaint];
                part.insert(part.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        }
    }
    SetSubMeshes(*mesh, parts);
    DropUnusedVertices(*mesh);
    Finish(*mesh);
    WeldNormals(*mesh);
    return mesh;
}

MeshRef CarMeshBuilder::BodyHull(const CarData& car) {
    const CabinShape shape = ShapeOf(car.style);
    // Unit-box point to hull point: above the belt the hull narrows to the cabin, and its faces
    // are flat between the floor, the belt and the roof, so these corners span it exactly.
    const auto place = [&](glm::vec3 q) {
        const float up = (q.y + 1.0f) * 0.5f;
        const float cabin = std::clamp((up - shape.belt) / (1.0f - shape.belt), 0.0f, 1.0f);
        const float cabinZ = glm::mix(shape.cabinRear, shape.cabinFront, (q.z + 1.0f) * 0.5f);
        return glm::vec3(q.x * 0.5f * car.width * (1.0f - shape.taper * cabin), up * car.height,
                         glm::mix(q.z, cabinZ, cabin) * 0.5f * car.length);
    };
    const auto stops = [&](glm::vec3 axis) {
        return axis.y != 0.0f ? std::vector<float>{0.0f, shape.belt, 1.0f}
                              : std::vector<float>{0.0f, 1.0f};
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(car.name) + " Hull";
    for (const BoxFace& face : kFaces) {
        const std::vector<float> alongU = stops(face.u), alongV = stops(face.v);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (float s : alongU) {
            for (float t : alongV) {
                mesh->vertices.push_back(
                    place(face.normal + face.u * (2 * s - 1) + face.v * (2 * t - 1)));
            }
        }
        AddGrid(mesh->triangles, base, static_cast<int>(alongU.size()) - 1,
                static_cast<int>(alongV.size()) - 1);
    }
    Finish(*mesh);
    return mesh;
}

bool CarMeshBuilder::HasGullWingDoor(const CarData& car) {
    return CarLooks::Of(car).door == DoorKind::GullWing;
}

glm::vec3 CarMeshBuilder::DoorHinge(const CarData& car) {
    const BodyShape shape(car);
    const float front = SideQ(shape, DoorFront(car));
    if (!HasGullWingDoor(car)) {
        return {-0.5f * car.width - 0.01f, shape.At({-1.0f, 2.0f * kDoorSillV - 1.0f, front}).y,
                DoorFront(car)};
    }
    // The roof hinge runs level along the car through the door's top edge where it is highest,
    // so that no part of the door rises through the roof as it opens.
    const float rear = SideQ(shape, DoorFront(car) - DoorLength(car));
    glm::vec3 top(0.0f, -1.0f, 0.0f);
    for (int i = 0; i <= 40; ++i) {
        const float qz = glm::mix(rear, front, static_cast<float>(i) / 40);
        const glm::vec3 q(-1.0f, 2.0f * kGullWingTopV - 1.0f, qz);
        const glm::vec3 edge = shape.At(q) + shape.Normal(kFaces[kLeft], q) * kDoorLift;
        if (edge.y > top.y) {
            top = edge;
        }
    }
    return {top.x - 0.01f, top.y, DoorFront(car)};
}

glm::quat CarMeshBuilder::DoorHingeTurn(const CarData& car) {
    return HasGullWingDoor(car) ? glm::angleAxis(-0.5f * kPi, glm::vec3(1.0f, 0.0f, 0.0f))
                                : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

MeshRef CarMeshBuilder::Door(const CarData& car) {
    const BodyShape shape(car);
    const Atlas atlas(car);
    const bool gullWing = HasGullWingDoor(car);
    const glm::vec3 hinge = DoorHinge(car);
    const glm::mat3 toHinge = glm::mat3_cast(glm::inverse(DoorHingeTurn(car)));
    const float front = SideQ(shape, DoorFront(car));
    const float rear = SideQ(shape, DoorFront(car) - DoorLength(car));
    const int nu = EvenSteps(DoorLength(car), 0.05f);
    // Up the side to the belt; a gull-wing door goes on up the body's own rows to the roof's
    // edge, so that its window's edges lie on the body's.
    constexpr int kBeltRows = 10;
    std::vector<float> rows;
    for (int j = 0; j <= kBeltRows; ++j) {
        rows.push_back(glm::mix(kDoorSillV, kBeltV - 0.01f, static_cast<float>(j) / kBeltRows));
    }
    if (gullWing) {
        for (int j = kBeltStep + 1; j < kHeightSteps; ++j) {
            rows.push_back(static_cast<float>(j) / kHeightSteps);
        }
        rows.push_back(kGullWingTopV);
    }
    const BoxFace& face = kFaces[kLeft];

    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(car.name) + " Door";
    std::vector<std::vector<std::uint32_t>> parts(gullWing ? 3 : 2);
    for (float side : {1.0f, -1.0f}) {
        // The lining is the same panel a little further in, up to the belt: above it the
        // window is seen through.
        const int nv = side > 0 ? static_cast<int>(rows.size()) - 1 : kBeltRows;
        const float lift = side > 0 ? kDoorLift : kDoorLift - 0.03f;
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int i = 0; i <= nu; ++i) {
            const float qz = glm::mix(rear, front, static_cast<float>(i) / nu);
            for (int j = 0; j <= nv; ++j) {
                const glm::vec3 q(-1.0f, 2.0f * rows[j] - 1.0f, qz);
                mesh->vertices.push_back(toHinge *
                                         (shape.At(q) + shape.Normal(face, q) * lift - hinge));
                // The outside takes the texture of the body side it covers; the lining none.
                mesh->uv.push_back(side > 0 ? atlas.At(kLeft, 0.5f * (qz + 1.0f), rows[j])
                                            : glm::vec2(0.0f));
            }
        }
        for (int i = 0; i < nu; ++i) {
            for (int j = 0; j < nv; ++j) {
                const std::uint32_t a = base + i * (nv + 1) + j;
                const std::uint32_t b = a + nv + 1;
                const glm::vec3 centre(-1.0f, rows[j] + rows[j + 1] - 1.0f,
                                       glm::mix(rear, front, (i + 0.5f) / nu));
                auto& part = side < 0                                    ? parts[1]
                             : gullWing && IsGlass(shape, kLeft, centre) ? parts[2]
                                                                         : parts[0];
                if (side > 0) {
                    part.insert(part.end(), {a, b, b + 1, a, b + 1, a + 1});
                } else {
                    part.insert(part.end(), {a, b + 1, b, a, a + 1, b + 1});
                }
            }
        }
    }
    SetSubMeshes(*mesh, parts);
    Finish(*mesh);
    return mesh;
}

glm::vec3 CarMeshBuilder::HoodCameraPoint(const CarData& car) {
    const BodyShape shape(car);
    const float z = shape.look().screenBase + 0.12f;
    return {0.0f, shape.Top(z, 0.0f) * car.height + 0.12f, z * 0.5f * car.length};
}

CarBodyParts CarMeshBuilder::Parts(const CarData& car) {
    const BodyShape shape(car);
    const BodyLines& look = shape.look();
    const CarLook& carLook = CarLooks::Of(car);
    CarBodyParts parts;
    const auto fresh = [&](const char* what) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::string(car.name) + " " + what;
        return mesh;
    };
    parts.headLights = fresh("Head Lights");
    parts.tailLights = fresh("Tail Lights");
    parts.bumpers = fresh("Bumpers");
    parts.grille = fresh("Grille");
    parts.plates = fresh("Plates");

    // The lips round the bottom of the nose and the tail: bright bars on an old car.
    Mesh& lips = carLook.chromeBumpers ? *parts.grille : *parts.bumpers;
    AddPatch(lips, shape, kFront, {0.0f, -0.88f}, {0.9f, 0.1f}, 0.02f, 0.3f);
    AddPatch(lips, shape, kRear, {-0.88f, 0.0f}, {0.1f, 0.9f}, 0.02f, 0.3f);
    // Later trims lie on earlier ones: a grille's mesh inside its frame, a bar across the mesh.
    float lift = 0.006f;
    for (const Trim& trim : carLook.trims) {
        Mesh& into = trim.kind == TrimKind::HeadLamp   ? *parts.headLights
                     : trim.kind == TrimKind::TailLamp ? *parts.tailLights
                     : trim.kind == TrimKind::Chrome   ? *parts.grille
                                                       : *parts.bumpers;
        AddTrim(into, shape, trim, lift);
        lift += 0.0015f;
    }
    if (carLook.sideCurve) {
        AddSideCurve(*parts.grille, shape);
    }
    if (carLook.rearWing) {
        AddRearWing(*parts.bumpers, shape);
    }
    AddDoorGaps(*parts.bumpers, shape);
    AddPatch(*parts.plates, shape, kFront, {0.0f, -0.66f}, {0.2f, 0.08f}, 0.03f, 0.1f);
    AddPatch(*parts.plates, shape, kRear, {-0.5f, 0.0f}, {0.09f, 0.2f}, 0.03f, 0.1f);

    // Mirrors on the door's top corner, at the foot of the windscreen's pillar.
    parts.mirrors = fresh("Mirrors");
    std::vector<std::uint32_t> housings, arms;
    const MeshRef ball = Shapes::Sphere(1.0f, 12);
    const MeshRef arm = Shapes::Box({1.0f, 1.0f, 1.0f});
    const float mirrorZ = std::min(look.screenBase - 0.04f, SideQ(shape, DoorFront(car)));
    const float mirrorV = std::min(shape.Belt(mirrorZ), shape.Top(mirrorZ, 1.0f) - 0.04f);
    const float mirrorY = mirrorV * car.height;
    const float sideX = shape.HalfWidth(mirrorZ, mirrorV);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 centre(side * (sideX + 0.12f), mirrorY + 0.07f,
                               mirrorZ * 0.5f * car.length);
        size_t start = parts.mirrors->triangles.size();
        Append(*parts.mirrors, *ball, centre, {0.1f, 0.06f, 0.075f});
        housings.insert(housings.end(), parts.mirrors->triangles.begin() + start,
                        parts.mirrors->triangles.end());
        start = parts.mirrors->triangles.size();
        Append(*parts.mirrors, *arm, {side * (sideX + 0.03f), mirrorY + 0.04f, centre.z},
               {0.12f, 0.025f, 0.05f});
        arms.insert(arms.end(), parts.mirrors->triangles.begin() + start,
                    parts.mirrors->triangles.end());
    }
    SetSubMeshes(*parts.mirrors, {housings, arms});

    // Tail pipes under the rear bumper, poking out backwards: one in the middle, one each side,
    // or a pair each side.
    parts.exhaust = fresh("Exhaust");
    std::vector<std::uint32_t> pipes, mouths;
    const MeshRef pipe = Cylinder(1.0f, 1.0f);
    std::vector<float> across;
    switch (carLook.exhausts) {
        case 1:
            across = {0.0f};
            break;
        case 4:
            across = {-0.62f, -0.44f, 0.44f, 0.62f};
            break;
        default:
            across = {-0.55f, 0.55f};
            break;
    }
    const float pipeRadius = carLook.exhausts == 1 ? 0.06f : 0.042f;
    for (float a : across) {
        const float x = a * 0.5f * car.width;
        const float z = shape.At({a, -0.6f, -1.0f}).z;
        const float y = 0.12f * car.height;
        size_t start = parts.exhaust->triangles.size();
        Append(*parts.exhaust, *pipe, {x, y, z - 0.02f}, {pipeRadius, pipeRadius, 0.16f});
        pipes.insert(pipes.end(), parts.exhaust->triangles.begin() + start,
                     parts.exhaust->triangles.end());
        start = parts.exhaust->triangles.size();
        Append(*parts.exhaust, *pipe, {x, y, z - 0.1f},
               {0.76f * pipeRadius, 0.76f * pipeRadius, 0.005f});
        mouths.insert(mouths.end(), parts.exhaust->triangles.begin() + start,
                      parts.exhaust->triangles.end());
    }
    SetSubMeshes(*parts.exhaust, {pipes, mouths});

    for (const MeshRef& mesh : {parts.headLights, parts.tailLights, parts.bumpers, parts.grille,
                                parts.mirrors, parts.exhaust, parts.plates}) {
        Finish(*mesh);
    }
    return parts;
}

CarCabin CarMeshBuilder::Cabin(const CarData& car) {
    const BodyShape shape(car);
    const BodyLines& look = shape.look();
    // Between the wheel wells and inside the sides, below the lowest point of the glasshouse.
    const float wells = 0.5f * car.wheelBase - car.wheelRadius - 0.12f;
    CarCabin cabin;
    cabin.front = std::min(look.screenBase * 0.5f * car.length, wells);
    cabin.rear = std::max(std::max(look.rearBase, -0.9f) * 0.5f * car.length, -wells);
    const float frontZ = cabin.front / (0.5f * car.length);
    const float rearZ = cabin.rear / (0.5f * car.length);
    const float wall = std::min(
        {shape.Belt(frontZ), shape.Belt(rearZ), shape.Top(frontZ, 0.9f), shape.Top(rearZ, 0.9f)});
    cabin.floor = car.groundClearance + 0.06f;
    cabin.belt = car.groundClearance + (wall - 0.03f) * car.height;
    cabin.roof = car.groundClearance + car.height - 0.05f;
    const float well = 0.5f * car.track - 0.5f * car.wheelWidth - 0.05f;
    cabin.halfWidth = std::min(shape.HalfWidth(0.0f, 0.5f * look.belt) - 0.06f, well);
    return cabin;
}

MeshRef CarMeshBuilder::CabinLining(const CarData& car) {
    const CarCabin cabin = Cabin(car);
    const BodyLines& look = CarLooks::Of(car).lines;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(car.name) + " Cabin";
    // Counter-clockwise seen from inside the cabin.
    const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {a, b, c, d});
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float x = cabin.halfWidth, floor = cabin.floor - car.groundClearance;
    const float wall = cabin.belt - car.groundClearance, roof = cabin.roof - car.groundClearance;
    const float f = cabin.front, r = cabin.rear;
    // The floor, the sides, the bulkheads to the belt; a headliner under the roof's flat part.
    quad({-x, floor, r}, {-x, floor, f}, {x, floor, f}, {x, floor, r});
    quad({-x, floor, r}, {-x, wall, r}, {-x, wall, f}, {-x, floor, f});
    quad({x, floor, f}, {x, wall, f}, {x, wall, r}, {x, floor, r});
    quad({-x, floor, f}, {-x, wall, f}, {x, wall, f}, {x, floor, f});
    quad({x, floor, r}, {x, wall, r}, {-x, wall, r}, {-x, floor, r});
    const float roofFront = look.screenTop * 0.5f * car.length - 0.05f;
    const float roofRear = look.rearTop * 0.5f * car.length + 0.05f;
    if (roofFront > roofRear) {
        quad({-x, roof, roofRear}, {x, roof, roofRear}, {x, roof, roofFront},
             {-x, roof, roofFront});
    }
    mesh->uv.assign(mesh->vertices.size(), glm::vec2(0.0f));
    Finish(*mesh);
    return mesh;
}

MeshRef CarMeshBuilder::Tyre(float radius, float width) {
    constexpr int kSides = 40;
    const float inner = RimRadius(radius) * 1.02f;
    const float shoulder = 0.22f * width;
    // The cross-section from the inner bead round the tread to the outer bead and back along
    // the seat: (distance from the axle, position along it).
    std::vector<glm::vec2> section;
    const float h = 0.5f * width;
    section.emplace_back(inner, -0.9f * h);
    section.emplace_back(radius - shoulder, -h);
    for (int k = 1; k < 4; ++k) {
        const float angle = 0.5f * kPi * k / 4;
        section.emplace_back(radius - shoulder + shoulder * std::sin(angle),
                             -h + shoulder * (1.0f - std::cos(angle)));
    }
    section.emplace_back(radius, -h + shoulder);
    section.emplace_back(radius, h - shoulder);
    for (int k = 1; k < 4; ++k) {
        const float angle = 0.5f * kPi * k / 4;
        section.emplace_back(radius - shoulder * (1.0f - std::cos(angle)),
                             h - shoulder + shoulder * std::sin(angle));
    }
    section.emplace_back(radius - shoulder, h);
    section.emplace_back(inner, 0.9f * h);
    section.emplace_back(inner, -0.9f * h);
    // The tread is the one exact radius.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Tyre";
    const auto count = static_cast<int>(section.size());
    for (int k = 0; k <= kSides; ++k) {
        const float angle = 2.0f * kPi * k / kSides;
        for (int i = 0; i < count; ++i) {
            const glm::vec2 p = section[i];
            mesh->vertices.emplace_back(p.y, p.x * std::cos(angle), p.x * std::sin(angle));
            mesh->uv.emplace_back(static_cast<float>(k) / kSides,
                                  static_cast<float>(i) / (count - 1));
        }
    }
    for (int k = 0; k < kSides; ++k) {
        for (int i = 0; i + 1 < count; ++i) {
            const auto a = static_cast<std::uint32_t>(k * count + i);
            const auto b = static_cast<std::uint32_t>(a + count);
            mesh->triangles.insert(mesh->triangles.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    }
    Finish(*mesh);
    return mesh;
}

MeshRef CarMeshBuilder::Rim(float radius, float width, int spokes, RimStyle style) {
    constexpr int kSides = 40;
    const float rim = RimRadius(radius);
    const float face = 0.36f * width;
    // A deep dish sets the spokes far back behind a wide lip.
    const float dish = style == RimStyle::DeepDish ? 0.32f * width : 0.0f;
    const float lipInner = style == RimStyle::DeepDish ? 0.72f : 0.88f;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Rim";
    std::vector<std::uint32_t> metal, disc, calliper;
    const auto ring = [&](std::vector<std::uint32_t>& into, float x0, float r0, float x1,
                          float r1) {
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int k = 0; k <= kSides; ++k) {
            const float angle = 2.0f * kPi * k / kSides;
            const glm::vec2 c(std::cos(angle), std::sin(angle));
            mesh->vertices.emplace_back(x0, r0 * c.x, r0 * c.y);
            mesh->vertices.emplace_back(x1, r1 * c.x, r1 * c.y);
        }
        for (int k = 0; k < kSides; ++k) {
            const auto a = static_cast<std::uint32_t>(base + 2 * k);
            into.insert(into.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    };
    // The lip facing out, the dish's wall down to the spokes, the barrel seen through the
    // spokes, the hub.
    const float hubFace = face - dish;
    ring(metal, face, lipInner * rim, face, rim);
    if (dish > 0.0f) {
        ring(metal, hubFace, lipInner * rim, face, lipInner * rim);
    }
    ring(metal, -0.3f * width, 0.97f * rim, face, 0.97f * rim);
    ring(metal, hubFace + 0.03f, 0.0f, hubFace + 0.01f, 0.22f * rim);
    ring(metal, hubFace + 0.01f, 0.22f * rim, hubFace - 0.04f, 0.22f * rim);
    // The brake disc behind, facing out and in, so that nothing shows through the wheel.
    const float discX = -0.12f * width;
    ring(disc, discX, 0.25f * rim, discX, 0.9f * rim);
    ring(disc, discX - 0.01f, 0.9f * rim, discX - 0.01f, 0.25f * rim);
    ring(disc, discX - 0.04f, 0.0f, discX - 0.04f, 0.26f * rim);
    ring(disc, discX - 0.05f, 0.26f * rim, discX - 0.05f, 0.0f);

    const MeshRef box = Shapes::Box({1.0f, 1.0f, 1.0f});
    // The calliper gripping the disc's top edge, between the disc and the spokes.
    {
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const glm::vec3& v : box->vertices) {
            const float angle = v.z * 0.8f;
            const float r = (0.8f + 0.16f * v.y) * rim;
            mesh->vertices.emplace_back(discX + 0.035f + v.x * 0.05f, r * std::cos(angle),
                                        r * std::sin(angle));
        }
        for (std::uint32_t index : box->triangles) {
            calliper.push_back(base + index);
        }
    }

    // Spokes: bent boxes from the hub to the lip, their faces towards +x.
    const bool multi = style == RimStyle::MultiSpoke;
    const int count = multi ? 2 * spokes : spokes;
    const float length = lipInner * rim - 0.2f * rim;
    for (int s = 0; s < count; ++s) {
        // Multi-spokes stand in close pairs.
        const float pairShift = multi ? (s % 2 == 0 ? -0.11f : 0.11f) * kPi / spokes : 0.0f;
        const float angle = 2.0f * kPi * static_cast<float>(multi ? s / 2 : s) / spokes + pairShift;
        const float thick = multi ? std::min(0.06f * rim, 0.4f * rim * kPi / spokes)
                            : style == RimStyle::Turbine
                                ? std::min(0.1f * rim, 0.8f * rim * kPi / spokes)
                                : std::min(0.15f * rim, 0.9f * rim * kPi / spokes);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const glm::vec3& v : box->vertices) {
            const float t = v.y + 0.5f;  // 0 at the hub, 1 at the lip
            // Turbine blades sweep round as they run out; every spoke narrows outwards and
            // rises from the deep hub to the lip's face.
            const float sweep = style == RimStyle::Turbine ? 0.5f * t * t : 0.0f;
            const float a = angle + sweep;
            const glm::vec2 c(std::cos(a), std::sin(a));
            const float along = 0.2f * rim + t * length;
            const float across = v.z * thick * (1.0f - (multi ? 0.1f : 0.35f) * t);
            const float x = glm::mix(hubFace, face, t * t) - 0.02f + v.x * 0.05f - 0.02f * t;
            mesh->vertices.emplace_back(x, along * c.x - across * c.y, along * c.y + across * c.x);
        }
        for (std::uint32_t index : box->triangles) {
            metal.push_back(base + index);
        }
    }
    // Wheel nuts round the hub.
    for (int n = 0; n < 5; ++n) {
        const float angle = 2.0f * kPi * n / 5 + 0.3f;
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const glm::vec2 c(std::cos(angle), std::sin(angle));
        for (const glm::vec3& v : box->vertices) {
            const glm::vec3 p = v * glm::vec3(0.03f, 0.025f, 0.025f);
            mesh->vertices.emplace_back(hubFace + 0.005f + p.x, 0.14f * rim * c.x + p.y,
                                        0.14f * rim * c.y + p.z);
        }
        for (std::uint32_t index : box->triangles) {
            metal.push_back(base + index);
        }
    }
    SetSubMeshes(*mesh, {metal, disc, calliper});
    Finish(*mesh);
    return mesh;
}

}  // namespace lurno
