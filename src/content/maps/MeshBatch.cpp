/*
 * Collects simple shapes into one mesh per square chunk of ground, then turns each filled chunk
 * into a scene object. The shape methods break their input into corner points, append them with
 * Vertex and join them with Triangle, which settles the winding. ChunkAt picks the mesh from a
 * point's x and z and makes it on first use. Emit and EmitColliders read the gathered meshes
 * without clearing them, so one batch can be emitted more than once. Add the geometry first: the
 * bounds are worked out while emitting.
 */
#include "content/maps/MeshBatch.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace lurno {

namespace {

// At 90 degrees (0, 0, 1) becomes (1, 0, 0); y passes through unchanged.
glm::vec3 Yawed(glm::vec3 v, float yawDegrees) {
    const float a = glm::radians(yawDegrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Turning about +y the way a transform's yaw does: +z towards +x.
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

Mesh& MeshBatch::ChunkAt(glm::vec3 point) {
    // Floor, not a plain cast: with 400 m chunks x = -10 gives -1 and x = 10 gives 0. A cast would
    // round both to 0 and make the chunks round the origin twice as wide.
    const std::pair<int, int> key{static_cast<int>(std::floor(point.x / chunkSize_)),
                                  static_cast<int>(std::floor(point.z / chunkSize_))};
    // Indexing the map adds an empty entry for a new key, which the next lines fill.
    MeshRef& mesh = chunks_[key];
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
    }
    return *mesh;
}

// The four arrays run in parallel, so they must grow together: the returned index stands for one
// entry in each.
uint32_t MeshBatch::Vertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec4 color,
                           glm::vec2 uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    mesh.uv.push_back(uv);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void MeshBatch::Triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 normal) {
    // The cross product shows which way the order a, b, c faces. For (0,0,0), (1,0,0), (0,0,1) it
    // points down, so with an upward normal b and c change places. The three vertices must already
    // be in the mesh.
    const glm::vec3 face =
        glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    if (glm::dot(face, normal) < 0.0f) {
        std::swap(b, c);
    }
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

void MeshBatch::Quad(const glm::vec3 (&corners)[4], glm::vec3 normal, glm::vec4 color,
                     const glm::vec2 (&uvs)[4]) {
    // The middle of the diagonal from corner 0 to corner 2 picks the chunk, and both triangles
    // share that diagonal. Box comes through here face by face, so a box on a chunk border can
    // have its faces in different chunks.
    Mesh& mesh = ChunkAt((corners[0] + corners[2]) * 0.5f);
    uint32_t v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Vertex(mesh, corners[i], normal, color, uvs[i]);
    }
    Triangle(mesh, v[0], v[1], v[2], normal);
    Triangle(mesh, v[0], v[2], v[3], normal);
}

void MeshBatch::Quad(const glm::vec3 (&corners)[4], glm::vec3 normal, glm::vec4 color) {
    Quad(corners, normal, color, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

void MeshBatch::Box(glm::vec3 base, glm::vec3 size, float yawDegrees, glm::vec4 color,
                    glm::vec2 uvMetres) {
    // In corner(), x and z run from -1 to 1 across the half size, but y runs from 0 to 1 over the
    // full height, because `base` lies at the bottom.
    const glm::vec3 h = size * 0.5f;
    auto corner = [&](float x, float y, float z) {
        return base + Yawed({x * h.x, y * size.y, z * h.z}, yawDegrees);
    };
    // Each side: its outward direction in the box's frame, its two bottom corners left to
    // right seen from outside, and its width.
    struct Side {
        glm::vec3 out;
        glm::vec2 a, b;
        float width;
    };
    const Side sides[4] = {{{0, 0, -1}, {-1, -1}, {1, -1}, size.x},
                           {{1, 0, 0}, {1, -1}, {1, 1}, size.z},
                           {{0, 0, 1}, {1, 1}, {-1, 1}, size.x},
                           {{-1, 0, 0}, {-1, 1}, {-1, -1}, size.z}};
    // Texture repeats up the side, used as the second uv coordinate. A side 12 m wide with
    // uvMetres.x = 3 gets w = 4, so its first coordinate runs from 0 to 4.
    const float u = size.y / uvMetres.y;
    for (const Side& side : sides) {
        const float w = side.width / uvMetres.x;
        Quad({corner(side.a.x, 0, side.a.y), corner(side.b.x, 0, side.b.y),
              corner(side.b.x, 1, side.b.y), corner(side.a.x, 1, side.a.y)},
             Yawed(side.out, yawDegrees), color, {{0, 0}, {w, 0}, {w, u}, {0, u}});
    }
    const float tx = size.x / uvMetres.x;
    const float tz = size.z / uvMetres.x;
    // The upward normal needs no turning, since a yaw about y leaves it as it is.
    Quad({corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1)}, {0, 1, 0}, color,
         {{0, 0}, {0, tz}, {tx, tz}, {tx, 0}});
}

void MeshBatch::Prism(glm::vec3 base, float radius, float height, int sides, glm::vec4 color) {
    // Equal radii make the cone's slope 0, so the side normals lie level. The cap then adds rim
    // vertices of its own, because those of the sides carry sideways normals.
    Cone(base, radius, height, sides, color, radius);
    Mesh& mesh = ChunkAt(base);
    const glm::vec3 up{0, 1, 0};
    const uint32_t centre = Vertex(mesh, base + up * height, up, color, {0.5f, 0.5f});
    uint32_t first = 0, previous = 0;
    // One step more than there are sides: the last step takes the first rim vertex again and
    // closes the fan. Six sides give six rim vertices and six triangles.
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i % sides) / sides;
        const glm::vec3 p = base + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius);
        const uint32_t v = i == sides ? first : Vertex(mesh, p, up, color, {0.5f, 0.5f});
        if (i == 0) {
            first = v;
        } else {
            Triangle(mesh, centre, previous, v, up);
        }
        previous = v;
    }
}

void MeshBatch::Cone(glm::vec3 base, float radius, float height, int sides, glm::vec4 color,
                     float topRadius) {
    Mesh& mesh = ChunkAt(base);
    // How far the normals lean upwards: radius 2 narrowing to 0 over height 4 gives 0.5 up for
    // each 1 outwards. `height` must not be 0.
    const float slope = (radius - topRadius) / height;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * i / sides;
        const float a1 = 2.0f * std::numbers::pi_v<float> * (i + 1) / sides;
        const float am = 0.5f * (a0 + a1);
        const glm::vec3 normal = glm::normalize(glm::vec3(std::sin(am), slope, std::cos(am)));
        const glm::vec3 d0{std::sin(a0), 0, std::cos(a0)};
        const glm::vec3 d1{std::sin(a1), 0, std::cos(a1)};
        const glm::vec3 top = base + glm::vec3(0, height, 0);
        const uint32_t b0 = Vertex(mesh, base + d0 * radius, normal, color, {0, 0});
        const uint32_t b1 = Vertex(mesh, base + d1 * radius, normal, color, {1, 0});
        // With a pointed top, t0 and t1 would fall on the same spot and the second triangle would
        // have no area, so one triangle is enough.
        if (topRadius <= 0.0f) {
            const uint32_t t = Vertex(mesh, top, normal, color, {0.5f, 1});
            Triangle(mesh, b0, b1, t, normal);
        } else {
            const uint32_t t0 = Vertex(mesh, top + d0 * topRadius, normal, color, {0, 1});
            const uint32_t t1 = Vertex(mesh, top + d1 * topRadius, normal, color, {1, 1});
            Triangle(mesh, b0, b1, t1, normal);
            Triangle(mesh, b0, t1, t0, normal);
        }
    }
}

void MeshBatch::Rock(glm::vec3 centre, glm::vec3 radii, float yawDegrees, glm::vec4 color,
                     uint32_t seed) {
    // The same seed gives the same rock, as long as the number and order of the draws below stay
    // the same.
    std::mt19937 random(seed);
    UniformFloat lump(0.75f, 1.15f);
    constexpr int kRings = 4;
    constexpr int kSegments = 7;
    // Points on a sphere, ring by ring from the top; the poles are shared by their ring.
    glm::vec3 points[kRings + 1][kSegments];
    for (int r = 0; r <= kRings; ++r) {
        const float polar = std::numbers::pi_v<float> * r / kRings;
        const float pole = r == 0 || r == kRings ? 1.0f : lump(random);
        for (int s = 0; s < kSegments; ++s) {
            // Half a segment of twist per ring sets the corners of each ring between those of its
            // neighbours.
            const float a = 2.0f * std::numbers::pi_v<float> * (s + 0.5f * r) / kSegments;
            const float k = r == 0 || r == kRings ? pole : lump(random);
            glm::vec3 p{std::sin(polar) * std::sin(a), std::cos(polar),
                        std::sin(polar) * std::cos(a)};
            // Rocks sit flat: the lower half is pressed towards the ground.
            if (p.y < 0.0f) {
                // With radii.y = 2 the top pole lies 2 above the centre and the bottom pole 0.8
                // below it.
                p.y *= 0.4f;
            }
            points[r][s] = centre + Yawed(p * radii * k, yawDegrees);
        }
    }
    Mesh& mesh = ChunkAt(centre);
    auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        // Beside a pole, where a ring's points meet, one triangle of each pair has next to no
        // area. Dropping it avoids dividing by a length near zero.
        if (length < 1e-6f) {
            return;
        }
        normal /= length;
        if (glm::dot(normal, (a + b + c) / 3.0f - centre) < 0.0f) {
            normal = -normal;
        }
        // A touch of shading by facing: the tops of rocks catch the sky.
        const glm::vec4 shade = color * (0.85f + 0.15f * normal.y);
        // Each face gets three vertices of its own, so its normal and shade do not blend into the
        // next face.
        Triangle(mesh, Vertex(mesh, a, normal, shade, {0, 0}),
                 Vertex(mesh, b, normal, shade, {1, 0}), Vertex(mesh, c, normal, shade, {0, 1}),
                 normal);
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int n = (s + 1) % kSegments;
            face(points[r][s], points[r][n], points[r + 1][s]);
            face(points[r][n], points[r + 1][n], points[r + 1][s]);
        }
    }
}

void MeshBatch::Emit(GameObject& parent, const std::string& name, const MaterialRef& material,
                     bool castShadows, const PhysicMaterialRef* collider) const {
    int index = 0;
    for (const auto& [key, mesh] : chunks_) {
        // ChunkAt makes a mesh before anything is in it, so a rock whose faces were all dropped
        // can leave an empty one. Skipped chunks use up no number.
        if (mesh->triangles.empty()) {
            continue;
        }
        mesh->name = name;
        mesh->RecalculateBounds();
        GameObject& object = parent.CreateChild(name + " " + std::to_string(index++));
        // Shaped while inactive: a collider joins the world with the fields it has when enabled.
        object.SetActive(false);
        object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.materials = {material};
        renderer.castShadows = castShadows;
        renderer.cullDistance = cullDistance_;
        if (collider != nullptr) {
            MeshCollider& shape = object.AddComponent<MeshCollider>();
            shape.sharedMesh = mesh;
            shape.sharedMaterial = *collider;
        }
        object.SetActive(true);
    }
}

void MeshBatch::EmitColliders(GameObject& parent, const std::string& name,
                              const PhysicMaterialRef& material) const {
    int index = 0;
    for (const auto& [key, mesh] : chunks_) {
        if (mesh->triangles.empty()) {
            continue;
        }
        // Worked out here as well, since Emit need not have run on this batch.
        mesh->RecalculateBounds();
        GameObject& object = parent.CreateChild(name + " " + std::to_string(index++));
        object.SetActive(false);
        MeshCollider& shape = object.AddComponent<MeshCollider>();
        shape.sharedMesh = mesh;
        shape.sharedMaterial = material;
        object.SetActive(true);
    }
}

}  // namespace lurno
