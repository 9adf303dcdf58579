/*
 * Checks the camera's arithmetic from world points to pixels, its viewport rectangles and the
 * choice of the main camera. The cameras live in a small loaded scene, but nothing is drawn: the
 * tests change a camera and ask it again with an explicit target size. Screen points have y up,
 * and z is the distance in front of the camera.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace lurno {
namespace {

class CameraTest : public test::RenderTest {};

TEST_F(CameraTest, ProjectsTheWorldTheWayThePlayerSeesIt) {
    Camera* camera = nullptr;
    Load([&](Scene& scene) { camera = &AddCamera(scene, "Camera", {0, 0, -10}); });
    // The camera looks straight at the origin from 10 metres, so the point lands at half of 1280
    // and half of 720 with a z of 10.
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0}, 1280, 720);
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // +x is to the right of the picture, +y above, and behind the camera is negative z.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}, 1280, 720).x, 640.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}, 1280, 720).y, 360.0f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}, 1280, 720).z, 0.0f);
    // Turned right by 90 degrees it faces +x.
    camera->transform().SetEulerAngles({0, 90, 0});
    camera->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(camera->WorldToScreenPoint({5, 0, 0}, 1280, 720).x, 640.0f, 0.01f);
}

TEST_F(CameraTest, ViewportsAndOrthographicSizes) {
    Camera* camera = nullptr;
    Load([&](Scene& scene) { camera = &AddCamera(scene, "Camera", {0, 0, -10}); });
    // Half of 1280 gives x and width 640, and half of 720 gives height 360.
    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(camera->PixelRect(1280, 720), glm::ivec4(640, 0, 640, 360));
    camera->rect = {0.9f, 0.9f, 0.5f, 0.5f};  // clamped to the target
    // The rectangle would reach 0.9 + 0.5 = 1.4 of the target, so only the last tenth is left: 100
    // of 1000 pixels.
    EXPECT_EQ(camera->PixelRect(1000, 1000), glm::ivec4(900, 900, 100, 100));
    camera->rect = {0, 0, 1, 1};
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    // Half the height is 5 metres at any distance.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 0}, 1280, 720).y, 720.0f, 0.01f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 40}, 1280, 720).y, 720.0f, 0.01f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOne) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    Load([&](Scene& scene) {
        first = &AddCamera(scene, "First", {0, 0, 0});
        // Tagged is made second, so it cannot win by being created first. Once disabled it no
        // longer counts, and the untagged camera takes over.
        tagged = &AddCamera(scene, "Tagged", {0, 0, 0});
        tagged->gameObject().SetTag("MainCamera");
    });
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace lurno
