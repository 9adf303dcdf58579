#include "content/cars/CarMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace lurno {

namespace {

// Where the cabin stands on the body: from `belt` (a fraction of the body height) up, the
// body's length narrows to the cabin span (fractions of the half length, rear to front) and
// its width by `taper`.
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

int Segments(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / CarMeshBuilder::kMaxVertexSpacing)));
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

// The longest path, over the shaped body, of a line across a box face along `along`.
template <typename Place>
float ShapedLength(const Place& place, glm::vec3 normal, glm::vec3 along, glm::vec3 across) {
    constexpr int kSamples = 32;
    float longest = 0;
    for (int a = 0; a <= kSamples; ++a) {
        const glm::vec3 start = normal + across * (2.0f * a / kSamples - 1.0f);
        float length = 0;
        for (int i = 0; i < kSamples; ++i) {
            length += glm::distance(place(start + along * (2.0f * i / kSamples - 1.0f)),
                                    place(start + along * (2.0f * (i + 1) / kSamples - 1.0f)));
        }
        longest = std::max(longest, length);
    }
    return longest;
}

void AddGrid(Mesh& mesh, int nu, int nv) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size() - (nu + 1) * (nv + 1));
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            const std::uint32_t a = base + i * (nv + 1) + j;
            const std::uint32_t b = a + nv + 1;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

void Finish(Mesh& mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// Unit-box point to body point: above the belt the body narrows to the cabin. Every face of a
// body mesh goes through this map, so faces built on vertices of their own meet at the edges.
glm::vec3 Place(const CarData& car, const CabinShape& shape, glm::vec3 q) {
    const float up = (q.y + 1.0f) * 0.5f;
    const float cabin = std::clamp((up - shape.belt) / (1.0f - shape.belt), 0.0f, 1.0f);
    const float cabinZ = glm::mix(shape.cabinRear, shape.cabinFront, (q.z + 1.0f) * 0.5f);
    return glm::vec3(q.x * 0.5f * car.width * (1.0f - shape.taper * cabin), up * car.height,
                     glm::mix(q.z, cabinZ, cabin) * 0.5f * car.length);
}

}  // namespace

MeshRef CarMeshBuilder::Body(const CarData& car) {
    const CabinShape shape = ShapeOf(car.style);
    const glm::vec3 size(car.width, car.height, car.length);
    const auto place = [&](glm::vec3 q) { return Place(car, shape, q); };

    std::array<Island, 6> islands;
    std::array<glm::ivec2, 6> segments;
    for (size_t f = 0; f < kFaces.size(); ++f) {
        const float lengthU = glm::dot(glm::abs(kFaces[f].u), size);
        const float lengthV = glm::dot(glm::abs(kFaces[f].v), size);
        // The cabin slopes stretch some faces (the front one becomes bonnet and windscreen):
        // divide each by its longest run across the shaped body, not by the box's edge.
        segments[f] = {Segments(ShapedLength(place, kFaces[f].normal, kFaces[f].u, kFaces[f].v)),
                       Segments(ShapedLength(place, kFaces[f].normal, kFaces[f].v, kFaces[f].u))};
        islands[f].turned = lengthU < lengthV;
        islands[f].width = std::max(lengthU, lengthV);
        islands[f].height = std::min(lengthU, lengthV);
    }
    const float pad = 0.05f;
    const float scale = 1.0f / (PackIslands(islands, pad) + pad);

    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(car.name) + " Body";
    for (size_t f = 0; f < kFaces.size(); ++f) {
        const BoxFace& face = kFaces[f];
        const Island& island = islands[f];
        const int nu = segments[f].x, nv = segments[f].y;
        for (int i = 0; i <= nu; ++i) {
            for (int j = 0; j <= nv; ++j) {
                const float s = static_cast<float>(i) / nu, t = static_cast<float>(j) / nv;
                mesh->vertices.push_back(
                    place(face.normal + face.u * (2 * s - 1) + face.v * (2 * t - 1)));
                const glm::vec2 local = island.turned ? glm::vec2(t, s) : glm::vec2(s, t);
                mesh->uv.push_back((glm::vec2(island.x + pad, island.y + pad) +
                                    local * glm::vec2(island.width, island.height)) *
                                   scale);
            }
        }
        AddGrid(*mesh, nu, nv);
    }
    Finish(*mesh);
    return mesh;
}

MeshRef CarMeshBuilder::BodyHull(const CarData& car) {
    const CabinShape shape = ShapeOf(car.style);
    // The body's faces are flat between the floor, the belt and the roof, so these corners
    // span exactly the body.
    const auto stops = [&](glm::vec3 axis) {
        return axis.y != 0.0f ? std::vector<float>{0.0f, shape.belt, 1.0f}
                              : std::vector<float>{0.0f, 1.0f};
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(car.name) + " Hull";
    for (const BoxFace& face : kFaces) {
        const std::vector<float> alongU = stops(face.u), alongV = stops(face.v);
        for (float s : alongU) {
            for (float t : alongV) {
                mesh->vertices.push_back(
                    Place(car, shape, face.normal + face.u * (2 * s - 1) + face.v * (2 * t - 1)));
            }
        }
        AddGrid(*mesh, static_cast<int>(alongU.size()) - 1, static_cast<int>(alongV.size()) - 1);
    }
    Finish(*mesh);
    return mesh;
}

MeshRef CarMeshBuilder::Door(float length, float height) {
    const int nu = Segments(length), nv = Segments(height);
    const float scale = 1.0f / std::max(length, height);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Door";
    for (int i = 0; i <= nu; ++i) {
        for (int j = 0; j <= nv; ++j) {
            const float s = static_cast<float>(i) / nu, t = static_cast<float>(j) / nv;
            mesh->vertices.emplace_back(0.0f, t * height, (s - 1.0f) * length);
            mesh->uv.emplace_back(s * length * scale, t * height * scale);
        }
    }
    AddGrid(*mesh, nu, nv);
    Finish(*mesh);
    return mesh;
}

MeshRef CarMeshBuilder::Wheel(float radius, float width) {
    constexpr int kSides = 20;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Wheel";
    const auto rim = [&](int k) {
        const float angle = 2.0f * std::numbers::pi_v<float> * k / kSides;
        return glm::vec2(std::cos(angle), std::sin(angle));
    };
    // Tread: the lower half of texture space, unrolled.
    for (int k = 0; k <= kSides; ++k) {
        const glm::vec2 c = rim(k);
        for (float side : {-0.5f, 0.5f}) {
            mesh->vertices.emplace_back(side * width, c.x * radius, c.y * radius);
            mesh->uv.emplace_back(static_cast<float>(k) / kSides, (side + 0.5f) * 0.48f);
        }
    }
    for (int k = 0; k < kSides; ++k) {
        const auto a = static_cast<std::uint32_t>(2 * k);
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    // Caps: two discs side by side in the upper half.
    for (float side : {-0.5f, 0.5f}) {
        const auto centre = static_cast<std::uint32_t>(mesh->vertices.size());
        const glm::vec2 uvCentre(side < 0 ? 0.25f : 0.75f, 0.75f);
        mesh->vertices.emplace_back(side * width, 0.0f, 0.0f);
        mesh->uv.push_back(uvCentre);
        for (int k = 0; k < kSides; ++k) {
            const glm::vec2 c = rim(k);
            mesh->vertices.emplace_back(side * width, c.x * radius, c.y * radius);
            mesh->uv.push_back(uvCentre + c * 0.24f);
        }
        for (int k = 0; k < kSides; ++k) {
            const std::uint32_t a = centre + 1 + k, b = centre + 1 + (k + 1) % kSides;
            // The outer face of each cap looks away from the wheel's middle.
            if (side > 0) {
                mesh->triangles.insert(mesh->triangles.end(), {centre, a, b});
            } else {
                mesh->triangles.insert(mesh->triangles.end(), {centre, b, a});
            }
        }
    }
    Finish(*mesh);
    return mesh;
}

}  // namespace lurno
