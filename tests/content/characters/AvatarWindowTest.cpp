// The avatar drawn in a real window, as the garage camera sees it a few metres away: a man of
// the right height on screen, skin at the head, jeans at the legs, standing and mid-stride.
// Run under run-in-xvfb.sh. With LURNO_SHOT_DIR set, the pictures are also written there.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/UiBuilder.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "content/characters/Avatar.h"
#include "content/characters/AvatarClips.h"
#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/avatar/SeatedDriverIK.h"
#include "game/avatar/VehicleParts.h"

namespace lurno {
namespace {

class AvatarWindowTest : public test::WindowTest {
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

    // A grey floor, a sun, the avatar at the origin facing `yaw` and a camera `distance` metres
    // in front of it at eye height, looking at its middle.
    void Stage(float yaw, float distance) {
        Load("AvatarStage", [yaw, distance](Scene& scene) {
            GameObject& floor = scene.CreateObject("Floor");
            floor.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Plane({40.0f, 40.0f}));
            floor.AddComponent<MeshRenderer>().materials = {
                MakeMaterial({0.45f, 0.46f, 0.48f, 1.0f}, 0.0f, 0.2f)};
            auto& solid = floor.AddComponent<BoxCollider>();
            solid.size = {40.0f, 1.0f, 40.0f};
            solid.center = {0.0f, -0.5f, 0.0f};
            GameObject& sun = scene.CreateObject("Sun");
            sun.AddComponent<Light>().intensity = 1.4f;
            sun.transform().SetEulerAngles({50.0f, 150.0f, 0.0f});
            // Posed by the test, not by the (idle) player.
            Avatar::Build(scene, "MainMale_Free", {0.0f, 0.0f, 0.0f}, yaw)
                .GetComponent<ThirdPersonUserControl>()
                ->SetEnabled(false);
            GameObject& eye = scene.CreateObject("Eye");
            eye.SetTag("MainCamera");
            auto& camera = eye.AddComponent<Camera>();
            camera.fieldOfView = 40.0f;
            camera.nearClipPlane = 0.1f;
            eye.transform().SetPosition({0.0f, 1.1f, distance});
            eye.transform().SetEulerAngles({4.0f, 180.0f, 0.0f});
        });
    }

    PngImage Capture(const std::string& name) {
        PngImage image;
        EXPECT_TRUE(Renderer::Current().CaptureFrame(image));
        if (const char* folder = std::getenv("LURNO_SHOT_DIR")) {
            EXPECT_TRUE(Png::Save(image, std::filesystem::path(folder) / (name + ".png")));
        }
        return image;
    }

    // Whether the pixel differs from the backdrop of its row, sampled at the left edge, far
    // from the figure and its shadow.
    static bool IsFigure(const PngImage& image, int x, int y) {
        return glm::length(Mean(image, x, y, 0) - Mean(image, 8, y, 0)) > 0.12f;
    }
    // The lowest and highest rows (from the bottom) with figure pixels in the middle third.
    static std::pair<int, int> FigureRows(const PngImage& image) {
        int lowest = -1;
        int highest = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = image.width / 3; x < image.width * 2 / 3; x += 2) {
                if (IsFigure(image, x, y)) {
                    lowest = lowest < 0 ? y : lowest;
                    highest = y;
                    break;
                }
            }
        }
        return {lowest, highest};
    }
    // Separate runs of figure pixels along row `y`.
    static int Runs(const PngImage& image, int y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < image.width; ++x) {
            const bool figure = IsFigure(image, x, y);
            runs += figure && !inside ? 1 : 0;
            inside = figure;
        }
        return runs;
    }

    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(AvatarWindowTest, AManStandsFacingTheCameraWithSkinAboveAndShortsBelow) {
    Stage(0.0f, 5.0f);
    Frames(3);
    const PngImage image = Capture("avatar-front");
    ASSERT_GT(image.width, 0);
    const int middle = image.width / 2;
    const auto [feet, top] = FigureRows(image);
    ASSERT_GE(feet, 0) << "nothing drawn";
    // 1.8 m seen from 5 m through a 40 degree view of 720 rows: about 356 rows tall (the
    // shadow at the feet adds a little below).
    EXPECT_NEAR(top - feet, 356, 30);

    const glm::vec3 face = Mean(image, middle, top - 35, 2);
    EXPECT_GT(face.r, face.b + 0.1f) << "a face in skin colour below the hair";
    // With no profile open every category reads 0, so he wears the first of each: the sand
    // checked shorts over his thighs.
    const glm::vec3 thigh = Mean(image, middle - 18, feet + 120, 2);
    EXPECT_GT(thigh.r, thigh.b + 0.1f) << "sand shorts on the legs";

    // Close up, for people looking at the pictures.
    GameObject* eye = SceneManager::ActiveScene()->Find("Eye");
    eye->transform().SetPosition({0.5f, 1.4f, 2.2f});
    eye->transform().SetEulerAngles({4.0f, 192.0f, 0.0f});
    Frames(1);
    Capture("avatar-closeup");
    eye->transform().SetPosition({-0.4f, 1.6f, -2.4f});
    eye->transform().SetEulerAngles({8.0f, 10.0f, 0.0f});
    Frames(1);
    Capture("avatar-back");
}

TEST_F(AvatarWindowTest, TheWalkCyclePutsOneLegForward) {
    Stage(90.0f, 5.0f);
    auto* animator = SceneManager::ActiveScene()->Find("MainMale_Free")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->Play("Walk");
    animator->SetFloat("Forward", 0.5f);
    Frames(1);
    const PngImage standing = Capture("avatar-walk-side");
    animator->Play("Run");
    animator->SetFloat("Forward", 1.0f);
    Frames(12);
    Capture("avatar-run-side");
    // As a garage camera sees him: a few metres off, from above, three quarters on.
    GameObject* eye = SceneManager::ActiveScene()->Find("Eye");
    eye->transform().SetPosition({3.2f, 2.6f, 3.2f});
    eye->transform().SetEulerAngles({22.0f, 225.0f, 0.0f});
    animator->Play("Walk");
    animator->SetFloat("Forward", 0.5f);
    Frames(20);
    Capture("avatar-garage-view");
    // Seen from the side mid-stride, the feet are apart: the floor shows between the shins.
    const auto [feet, top] = FigureRows(standing);
    ASSERT_GE(feet, 0) << "nothing drawn";
    EXPECT_EQ(Runs(standing, feet + (top - feet) / 6), 2) << "two separate legs at shin height";
}

// The man at the wheel of a real car, seen through the driver's window: dressed as the profile
// has him, one merged mesh, and there in the picture (it changes when he is taken away).
TEST_F(AvatarWindowTest, TheDriverAtTheWheelIsTheDressedMan) {
    Stage(0.0f, 5.0f);
    Scene& scene = *SceneManager::ActiveScene();
    GameObject& original = CarTemplates::Build(CarCatalogue::All().front());
    GameObject& car = GameObject::Instantiate(original);
    GameObject::Destroy(original);
    car.transform().SetPosition({0.0f, 0.0f, 3.0f});
    car.GetComponent<Rigidbody>()->isKinematic = true;
    car.SetActive(true);
    GameObject* avatar = scene.Find("MainMale_Free");
    ASSERT_NE(avatar, nullptr);
    avatar->GetComponent<CharacterController>()->SetEnabled(false);
    avatar->GetComponent<ThirdPersonCharacter>()->SetEnabled(false);
    auto& animator = *avatar->GetComponent<Animator>();
    animator.AddState("Seated", AvatarClips::Seated());
    animator.Play("Seated");
    auto& driver = avatar->AddComponent<SeatedDriverIK>();
    ASSERT_TRUE(driver.BindCar(car));
    driver.seatedInCar = true;
    const Transform& anchor = car.FindDeepChild(VehicleParts::kIKPosition)->transform();
    const auto seat = [&] {
        avatar->transform().SetPosition(anchor.position());
        avatar->transform().SetRotation(anchor.rotation());
    };
    GameObject* eye = scene.Find("Eye");
    // Outside the driver's door, looking in at his shoulders and head.
    const glm::vec3 head = anchor.position() + glm::vec3(0.0f, 0.75f, 0.0f);
    const glm::vec3 from = head + glm::vec3(-1.6f, 0.25f, 0.5f);
    const glm::vec3 look = glm::normalize(head - from);
    eye->transform().SetPosition(from);
    eye->transform().SetEulerAngles(
        {glm::degrees(-std::asin(look.y)), glm::degrees(std::atan2(look.x, look.z)), 0.0f});
    for (int i = 0; i < 4; ++i) {
        seat();
        Frames(1);
    }
    std::vector<MeshRenderer*> drawn;
    avatar->GetComponentsInChildren(drawn);
    EXPECT_EQ(drawn.size(), 1u) << "one merged mesh";
    const PngImage withDriver = Capture("driver-at-wheel");
    avatar->SetActive(false);
    Frames(1);
    const PngImage empty = Capture("driver-seat-empty");
    int changed = 0;
    for (int y = 0; y < withDriver.height; y += 4) {
        for (int x = 0; x < withDriver.width; x += 4) {
            changed += glm::length(Mean(withDriver, x, y, 0) - Mean(empty, x, y, 0)) > 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 800) << "the driver fills a good part of the view";
}

TEST_F(AvatarWindowTest, TheWalkControlsShowInTheLowerCorners) {
    Stage(0.0f, 5.0f);
    Scene& scene = *SceneManager::ActiveScene();
    Avatar::AddWalkControls(UiBuilder::Canvas(scene, "Canvas", 0));
    Frames(2);
    const PngImage image = Capture("avatar-controls");
    ASSERT_GT(image.width, 0);
    const glm::vec3 floor = Mean(image, 640, 40);
    // The knob at the stick's centre and the jump button, lighter than the floor behind.
    EXPECT_GT(Luminance(Mean(image, 190, 190, 3)), Luminance(floor) + 0.1f);
    EXPECT_GT(glm::length(Mean(image, image.width - 170, 190, 3) - floor), 0.1f);
}

}  // namespace
}  // namespace lurno
