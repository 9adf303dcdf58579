// The catalogue cars drawn in a real window: each car's door shows its paint, its side window
// is tinted glass and its tyres are black; no two cars share a side silhouette. The contact sheet
// of every car from the front three-quarter, the side and the rear is written to the build
// folder (car-contact-sheet.png) for people to look at; with LURNO_CAR_SHOTS set to a folder,
// the single pictures are also written there. Run under run-in-xvfb.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    // Without a floor, against a plain background, through a long lens: the silhouette.
    void Show(const CarData* car, glm::vec3 eye, bool doorOpen = false, bool floorless = false,
              float fieldOfView = 40.0f) {
        Load("CarLooks", [car, eye, doorOpen, floorless, fieldOfView](Scene& scene) {
            if (!floorless) {
                GameObject& floor = scene.CreateObject("Floor");
                floor.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Plane({60.0f, 60.0f}));
                floor.AddComponent<MeshRenderer>().materials = {
                    MakeMaterial({0.45f, 0.46f, 0.47f, 1.0f}, 0.0f, 0.2f)};
            }
            GameObject& sun = scene.CreateObject("Sun");
            sun.AddComponent<Light>().intensity = 1.4f;
            sun.transform().SetEulerAngles({50.0f, 150.0f, 0.0f});
            GameObject& view = scene.CreateObject("Main Camera");
            view.SetTag("MainCamera");
            auto& camera = view.AddComponent<Camera>();
            camera.fieldOfView = fieldOfView;
            if (floorless) {
                camera.clearFlags = Camera::ClearFlags::SolidColor;
                camera.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
            }
            const glm::vec3 target(0.0f, 0.7f, 0.0f);
            const glm::vec3 look = glm::normalize(target - eye);
            view.transform().SetPosition(eye);
            view.transform().SetEulerAngles(
                {glm::degrees(std::asin(-look.y)), glm::degrees(std::atan2(look.x, look.z)), 0.0f});
            if (car == nullptr) {
                return;
            }
            GameObject& shown = GameObject::Instantiate(CarTemplates::Build(*car));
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
        Show(&car, {-4.6f, 1.7f, 5.4f});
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
        // Tinted, not opaque: the cabin and the far side show through, darkened.
        EXPECT_LT(Luminance(window), std::max(0.4f, 0.8f * Luminance(door)));
        // The front left tyre's wall, between the rim and the tread.
        const glm::vec3 tyre = ColourAt({-0.5f * car.track - 0.5f * car.wheelWidth, car.wheelRadius,
                                         0.5f * car.wheelBase + 0.85f * car.wheelRadius});
        EXPECT_LT(Luminance(tyre), 0.15f);
        Show(&car, {4.4f, 1.8f, -5.6f});
        Keep(car, "rear");

        // With the door open the body behind it shows the dark door opening.
        Show(&car, {-5.5f, 1.4f, -1.0f}, true);
        Keep(car, "door");
        const float rearOfDoor = CarMeshBuilder::DoorHinge(car).z - 0.8f * car.wheelBase * 0.36f;
        const glm::vec3 opening =
            ColourAt({side + 0.02f, car.groundClearance + 0.3f * car.height, rearOfDoor + 0.1f});
        EXPECT_LT(Luminance(opening), 0.12f)
            << "opening " << opening.r << " " << opening.g << " " << opening.b;
    }
}

// The picture's `tile` x `tile` / 16 * 9 thumbnail, into `sheet` at column `x`, row `y`.
void Paste(const PngImage& shot, PngImage& sheet, int tileWidth, int tileHeight, int x, int y) {
    for (int row = 0; row < tileHeight; ++row) {
        for (int column = 0; column < tileWidth; ++column) {
            const int sx = column * shot.width / tileWidth, sy = row * shot.height / tileHeight;
            const std::uint8_t* from =
                &shot.pixels[(static_cast<size_t>(sy) * shot.width + sx) * shot.channels];
            std::uint8_t* to =
                &sheet.pixels[(static_cast<size_t>(y * tileHeight + row) * sheet.width +
                               x * tileWidth + column) *
                              3];
            std::copy_n(from, 3, to);
        }
    }
}

// The side silhouette's upper outline in the car's own proportions: for each of kColumns columns
// nose to tail, the height of the car's top above its lowest point, in car lengths.
constexpr int kColumns = 120;
using Silhouette = std::vector<float>;

Silhouette SilhouetteOf(const PngImage& shot) {
    const auto solid = [&](int x, int y) {
        const std::uint8_t* p =
            &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * shot.channels];
        return p[0] + p[1] + p[2] < 3 * 235;
    };
    int left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (solid(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Silhouette outline(kColumns, 0.0f);
    if (right <= left || bottom <= top) {
        return outline;
    }
    for (int c = 0; c < kColumns; ++c) {
        const int x = left + (c * 2 + 1) * (right - left) / (2 * kColumns);
        for (int y = top; y <= bottom; ++y) {
            if (solid(x, y)) {
                outline[c] = static_cast<float>(bottom - y) / static_cast<float>(right - left);
                break;
            }
        }
    }
    return outline;
}

// The mean gap between two outlines, in car lengths.
float Difference(const Silhouette& a, const Silhouette& b) {
    float sum = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / static_cast<float>(a.size());
}

TEST_F(CarLooksWindowTest, ContactSheetShowsEveryCarAndNoTwoShareASilhouette) {
    constexpr int kTileWidth = 400, kTileHeight = 225, kViews = 3;
    const auto cars = CarCatalogue::All();
    PngImage sheet;
    sheet.width = kTileWidth * kViews;
    sheet.height = kTileHeight * static_cast<int>(cars.size());
    sheet.channels = 3;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 0);
    std::vector<Silhouette> sides;
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarData& car = cars[i];
        SCOPED_TRACE(std::string(car.name));
        const std::array<glm::vec3, kViews> eyes{
            {{-4.8f, 1.6f, 5.6f}, {-7.6f, 1.0f, 0.0f}, {4.6f, 1.7f, -5.8f}}};
        for (int view = 0; view < kViews; ++view) {
            Show(&car, eyes[view], false, false, 26.0f);
            Keep(car, "sheet" + std::to_string(view));
            Paste(shot, sheet, kTileWidth, kTileHeight, view, static_cast<int>(i));
        }
        // From far off the side at the height of the wheels' middle.
        Show(&car, {-30.0f, 0.7f, 0.0f}, false, true, 12.0f);
        sides.push_back(SilhouetteOf(shot));
        // A car is four times as long as it is high, give or take, and its nose is below its roof.
        const float roof = *std::max_element(sides.back().begin(), sides.back().end());
        EXPECT_NEAR(roof, (car.height + car.groundClearance) / car.length, 0.03f);
        EXPECT_LT(sides.back().front(), 0.8f * roof);
    }
    EXPECT_TRUE(Png::Save(sheet, std::filesystem::path(LURNO_BUILD_DIR) / "car-contact-sheet.png"));
    for (size_t a = 0; a < sides.size(); ++a) {
        for (size_t b = a + 1; b < sides.size(); ++b) {
            EXPECT_GT(Difference(sides[a], sides[b]), 0.01f)
                << cars[a].name << " and " << cars[b].name << " share a side silhouette";
        }
    }
}

}  // namespace
}  // namespace lurno::test
