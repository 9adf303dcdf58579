// The vehicle camera's picture in a real window: the spawned car on a lit ground seen from the
// third-person and the top view. Run under run-in-xvfb.sh. With LURNO_SHOT_DIR set, the
// pictures are also written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "content/cars/TestGround.h"
#include "content/vehiclecamera/VehicleCameraRig.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/camera/CarCamera.h"
#include "game/flow/CarSpawn.h"

namespace lurno::test {
namespace {

class VehicleCameraWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        world = std::make_unique<PhysicsWorld>(*runtime);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        WindowTest::TearDown();
    }

    void LoadMap() {
        Load("VehicleCameraWindowScene", [](Scene& scene) {
            RenderSettings& settings = RenderSettings::Current();
            settings = RenderSettings{};
            settings.fog = true;
            settings.fogColor = settings.skyHorizonColor;
            settings.fogStartDistance = 60.0f;
            settings.fogEndDistance = 400.0f;
            scene.CreateObject("Sun").AddComponent<Light>().intensity = 1.4f;
            scene.Find("Sun")->transform().SetEulerAngles({50.0f, 140.0f, 0.0f});
            TestGround::Build(400.0f, 400.0f, nullptr);
            GameObject& floor = scene.CreateObject("Floor");
            floor.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Plane({400.0f, 400.0f}, 80.0f));
            floor.AddComponent<MeshRenderer>().materials = {
                MakeMaterial({0.42f, 0.48f, 0.38f, 1.0f}, 0.0f, 0.1f)};
            for (int i = -4; i <= 4; ++i) {
                // Posts along the road give the eye something to judge distance by.
                GameObject& post = scene.CreateObject("Post");
                post.transform().SetPosition({6.0f * (i % 2 == 0 ? 1.0f : -1.0f), 1.0f, 12.0f * i});
                post.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box({0.3f, 2.0f, 0.3f}));
                post.AddComponent<MeshRenderer>().materials = {
                    MakeMaterial({0.9f, 0.85f, 0.8f, 1.0f})};
            }
            VehicleCameraRig::Add(scene);
            VehicleCameraRig::AddCarSpawn(scene, {0.0f, 0.0f, 0.0f}, 0.0f);
        });
        Frames(1);  // the spawner places the car in the scene's second frame
        Paint();
        // The camera waits for a driver; this map has no avatar to get in, so it is on at once.
        if (GameObject* rig = SceneManager::ActiveScene()->Find(CarCamera::kRigName, true)) {
            rig->SetActive(true);
        }
    }

    // The car templates carry meshes without looks for now: colour the spawned car's meshes so
    // the picture shows where the camera frames it.
    static void Paint() {
        GameObject* car = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
        ASSERT_NE(car, nullptr);
        std::vector<MeshFilter*> filters;
        car->GetComponentsInChildren(filters);
        const MaterialRef paint = MakeMaterial({0.75f, 0.1f, 0.08f, 1.0f}, 0.2f, 0.6f);
        for (MeshFilter* filter : filters) {
            if (filter->gameObject().GetComponent<MeshRenderer>() == nullptr) {
                filter->gameObject().AddComponent<MeshRenderer>().materials = {paint};
            }
        }
    }

    // Captures the window, saves it when asked, and checks it is a full, varied picture whose
    // middle (the car) differs from the ground near the bottom corners.
    PngImage Shot(const std::string& name) {
        PngImage shot;
        EXPECT_TRUE(platform->renderer().CaptureFrame(shot));
        EXPECT_EQ(shot.width, 1280);
        EXPECT_EQ(shot.height, 720);
        if (const char* folder = std::getenv("LURNO_SHOT_DIR")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(Png::Save(shot, std::filesystem::path(folder) / (name + ".png")));
        }
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i + 2 < shot.pixels.size(); i += 3 * 97) {
            colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
        }
        EXPECT_GT(colours.size(), 20u) << name << " is (nearly) one flat colour";
        return shot;
    }

    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(VehicleCameraWindowTest, TheThirdPersonViewShowsTheCarInTheLowerMiddle) {
    LoadMap();
    Frames(120);
    const PngImage shot = Shot("camera-tps");
    const float ground = Luminance(Mean(shot, 80, 60, 10));
    const float middle = Luminance(Mean(shot, 640, 200, 10));
    EXPECT_GT(std::abs(middle - ground), 0.05f) << "no car where the camera looks";
}

TEST_F(VehicleCameraWindowTest, TheTopViewLooksDownOnTheCar) {
    LoadMap();
    auto* camera = SceneManager::Find(CarCamera::kRigName)->GetComponent<CarCamera>();
    camera->useTopCameraMode = true;
    Frames(60);
    camera->ChangeCamera(ViewMode::TOP);
    Frames(60);
    const PngImage shot = Shot("camera-top");
    const float ground = Luminance(Mean(shot, 80, 60, 10));
    const float middle = Luminance(Mean(shot, 640, 360, 6));
    EXPECT_GT(std::abs(middle - ground), 0.05f) << "no car below the camera";
}

}  // namespace
}  // namespace lurno::test
