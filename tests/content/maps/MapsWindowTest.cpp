// Every map in a real window, as a driver sees it from the seat at the spawn and as the land
// lies from above. The pictures are checked for a place, not a blank: many colours, a sky
// above a ground that differs from it. Run under run-in-xvfb.sh; with LURNO_MAP_SHOTS set, the
// pictures are also written to that folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "content/UiTheme.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapWorld.h"
#include "content/maps/OptionsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "engine/ui/Button.h"

namespace lurno {
namespace {

class MapsWindowTest : public test::WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    PngImage Shot(const std::string& name) {
        Frames(3);
        PngImage shot;
        EXPECT_TRUE(platform->renderer().CaptureFrame(shot));
        if (const char* folder = std::getenv("LURNO_MAP_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(Png::Save(shot, std::filesystem::path(folder) / (name + ".png")));
        }
        return shot;
    }

    static void ExpectAPlace(const PngImage& shot) {
        ASSERT_EQ(shot.width, 1280);
        ASSERT_EQ(shot.height, 720);
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i + 2 < shot.pixels.size(); i += 3 * 97) {
            colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
        }
        EXPECT_GT(colours.size(), 300u) << "the picture is (nearly) flat";
    }
};

TEST_P(MapsWindowTest, TheMapIsAPlaceFromTheSeatAndFromAbove) {
    GroundFrictionTable::Register();
    PhysicsWorld world(*runtime);
    const std::string map = GetParam();
    MapLayout layout;
    Load(map + "Window", [&layout, map](Scene& scene) {
        layout = MapWorld::Build(scene, map);
        GameObject& object = scene.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfView = 60.0f;
        camera.farClipPlane = 1500.0f;
    });
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Transform& eye = camera->transform();
    eye.SetPosition(layout.spawnPosition + glm::vec3(0.0f, 1.2f, 0.0f));
    eye.SetEulerAngles({4.0f, layout.spawnYawDegrees, 0.0f});
    const PngImage seat = Shot(map + "-seat");
    ExpectAPlace(seat);
    // Sky at the top middle, road at the bottom middle.
    const glm::vec3 sky = Mean(seat, 640, 700, 4);
    const glm::vec3 road = Mean(seat, 640, 30, 4);
    EXPECT_GT(glm::length(sky - road), 0.15f) << "sky and road look the same";

    const float yaw = glm::radians(layout.spawnYawDegrees);
    const glm::vec3 back{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    eye.SetPosition(layout.spawnPosition + back * 260.0f + glm::vec3(0.0f, 240.0f, 0.0f));
    eye.SetEulerAngles({38.0f, layout.spawnYawDegrees, 0.0f});
    ExpectAPlace(Shot(map + "-above"));
}

// The options over the city: the button at the top right in the accent colour, and, once
// pressed, the panel's card in the middle of the screen with the map dimmed round it.
TEST_F(MapsWindowTest, TheOptionsPanelOpensOverTheMap) {
    test::TempFolder folder;
    ASSERT_TRUE(PrefsStore::Open(folder.Path() / "profile.db"));
    GroundFrictionTable::Register();
    UiSprites::Register();
    PhysicsWorld world(*runtime);
    MapLayout layout;
    Load("OptionsWindow", [&layout](Scene& scene) {
        layout = MapWorld::Build(scene, "City");
        GameObject& object = scene.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.AddComponent<Camera>().farClipPlane = 1500.0f;
        object.transform().SetPosition(layout.spawnPosition + glm::vec3(0.0f, 1.2f, 0.0f));
        GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
        OptionsPanel::Add(scene, canvas);
    });
    const PngImage closed = Shot("City-options-closed");
    // Window pixels, y up: the button's right edge is 132 units in from the right (beside the
    // driving interface's camera button), 24 from the top; 96 x 96, its caption in the middle.
    const glm::vec3 button = Mean(closed, 1280 - 132 - 48, 720 - 24 - 8, 2);
    EXPECT_GT(button.r, 0.8f);
    EXPECT_LT(button.b, 0.35f);
    const glm::vec3 before = Mean(closed, 640, 360, 3);

    SceneManager::Find("Options")->GetComponent<Button>()->onClick.Invoke();
    const PngImage open = Shot("City-options-open");
    // The card is 980 x 590 round the middle; its rows' centres are 180, 284, 388 and 492 units
    // down from its top edge, their controls 150 right of the middle.
    const glm::vec3 card = Mean(open, 520, 430, 3);
    EXPECT_LT(glm::length(card - glm::vec3(UiTheme::kSurface)), 0.12f) << "the card";
    const glm::vec3 dimmed = Mean(open, 60, 360, 3);
    EXPECT_LT(Luminance(dimmed), Luminance(Mean(closed, 60, 360, 3)) * 0.5f) << "the map dims";
    EXPECT_GT(glm::length(card - before), 0.1f);
    // A fresh profile: the master volume's knob at the right end of its track.
    const glm::vec3 knob = Mean(open, 640 + 150 + 220, 655 - 180, 2);
    EXPECT_GT(Luminance(knob), 0.8f);

    // Each steering input shows its own icon between the arrows (its centre 267 pixels up).
    auto icon = [](const PngImage& shot) {
        std::vector<float> pixels;
        for (int y = 267 - 40; y <= 267 + 40; y += 4) {
            for (int x = 790 - 40; x <= 790 + 40; x += 4) {
                pixels.push_back(Luminance(Mean(shot, x, y, 0)));
            }
        }
        return pixels;
    };
    std::vector<std::vector<float>> icons{icon(open)};
    for (const char* name : {"Inputs/SteeringWheel", "Inputs/Acceloremeter"}) {
        SceneManager::Find("InputLeft")->GetComponent<Button>()->onClick.Invoke();
        icons.push_back(icon(Shot(std::string("City-options-") + (name + 7))));
    }
    for (size_t a = 0; a < icons.size(); ++a) {
        for (size_t b = a + 1; b < icons.size(); ++b) {
            float difference = 0.0f;
            for (size_t i = 0; i < icons[a].size(); ++i) {
                difference += std::abs(icons[a][i] - icons[b][i]);
            }
            EXPECT_GT(difference / icons[a].size(), 0.05f) << "icons " << a << " and " << b;
        }
    }
    PrefsStore::Close();
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapsWindowTest,
                         ::testing::Values("City", "Desert", "Desert2", "Forest", "SnowyMountains"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lurno
