/*
 * Lays a grid of shared vertices, joins them into two triangles per tile, and hands the finished
 * mesh to a collider on a new active object.
 */
#include "content/cars/TestGround.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/physics/MeshCollider.h"

namespace lurno {

GameObject& TestGround::Build(float width, float length, const PhysicMaterialRef& material) {
    // The floor of one tile covers zero or negative sizes and keeps the uv divisions below valid;
    // a width of 250 gives 3 tiles, 300 m.
    const int across = std::max(1, static_cast<int>(std::ceil(width / kTile)));
    const int along = std::max(1, static_cast<int>(std::ceil(length / kTile)));
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Test Ground";
    for (int i = 0; i <= across; ++i) {
        for (int j = 0; j <= along; ++j) {
            // Three tiles across put x at -150, -50, 50 and 150.
            mesh->vertices.emplace_back((i - 0.5f * across) * kTile, 0.0f,
                                        (j - 0.5f * along) * kTile);
            mesh->uv.emplace_back(static_cast<float>(i) / across, static_cast<float>(j) / along);
        }
    }
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < along; ++j) {
            // Indices rely on the vertex loop's order, j fastest: with along = 2, tile (1, 0) has
            // a = 3 and b = 6.
            const auto a = static_cast<std::uint32_t>(i * (along + 1) + j);
            const auto b = static_cast<std::uint32_t>(a + along + 1);
            // Counter-clockwise seen from above.
            mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    // Shaped while inactive: a collider joins the world with the fields it has when enabled.
    GameObject& ground = GameObject::Create("Test Ground");
    ground.SetActive(false);
    auto& collider = ground.AddComponent<MeshCollider>();
    collider.sharedMesh = std::move(mesh);
    collider.sharedMaterial = material;
    ground.SetActive(true);
    return ground;
}

}  // namespace lurno
