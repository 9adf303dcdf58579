// The engine pieces under the paint shop: the CPU sprite canvas, texture-coordinate queries on a
// mesh in the world, camera rays through pixels and per-renderer material copies.
#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCanvas.h"

namespace lurno {
namespace {

class PaintCanvasTest : public test::RenderTest {};

// Reads the texel under a texture coordinate as whole 0 to 255 channels, so that blended colours
// compare exactly. Adding 0.5 before the cut to integers rounds: 0.5 gives 127.5 + 0.5 = 128. On a
// 256 texel canvas a coordinate of 0.75 picks texel 192.
glm::ivec3 Rgb(const Texture2D& texture, glm::vec2 point) {
    const glm::vec4 c = texture.GetPixel(static_cast<int>(point.x * texture.width()),
                                         static_cast<int>(point.y * texture.height()));
    return glm::ivec3(glm::vec3(c) * 255.0f + 0.5f);
}

// A sprite whose left half is red and right half blue, opaque, over a transparent border.
std::shared_ptr<Texture2D> HalfAndHalf() {
    auto sprite = std::make_shared<Texture2D>(16, 16, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            sprite->SetPixel(x, y, x < 8 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1));
        }
    }
    return sprite;
}

TEST_F(PaintCanvasTest, SpritesLandAtTheirTextureCoordinatesTurnedFlippedAndInOrder) {
    Texture2D canvas(256, 256, false);
    const auto sprite = HalfAndHalf();
    CanvasSprite placed;
    // The placement holds a plain pointer and owns nothing, so the sprite has to outlive the draws
    // below.
    placed.sprite = sprite.get();
    placed.centre = {0.25f, 0.75f};
    // Centre and size are both texture coordinates: the sprite spans x from 0.15 to 0.35, so the
    // probe at 0.2 falls in its red half and the one at 0.3 in its blue half.
    placed.size = {0.2f, 0.2f};
    SpriteCanvas::Draw(canvas, {0, 1, 0, 1}, std::span<const CanvasSprite>(&placed, 1));
    EXPECT_EQ(Rgb(canvas, {0.2f, 0.75f}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Rgb(canvas, {0.3f, 0.75f}), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Rgb(canvas, {0.75f, 0.25f}), glm::ivec3(0, 255, 0)) << "the background elsewhere";
    EXPECT_EQ(canvas.GetPixel(10, 10).a, 1.0f);

    // Flipped, or turned half round, the halves swap; a quarter turn puts red below.
    struct Case {
        bool flipX;
        float rotation;
        glm::vec2 probe;
        glm::ivec3 expected;
    };
    // A positive rotation turns counter-clockwise with y upward: a quarter turn carries the red
    // half from the left to below the centre, so the probe 0.05 under the centre reads red.
    const Case cases[] = {{true, 0.0f, {0.2f, 0.75f}, {0, 0, 255}},
                          {false, 180.0f, {0.2f, 0.75f}, {0, 0, 255}},
                          {false, 90.0f, {0.25f, 0.7f}, {255, 0, 0}}};
    for (const Case& c : cases) {
        CanvasSprite turned = placed;
        turned.flipX = c.flipX;
        turned.rotation = c.rotation;
        SpriteCanvas::Draw(canvas, {0, 1, 0, 1}, std::span<const CanvasSprite>(&turned, 1));
        EXPECT_EQ(Rgb(canvas, c.probe), c.expected) << c.rotation << " " << c.flipX;
    }

    // The later sprite covers the earlier; a tint multiplies; half alpha blends.
    CanvasSprite under = placed, over = placed;
    // Without a sprite the placement is a plain rectangle of its colour. White at half alpha over
    // red keeps red at 1 and lifts green and blue to 0 x 0.5 + 1 x 0.5 = 0.5, read back as 128.
    over.sprite = nullptr;
    over.color = {1, 1, 1, 0.5f};
    const CanvasSprite both[] = {under, over};
    SpriteCanvas::Draw(canvas, {0, 1, 0, 1}, both);
    EXPECT_EQ(Rgb(canvas, {0.2f, 0.75f}), glm::ivec3(255, 128, 128));
    EXPECT_NEAR(SpriteCanvas::AlphaAt(over, {0.25f, 0.75f}), 0.5f, 1e-6f);
    // The placement ends at x = 0.35 and y = 0.65, so this point lies outside it and has no alpha.
    EXPECT_EQ(SpriteCanvas::AlphaAt(over, {0.5f, 0.5f}), 0.0f);
}

TEST_F(PaintCanvasTest, ARayFindsTheTextureCoordinateAndTheCoordinateFindsThePoint) {
    GameObject* quad = nullptr;
    Camera* camera = nullptr;
    Load([&](Scene& scene) {
        camera = &AddCamera(scene, "Camera", {0, 0, -10});
        quad = &scene.CreateObject("Quad");
        auto mesh = std::make_shared<Mesh>();
        // A 2 x 2 metre square facing the camera, uv across it, scaled and moved in the world.
        mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The corner order gives both triangles a cross product along minus z, toward the camera.
        mesh->triangles = {0, 2, 1, 0, 3, 2};
        quad->AddComponent<MeshFilter>().SetSharedMesh(mesh);
        quad->transform().SetPosition({1, 0, 0});
        // Scale and position together put the square at x from -1 to 3 and y from -2 to 2 in the
        // world.
        quad->transform().SetLocalScale({2, 2, 2});
    });
    const MeshFilter& filter = *quad->GetComponent<MeshFilter>();
    MeshSurfaceHit hit;
    // World x = 2 is (2 - 1) / 2 = 0.5 in the mesh, which is (0.5 + 1) / 2 = 0.75 of the way
    // across the uv; y = 1 also gives 0.75. The distance is in world units, from z = -5 to 0, and
    // is not divided by the scale.
    ASSERT_TRUE(MeshSurface::Raycast(filter, {2, 1, -5}, {0, 0, 1}, 100.0f, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_FALSE(MeshSurface::Raycast(filter, {2, 1, -5}, {0, 0, 1}, 4.0f, hit)) << "too short";
    EXPECT_FALSE(MeshSurface::Raycast(filter, {9, 1, -5}, {0, 0, 1}, 100.0f, hit)) << "beside it";

    ASSERT_TRUE(MeshSurface::PointAtTextureCoord(filter, {0.75f, 0.75f}, {0, 0, -10}, hit));
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    // The uv of the square ends at 1, so no triangle holds a coordinate of 1.5 and the search
    // reports a miss.
    EXPECT_FALSE(MeshSurface::PointAtTextureCoord(filter, {1.5f, 0.5f}, {0, 0, -10}, hit));

    // Through the pixel that shows that point, the camera's ray meets it again.
    const glm::vec3 screen = camera->WorldToScreenPoint({2, 1, 0}, 1280, 720);
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(glm::vec2(screen), 1280, 720, origin, direction);
    // The tolerance is wider than above because the point has gone through the projection to a
    // pixel and back.
    ASSERT_TRUE(MeshSurface::Raycast(filter, origin, direction, 100.0f, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-3f);
}

TEST_F(PaintCanvasTest, AnInstancedMaterialIsTheRenderersOwnAndAClonesUntilItAsks) {
    GameObject* car = nullptr;
    Load([&](Scene& scene) {
        car = &scene.CreateObject("Car");
        car->AddComponent<MeshRenderer>().materials = {MakeMaterial({1, 0, 0, 1})};
    });
    MeshRenderer& renderer = *car->GetComponent<MeshRenderer>();
    // Taken before the first InstanceMaterial call, which replaces the renderer's slot, so that
    // the original can still be compared afterwards.
    const MaterialRef shared = renderer.materials[0];
    // Cloned before the renderer asks for its own material, so this one must keep the original,
    // while the clone made further down starts with the instanced one.
    GameObject& other = GameObject::Instantiate(*car);
    Material* own = renderer.InstanceMaterial(0);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(renderer.InstanceMaterial(0), own) << "made once";
    own->color = {0, 1, 0, 1};
    EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(other.GetComponent<MeshRenderer>()->material(), shared.get());

    GameObject& copy = GameObject::Instantiate(*car);
    MeshRenderer& copied = *copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(copied.material(), own) << "a clone shares until it asks";
    // The clone gets a new material although the one it holds is already an instance: ownership
    // belongs to the renderer that asked, and the source keeps its own.
    EXPECT_NE(copied.InstanceMaterial(0), own);
    EXPECT_EQ(renderer.material(), own);
    // The renderer has one material, so slot 3 does not exist and gives null.
    EXPECT_EQ(renderer.InstanceMaterial(3), nullptr);
}

}  // namespace
}  // namespace lurno
