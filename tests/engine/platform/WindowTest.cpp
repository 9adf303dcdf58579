/*
 * Draws small scenes with the real GL renderer and judges the pixels that come out. A test
 * describes its scene in a builder passed to Load(), or loads the showcase, steps it with
 * Frames(), and then looks either at a camera's own target through Read() or at the whole window
 * through CaptureFrame() and Mean(). Builders hand cameras and meshes back through raw pointers to
 * objects the scene owns, which are good only while that scene is loaded. Colours are mostly pure
 * and thresholds loose, so the checks do not hang on exact shading.
 */
#include <gtest/gtest.h>

#include <set>

#include "WindowFixture.h"
#include "content/Showcase.h"
#include "engine/core/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lurno {
namespace {

class WindowRenderTest : public test::WindowTest {
protected:
    // A camera drawing into a `size` x `size` target over a solid background.
    Camera& TargetCamera(Scene& scene, int size, glm::vec4 background) {
        GameObject& object = scene.CreateObject("TargetCamera");
        object.transform().SetPosition({0, 0, -5});
        Camera& camera = object.AddComponent<Camera>();
        camera.clearFlags = Camera::ClearFlags::SolidColor;
        camera.backgroundColor = background;
        camera.targetTexture = std::make_shared<RenderTexture>(size, size);
        return camera;
    }
    static GameObject& Solid(Scene& scene, const std::string& name, MeshRef mesh,
                             MaterialRef material) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
        object.AddComponent<MeshRenderer>().materials = {std::move(material)};
        return object;
    }
    // Without lighting the pixels carry the material's colour itself, so tests can ask for nearly
    // pure red or blue in scenes that have no light.
    static MaterialRef Unlit(glm::vec4 color) {
        auto material = MakeMaterial(color);
        material->unlit = true;
        return material;
    }
    // The texture is made to the target's size because ReadPixels() refuses any other. The check
    // is an EXPECT since a fatal assertion cannot be used in a function that returns a value.
    Texture2D Read(const Camera& camera) {
        Texture2D pixels(camera.targetTexture->width(), camera.targetTexture->height());
        EXPECT_TRUE(platform->renderer().ReadPixels(*camera.targetTexture, pixels));
        return pixels;
    }
};

TEST_F(WindowRenderTest, TheShowcaseScreenshotIsARealPicture) {
    Showcase::Register();
    ASSERT_TRUE(SceneManager::LoadScene(Showcase::kSceneName));
    Frames(30);
    PngImage shot;
    ASSERT_TRUE(platform->renderer().CaptureFrame(shot));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    std::set<std::uint32_t> colours;
    // Samples one pixel in 97, at three bytes a pixel: about 9,500 of the 921,600. As 97 does not
    // divide the width of 1280, the samples shift columns from row to row instead of following a
    // few vertical lines.
    for (size_t i = 0; i + 2 < shot.pixels.size(); i += 3 * 97) {
        colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u) << "the picture is (nearly) one flat colour";

    const UiRect red = Showcase::kRedPanel;
    for (const glm::vec2 f :
         {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.1f), glm::vec2(0.9f, 0.9f)}) {
        // The fractions 0.1 and 0.9 stand near two opposite corners, so a panel that is misplaced
        // or too small fails even if its centre is red.
        const glm::vec2 p = red.min + red.size * f;
        const glm::vec3 c = Mean(shot, static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_GT(c.r, 0.9f);
        EXPECT_LT(c.g, 0.1f);
        EXPECT_LT(c.b, 0.1f);
    }
    // Outside the panel the picture is not red.
    const glm::vec3 beside = Mean(shot, static_cast<int>(red.max().x) + 8, 500);
    // High red with low green is what marks the panel, so a bright white or yellow background
    // passes. The sample is 8 pixels beyond the edge, clear of the 2 pixels that Mean() reaches.
    EXPECT_FALSE(beside.r > 0.9f && beside.g < 0.1f);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 shadow = camera->WorldToScreenPoint(Showcase::ShadowProbe(), 1280, 720);
    const glm::vec3 lit = camera->WorldToScreenPoint(Showcase::LitProbe(), 1280, 720);
    // Both probes must be in front of the camera and inside the window. Mean() clamps its
    // coordinates, so a probe off the picture would quietly be measured at an edge.
    for (const glm::vec3& p : {shadow, lit}) {
        ASSERT_GT(p.z, 0.0f);
        ASSERT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << p.x << ", " << p.y;
    }
    const float shaded =
        Luminance(Mean(shot, static_cast<int>(shadow.x), static_cast<int>(shadow.y), 4));
    const float sunny = Luminance(Mean(shot, static_cast<int>(lit.x), static_cast<int>(lit.y), 4));
    // The shaded ground must be at least a quarter darker: if the lit ground measures 0.6, the
    // shadow has to stay below 0.45.
    EXPECT_LT(shaded, sunny * 0.75f) << "shadow " << shaded << ", lit ground " << sunny;
}

TEST_F(WindowRenderTest, LowQualityDrawsASmallerViewButFillsTheWholeWindow) {
    Showcase::Register();
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        // The level is set before the scene loads, so loading and the frames after it run at the
        // quality under test.
        QualitySettings::SetLevel(level, true);
        ASSERT_TRUE(SceneManager::LoadScene(Showcase::kSceneName));
        Frames(3);
        PngImage shot;
        ASSERT_TRUE(platform->renderer().CaptureFrame(shot));
        ASSERT_EQ(shot.width, 1280);
        // The interface is drawn at full size over the scaled view.
        const glm::vec2 red = Showcase::kRedPanel.center();
        EXPECT_GT(Mean(shot, static_cast<int>(red.x), static_cast<int>(red.y)).r, 0.9f);
        // The 3D view reaches the far corner of the window: the ground, not the black clear.
        EXPECT_GT(Luminance(Mean(shot, 1275, 200)), 0.2f);
    }
}

TEST_F(WindowRenderTest, RenderTargetsReadBackWhatTheirCameraSaw) {
    Camera* camera = nullptr;
    Load("TargetScene", [&](Scene& scene) {
        camera = &TargetCamera(scene, 64, {0, 0, 1, 1});
        Solid(scene, "Red", Shapes::Box({1, 1, 1}), Unlit({1, 0, 0, 1}));
    });
    Frames(1);
    const Texture2D pixels = Read(*camera);
    // The camera's 64 x 64 picture has the box in the middle and bare background in the corner, so
    // the two samples tell drawn geometry from the clear colour.
    const glm::vec4 centre = pixels.GetPixel(32, 32);
    const glm::vec4 corner = pixels.GetPixel(1, 1);
    EXPECT_GT(centre.r, 0.95f);
    EXPECT_LT(centre.b, 0.05f);
    EXPECT_GT(corner.b, 0.95f);
    EXPECT_LT(corner.r, 0.05f);

    // The height matches but the width is half the target's; that is enough for the read to be
    // refused.
    Texture2D wrongSize(32, 64);
    EXPECT_FALSE(platform->renderer().ReadPixels(*camera->targetTexture, wrongSize));
}

// Three groups stand 100 metres apart on x, so each camera sees just its own. The picture passes
// along a chain: `source` draws the red box, `viewer` draws a screen showing that picture, and the
// interface image shows the viewer's picture in the window. The third group is separate and covers
// a surface that shows its own camera's target.
TEST_F(WindowRenderTest, SurfacesAndImagesShowWhatAnotherCameraDraws) {
    Camera* source = nullptr;
    Camera* viewer = nullptr;
    Camera* looking = nullptr;
    Load("LiveScene", [&](Scene& scene) {
        source = &TargetCamera(scene, 64, {0, 0, 1, 1});
        Solid(scene, "Red", Shapes::Box({1, 1, 1}), Unlit({1, 0, 0, 1}));
        // Far to the side, out of the source's view: a screen showing the source's picture,
        // and a camera looking at it.
        viewer = &TargetCamera(scene, 64, {0, 1, 0, 1});
        viewer->transform().SetPosition({100, 0, -5});
        auto screen = Unlit({1, 1, 1, 1});
        screen->liveTexture = source->targetTexture;
        Solid(scene, "Screen", Shapes::Box({3, 3, 0.1f}), screen)
            .transform()
            .SetPosition({100, 0, 0});
        // A surface showing the picture of the very pass that draws it must not feed back.
        looking = &TargetCamera(scene, 64, {0, 0, 0, 1});
        looking->transform().SetPosition({200, 0, -5});
        // The background is black and the material white, so white pixels later prove that the
        // mirror was drawn with its plain colour. Sampling a texture while rendering into it is
        // undefined in OpenGL.
        auto mirror = Unlit({1, 1, 1, 1});
        mirror->liveTexture = looking->targetTexture;
        Solid(scene, "Mirror", Shapes::Box({6, 6, 0.1f}), mirror)
            .transform()
            .SetPosition({200, 0, 0});

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& view = canvas.CreateChild("LiveView");
        auto& rect = view.AddComponent<RectTransform>();
        rect.SetAnchor({0.5f, 0.5f});
        rect.sizeDelta = {400.0f, 400.0f};
        view.AddComponent<Image>().liveTexture = viewer->targetTexture;
    });
    // Several frames let the picture get through the whole chain, so the result does not depend on
    // which of the cameras draws first.
    Frames(3);
    const Texture2D seen = Read(*viewer);
    EXPECT_GT(seen.GetPixel(32, 32).r, 0.95f) << "the screen shows the source's red box";
    EXPECT_LT(seen.GetPixel(32, 32).g, 0.05f);
    // Twelve pixels from the centre is still on the screen box, but already past the red box in
    // the picture it shows.
    EXPECT_GT(seen.GetPixel(32, 20).b, 0.95f) << "and round it the source's blue background";
    EXPECT_GT(seen.GetPixel(1, 1).g, 0.95f) << "beyond the screen, the viewer's own background";

    const glm::vec4 mirrored = Read(*looking).GetPixel(32, 32);
    EXPECT_GT(mirrored.r, 0.95f) << "a surface in its own camera's view shows white";
    EXPECT_GT(mirrored.g, 0.95f);
    EXPECT_GT(mirrored.b, 0.95f);

    PngImage shot;
    ASSERT_TRUE(platform->renderer().CaptureFrame(shot));
    const glm::vec3 centre = Mean(shot, shot.width / 2, shot.height / 2);
    EXPECT_GT(centre.r, 0.9f) << "the image shows the viewer's picture of the screen";
    EXPECT_LT(centre.g, 0.1f);
    // The image is 400 wide and centred, reaching 200 pixels to each side. At 190 the sample is
    // just inside its edge, where the viewer's green background shows.
    EXPECT_GT(Mean(shot, shot.width / 2 - 190, shot.height / 2).g, 0.9f);
    EXPECT_LT(Luminance(Mean(shot, 10, 10)), 0.05f) << "outside the image the window is black";
}

TEST_F(WindowRenderTest, ABrokenMeshIsLoggedAndLeftOutWhileTheRestDraws) {
    Camera* camera = nullptr;
    Load("BrokenScene", [&](Scene& scene) {
        camera = &TargetCamera(scene, 64, {0, 0, 1, 1});
        // Works on a copy, so the damage stays out of the mesh that Shapes::Box() returned. Index
        // 100000 lies far beyond a box's vertices.
        auto broken = std::make_shared<Mesh>(*Shapes::Box({4, 4, 1}));
        broken->name = "Dented";
        broken->triangles[5] = 100000;
        Solid(scene, "Broken", broken, Unlit({0, 1, 0, 1}));
        Solid(scene, "Red", Shapes::Box({1, 1, 1}), Unlit({1, 0, 0, 1}));
    });
    Frames(2);
    // SetUp() made the log quiet, yet the message can still be found here: quiet does not stop it
    // from being recorded.
    EXPECT_TRUE(Log::Contains("mesh \"Dented\" has indices or sub-meshes past its arrays"));
    const Texture2D pixels = Read(*camera);
    EXPECT_GT(pixels.GetPixel(32, 32).r, 0.95f);
    EXPECT_LT(pixels.GetPixel(4, 4).g, 0.05f);
}

TEST_F(WindowRenderTest, EditedMeshesAreDrawnAsTheyAreNow) {
    Camera* camera = nullptr;
    Mesh* mesh = nullptr;
    Load("DynamicScene", [&](Scene& scene) {
        camera = &TargetCamera(scene, 64, {0, 0, 0, 1});
        camera->orthographic = true;
        // Half the height is 1 metre, so 64 pixels span 2 metres, or 32 pixels a metre. The panel
        // covers x from -0.9 to -0.1, about pixels 3 to 29, with its centre at pixel 16.
        camera->orthographicSize = 1.0f;
        GameObject& panel =
            Solid(scene, "Panel", Shapes::Box({0.8f, 1.6f, 0.1f}), Unlit({1, 1, 1, 1}));
        panel.transform().SetPosition({-0.5f, 0, 0});
        mesh = panel.GetComponent<MeshFilter>()->EditableMesh();
        mesh->isDynamic = true;
    });
    Frames(1);
    EXPECT_GT(Read(*camera).GetPixel(16, 32).r, 0.9f);
    EXPECT_LT(Read(*camera).GetPixel(48, 32).r, 0.1f);
    // Slide every vertex a metre to the right, as a dent moves vertices.
    for (glm::vec3& v : mesh->vertices) {
        v.x += 1.0f;
    }
    // The vertices were changed in place, so the mesh has to be told. New bounds keep it from
    // being judged by its old position, and MarkChanged() announces the new data. The panel now
    // covers x from 0.1 to 0.9, with its centre at pixel 48.
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    Frames(1);
    EXPECT_LT(Read(*camera).GetPixel(16, 32).r, 0.1f);
    EXPECT_GT(Read(*camera).GetPixel(48, 32).r, 0.9f);
}

TEST_F(WindowRenderTest, PaintFinishesLookDifferent) {
    struct Finish {
        const char* name;
        float metallic;
        float smoothness;
    };
    const Finish finishes[] = {{"matte", 0.0f, 0.1f},
                               {"gloss", 0.0f, 0.9f},
                               {"metallic", 0.9f, 0.6f},
                               {"chrome", 1.0f, 0.98f}};
    std::vector<Texture2D> pictures;
    for (const Finish& finish : finishes) {
        Camera* camera = nullptr;
        Load(std::string("Finish_") + finish.name, [&](Scene& scene) {
            camera = &TargetCamera(scene, 96, {0.2f, 0.2f, 0.2f, 1});
            camera->fieldOfView = 30.0f;
            scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles(
                {30, -30, 0});
            Solid(scene, "Ball", Shapes::Sphere(1.0f, 32),
                  MakeMaterial({0.8f, 0.1f, 0.1f, 1}, finish.metallic, finish.smoothness));
        });
        Frames(1);
        // The pixels are copied out before the next Load() replaces the scene and leaves `camera`
        // pointing at a dead object.
        pictures.push_back(Read(*camera));
    }
    // Compares each of the six pairs once. The limit of 0.03 is a mean over the three channels,
    // about 8 steps of 255, so two finishes must differ across the ball and not just in a small
    // highlight.
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            // Mean colour difference over the ball (a disc of 30 pixels round the centre).
            double difference = 0.0;
            int count = 0;
            for (int y = 18; y < 78; ++y) {
                for (int x = 18; x < 78; ++x) {
                    // Keeps to a disc round pixel 48, 48 so the background, which is the same in
                    // all pictures, does not water down the mean.
                    if ((x - 48) * (x - 48) + (y - 48) * (y - 48) <= 30 * 30) {
                        const glm::vec4 d = pictures[a].GetPixel(x, y) - pictures[b].GetPixel(x, y);
                        difference += (std::abs(d.r) + std::abs(d.g) + std::abs(d.b)) / 3.0f;
                        ++count;
                    }
                }
            }
            difference /= count;
            EXPECT_GT(difference, 0.03) << finishes[a].name << " and " << finishes[b].name;
        }
    }
}

}  // namespace
}  // namespace lurno
