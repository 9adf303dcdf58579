// The catalogue cars drawn in a real window: each car's door shows its paint, its side window
// is dark glass and its tyres are black. With LURNO_CAR_SHOTS set to a folder, the pictures are
// also written there, a front and a rear view of every car, for people to look at. Run under
// run-in-xvfb.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarLooks.h"
#include "content/cars/CarMeshBuilder.h"
#include "content/cars/CarTemplates.h"
#include "engine/core/MeshFilter.h"
#include "engine/platform/WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace lurno::test {
namespace {

class CarLooksWindowTest : public WindowTest {
protected:
    // The car alone on a grey floor in the sun, seen from `eye` towards its middle.
    void Show(const CarData& car, glm::vec3 eye, bool doorOpen = false) {
        Load("CarLooks", [&car, eye, doorOpen](Scene& scene) {
            GameObject& floor = scene.CreateObject("Floor");
            floor.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Plane({60.0f, 60.0f}));
            floor.AddComponent<MeshRenderer>().materials = {
                MakeMaterial({0.45f, 0.46f, 0.47f, 1.0f}, 0.0f, 0.2f)};
            GameObject& sun = scene.CreateObject("Sun");
            sun.AddComponent<Light>().intensity = 1.4f;
            sun.transform().SetEulerAngles({50.0f, 150.0f, 0.0f});
            GameObject& view = scene.CreateObject("Main Camera");
            view.SetTag("MainCamera");
            view.AddComponent<Camera>().fieldOfView = 40.0f;
            const glm::vec3 target(0.0f, 0.7f, 0.0f);
            const glm::vec3 look = glm::normalize(target - eye);
            view.transform().SetPosition(eye);
            view.transform().SetEulerAngles(
                {glm::degrees(std::asin(-look.y)), glm::degrees(std::atan2(look.x, look.z)), 0.0f});
            GameObject& shown = GameObject::Instantiate(CarTemplates::Build(car));
            shown.SetActive(true);
            if (doorOpen) {
                shown.FindDeepChild(CarTemplates::kDoor)
                    ->transform()
                    .SetLocalEulerAngles({0.0f, 65.0f, 0.0f});
            }
        });
        Frames(3);
        ASSERT_TRUE(platform->renderer().CaptureFrame(shot));
    }

    // The mean colour where the world point `at` is drawn.
    glm::vec3 ColourAt(glm::vec3 at) const {
        const glm::vec3 p = Camera::main()->WorldToScreenPoint(at, shot.width, shot.height);
        return Mean(shot, static_cast<int>(p.x), static_cast<int>(p.y), 2);
    }

    void Keep(const CarData& car, const std::string& view) const {
        if (const char* folder = std::getenv("LURNO_CAR_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(Png::Save(shot, std::filesystem::path(folder) /
                                            (std::string(car.name) + "_" + view + ".png")));
        }
    }

    PngImage shot;
};

float Saturation(glm::vec3 c) {
    const float high = std::max({c.r, c.g, c.b});
    return high > 1e-3f ? (high - std::min({c.r, c.g, c.b})) / high : 0.0f;
}

int Strongest(glm::vec3 c) {
    return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2;
}

TEST_F(CarLooksWindowTest, EachCarShowsItsPaintGlassAndTyres) {
    for (const CarData& car : CarCatalogue::All()) {
        SCOPED_TRACE(std::string(car.name));
        Show(car, {-4.6f, 1.7f, 5.4f});
        Keep(car, "front");
        const glm::vec3 paint = CarLooks::Of(car).paint;
        const float side = -0.5f * car.width - 0.01f;
        const glm::vec3 door = ColourAt({side, car.groundClearance + 0.35f * car.height, 0.1f});
        // A bright paint shows its own hue; a grey, white or black one stays without colour.
        if (Saturation(paint) > 0.5f) {
            EXPECT_EQ(Strongest(door), Strongest(paint))
                << "door " << door.r << " " << door.g << " " << door.b;
        } else {
            EXPECT_LT(Saturation(door), 0.35f)
                << "door " << door.r << " " << door.g << " " << door.b;
        }
        const glm::vec3 window =
            ColourAt({side + 0.12f, car.groundClearance + 0.8f * car.height, -0.1f});
        EXPECT_LT(Luminance(window), std::max(0.3f, 0.8f * Luminance(door)));
        // The front left tyre's wall, between the rim and the tread.
        const glm::vec3 tyre = ColourAt({-0.5f * car.track - 0.5f * car.wheelWidth, car.wheelRadius,
                                         0.5f * car.wheelBase + 0.85f * car.wheelRadius});
        EXPECT_LT(Luminance(tyre), 0.15f);
        Show(car, {4.4f, 1.8f, -5.6f});
        Keep(car, "rear");

        // With the door open the body behind it shows the dark door opening.
        Show(car, {-5.5f, 1.4f, -1.0f}, true);
        Keep(car, "door");
        const float rearOfDoor = CarMeshBuilder::DoorHinge(car).z - 0.8f * car.wheelBase * 0.36f;
        const glm::vec3 opening =
            ColourAt({side + 0.02f, car.groundClearance + 0.3f * car.height, rearOfDoor + 0.1f});
        EXPECT_LT(Luminance(opening), 0.12f)
            << "opening " << opening.r << " " << opening.g << " " << opening.b;
    }
}

}  // namespace
}  // namespace lurno::test
