// The driving screen of a real map, and the garage's map choice, in a real window at the sizes
// players have: a 16:9 laptop and
// monitor, a tall 20:9 phone and a 4:3 tablet. At each, the pictures of the driving screen and of
// the options over it are kept (LURNO_SHOTS_DIR) for people to look at, and checked as a player
// would: every tap target is a fingertip wide (9 mm on a 6-inch phone of that resolution) and
// lies clear of the others and of the car, every button of the open options can be tapped at its
// centre, and the driving interface under the panel takes no touch. Run under run-in-xvfb.sh
// with a screen of at least 2400 x 1080.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/GameScenes.h"
#include "content/vehicleui/VehicleCanvas.h"
#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/GameClassState.h"
#include "game/car/CarController.h"
#include "game/flow/Menu.h"
#include "game/flow/Options.h"
#include "game/profile/ProfileKeys.h"
#include "support/SeatedPlayer.h"

namespace lurno {
namespace {

// Loads the City and the Garage in a real window, once for each screen size, and judges what ends
// up on the glass. The fixture opens the window on top of a runtime with input and physics, and
// Frames runs the scene long enough for it to settle before a test measures it. Interface
// rectangles and the projected car are compared directly, as window pixels with y counted from the
// bottom; Sample turns y round because a shot is stored top row first. Shot saves a picture and
// also returns it, so the garage test reads its colours from the very image that people look at.
struct ScreenSize {
    int width;
    int height;
};

// The result, such as "1280x720", ends both the test names and the picture files. GoogleTest
// accepts only letters, digits and underscores in a parameter name, so a dash or a space here
// would be refused.
std::string Name(const ScreenSize& size) {
    return fmt::format("{}x{}", size.width, size.height);
}

// A fingertip: 9 mm on a 6-inch (152.4 mm) screen of that many pixels corner to corner.
float FingertipPixels(const ScreenSize& size) {
    // The diagonal in pixels stands for 152.4 mm. At 1280 x 720 it is about 1469 pixels, which
    // makes a fingertip about 87 pixels; at 2400 x 1080 it is about 2632, which makes it about
    // 155.
    const float diagonal =
        std::hypot(static_cast<float>(size.width), static_cast<float>(size.height));
    return 9.0f * diagonal / 152.4f;
}

// The walk starts at the object itself, so a root counts as being under itself.
bool Under(const GameObject& object, const GameObject& root) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (up == &root) {
            return true;
        }
    }
    return false;
}

// The slack lets neighbours touch, or share up to half a pixel after layout rounding, without
// counting as overlapping. A box ending at x = 100 is clear of one starting at 99.5, but overlaps
// one starting at 99 if they also meet in y.
bool Overlap(const UiRect& a, const UiRect& b, float slack = 0.5f) {
    return a.min.x + slack < b.max().x && b.min.x + slack < a.max().x &&
           a.min.y + slack < b.max().y && b.min.y + slack < a.max().y;
}

// The temporary profile base already brings the GoogleTest fixture, so the screen size comes in
// through WithParamInterface; TestWithParam would add a second Test base.
class MapScreenWindowTest : public test::TempProfileTest,
                            public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        // The temporary profile is set up before anything else and torn down last, so it is in
        // place for as long as the scenes run.
        TempProfileTest::SetUp();
        EngineClassState::Register();
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        // Input, physics and the window each take a reference to the runtime, so the runtime has
        // to exist first and go last.
        runtime = std::make_unique<Runtime>();
        input = std::make_unique<InputSystem>(*runtime);
        physics = std::make_unique<PhysicsWorld>(*runtime);
        WindowSettings window;
        window.width = GetParam().width;
        window.height = GetParam().height;
        // The layout checks compare against the exact size asked for, so the window must keep it.
        window.resizable = false;
        platform = Platform::Open(*runtime, window);
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs, with
        // a null platform to reset.
        ASSERT_NE(platform, nullptr) << "no window: run this under run-in-xvfb.sh";
        GameScenes::Register();
    }
    void TearDown() override {
        // The scenes go while the renderer, physics and input are still there; after them
        // everything built on the runtime goes in reverse order of creation.
        SceneManager::Shutdown();
        platform.reset();
        physics.reset();
        input.reset();
        runtime.reset();
        Log::SetQuiet(false);
        TempProfileTest::TearDown();
    }

    // Events are polled before each step so that the step sees them. Time advances by a fixed
    // sixtieth of a second per frame, so 120 frames are two seconds of game time however slow the
    // machine is.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform->PollEvents();
            runtime->Step(1.0f / 60.0f);
        }
    }

    PngImage Shot(const std::string& stem) {
        PngImage shot;
        // EXPECT is used because ASSERT cannot be used in a function that returns a value; a
        // failed capture is reported and the test goes on.
        EXPECT_TRUE(platform->renderer().CaptureFrame(shot));
        const std::filesystem::path folder = LURNO_SHOTS_DIR;
        // Creating a folder that already exists is no error, so every size and test can write to
        // the same one, with names such as "driving-1280x720.png".
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Png::Save(shot, folder / (stem + "-" + Name(GetParam()) + ".png")));
        return shot;
    }

    static GameObject& Named(std::string_view name) {
        // Callers get a reference, so the name has to exist in the active scene; the expectation
        // prints the name that was not found.
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // The visible elements under `root` that take a finger themselves.
    static std::vector<GameObject*> TapTargets(GameObject& root) {
        std::vector<GameObject*> found;
        root.ForEachDescendant([&found](GameObject& object) {
            GameObject* owner = nullptr;
            // Asking for the handler's owner keeps a label or icon inside a button out of the
            // list: its touches belong to the button. Counting it as well would make the button
            // overlap its own label.
            if (object.GetComponent<RectTransform>() != nullptr && UiQuery::IsTappable(object) &&
                UiQuery::FindHandler(object, &owner) != nullptr && owner == &object) {
                found.push_back(&object);
            }
        });
        return found;
    }

    static UiRect ScreenRectOf(const GameObject& object) {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }

    // Whether a finger at the centre of `target` reaches it.
    static bool TappableAtCentre(GameObject& target) {
        // The hit may be a child such as the button's label, as long as its handler belongs to the
        // target. Anything else lying on top has another owner or none, and the check fails.
        GameObject* hit = UiQuery::Raycast(ScreenRectOf(target).center());
        GameObject* owner = nullptr;
        return hit != nullptr && UiQuery::FindHandler(*hit, &owner) != nullptr && owner == &target;
    }

    // The player's car on the screen: its meshes' boxes seen by the main camera, in pixels.
    static UiRect CarOnScreen(const CarController& car) {
        const Camera* camera = Camera::main();
        // The limits start inside out so that the first projected corner replaces both. If no mesh
        // is found they stay that way, and the width check in the test fails.
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        const glm::vec2 screen = UiScreen::Size();
        car.gameObject().ForEachDescendant([&](GameObject& part) {
            const auto* filter = part.GetComponent<MeshFilter>();
            // Parts that are switched off do not show, so their boxes must not widen the car's
            // rectangle.
            if (filter == nullptr || !filter->sharedMesh() || !part.activeInHierarchy()) {
                return;
            }
            const Bounds& box = filter->sharedMesh()->bounds();
            // The three bits of the counter pick the sign on each axis, which gives all eight
            // corners: corner 5 is binary 101, so +x, -y, +z. All eight are needed because after
            // rotation and perspective any of them can be the outermost.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local =
                    box.center + box.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                         corner & 4 ? 1 : -1);
                const glm::vec3 at = camera->WorldToScreenPoint(
                    part.transform().TransformPoint(local), static_cast<int>(screen.x),
                    static_cast<int>(screen.y));
                low = glm::min(low, glm::vec2(at));
                high = glm::max(high, glm::vec2(at));
            }
        });
        // A UiRect holds its lowest corner and its size, not two corners.
        return {low, high - low};
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Platform> platform;
};

TEST_P(MapScreenWindowTest, TheDrivingScreenLeavesTheCarClearAndPanelsCoverIt) {
    const ScreenSize size = GetParam();
    ASSERT_TRUE(SceneManager::LoadScene("City"));
    Frames(120);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "City");
    // Every limit below is a share of the requested size, so the interface has to be laid out at
    // exactly that size.
    ASSERT_EQ(UiScreen::Size(), glm::vec2(size.width, size.height));
    ASSERT_TRUE(test::SeatPlayerInCar());
    Frames(60);
    CarController* car = nullptr;
    SceneManager::ActiveScene()->ForEachObject([&car](GameObject& object) {
        auto* controller = object.GetComponent<CarController>();
        // Other cars may carry a controller too; the one that is enabled and accepts control is
        // the one the player was seated in.
        if (controller != nullptr && controller->isActiveAndEnabled() && controller->canControl) {
            car = controller;
        }
    });
    ASSERT_NE(car, nullptr) << "no car was seated";
    Shot("driving");

    GameObject& hud = Named(VehicleCanvas::kName);
    GameObject& sceneCanvas = Named("Canvas");
    GameObject& phone = Named("PhoneSystem");
    // The driving interface is spread over three roots, and their targets go into one list so that
    // overlaps between different roots are found as well.
    std::vector<GameObject*> targets = TapTargets(hud);
    for (GameObject* root : {&sceneCanvas, &phone}) {
        for (GameObject* target : TapTargets(*root)) {
            targets.push_back(target);
        }
    }
    // Without a minimum, an interface that failed to appear would pass the loops below with
    // nothing to check.
    ASSERT_GT(targets.size(), 10u);
    const UiRect carRect = CarOnScreen(*car);
    // At 1280 x 720 the car must be wider than 153.6 pixels, with its centre between 108 and 360
    // pixels above the bottom edge and within 64 pixels of the middle.
    EXPECT_GT(carRect.size.x, size.width * 0.12f) << "the car is too small to see";
    EXPECT_GT(carRect.center().y, size.height * 0.15f) << "the car sits under the bottom edge";
    EXPECT_LT(carRect.center().y, size.height * 0.5f) << "the car is not in the lower half";
    EXPECT_NEAR(carRect.center().x, size.width * 0.5f, size.width * 0.05f);
    const float fingertip = FingertipPixels(size);
    for (size_t i = 0; i < targets.size(); ++i) {
        const GameObject& a = *targets[i];
        const UiRect rect = ScreenRectOf(a);
        EXPECT_GE(std::min(rect.size.x, rect.size.y), fingertip)
            << "\"" << a.name() << "\" is smaller than a fingertip";
        EXPECT_TRUE(rect.min.x >= 0.0f && rect.min.y >= 0.0f && rect.max().x <= size.width &&
                    rect.max().y <= size.height)
            << "\"" << a.name() << "\" reaches off the screen";
        EXPECT_FALSE(Overlap(rect, carRect)) << "\"" << a.name() << "\" covers the car";
        EXPECT_TRUE(TappableAtCentre(*targets[i])) << "\"" << a.name() << "\" is covered";
        // Starting after i compares each pair once and never a target with itself.
        for (size_t j = i + 1; j < targets.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, ScreenRectOf(*targets[j])))
                << "\"" << a.name() << "\" overlaps \"" << targets[j]->name() << "\"";
        }
    }
    for (const char* gauge : {"Dashboard", "NitroGauge"}) {
        // These are looked up by name because they need only keep clear of the car, whether or not
        // they take a finger.
        EXPECT_FALSE(Overlap(ScreenRectOf(Named(gauge)), carRect)) << gauge << " covers the car";
    }

    // The options over the driving screen: each of its buttons can be tapped, and nothing of
    // the driving interface can.
    Named("Options").GetComponent<Button>()->onClick.Invoke();
    // Half a second for the panel to open before it is measured and pictured.
    Frames(30);
    GameObject& panel = Named(Options::kPanelName);
    ASSERT_TRUE(panel.activeInHierarchy());
    Shot("options");
    const std::vector<GameObject*> panelButtons = TapTargets(panel);
    EXPECT_GE(panelButtons.size(), 6u);
    for (GameObject* button : panelButtons) {
        EXPECT_TRUE(TappableAtCentre(*button)) << "\"" << button->name() << "\" is covered";
        const UiRect rect = ScreenRectOf(*button);
        EXPECT_GE(std::min(rect.size.x, rect.size.y), fingertip)
            << "\"" << button->name() << "\" is smaller than a fingertip";
    }
    for (GameObject* target : TapTargets(hud)) {
        GameObject* hit = UiQuery::Raycast(ScreenRectOf(*target).center());
        // Hitting nothing, or something of the panel, is fine. The whole ancestry of the hit is
        // checked, so even a plain picture of the driving interface that caught the touch would
        // fail.
        EXPECT_TRUE(hit == nullptr || !Under(*hit, hud))
            << "\"" << target->name() << "\" takes a touch through the options";
    }
    // The other pages of the options, each as usable.
    for (const char* tab : {"OptionsTabDisplay", "OptionsTabKeys", "OptionsTabPad"}) {
        SCOPED_TRACE(tab);
        Named(tab).GetComponent<Button>()->onClick.Invoke();
        Frames(3);
        // Skipping the ten letters of "OptionsTab" leaves the page's own name, so
        // "OptionsTabDisplay" is saved as "options-Display".
        Shot(std::string("options-") + (tab + std::string_view("OptionsTab").size()));
        // The targets are gathered again for each tab, since switching pages changes which buttons
        // are visible.
        for (GameObject* button : TapTargets(panel)) {
            EXPECT_TRUE(TappableAtCentre(*button)) << "\"" << button->name() << "\" is covered";
            const UiRect rect = ScreenRectOf(*button);
            EXPECT_GE(std::min(rect.size.x, rect.size.y), fingertip)
                << "\"" << button->name() << "\" is smaller than a fingertip";
            for (GameObject* other : TapTargets(panel)) {
                EXPECT_TRUE(other == button || !Overlap(rect, ScreenRectOf(*other)))
                    << "\"" << button->name() << "\" overlaps \"" << other->name() << "\"";
            }
        }
    }
}

// The mean colour of a screen rectangle in a shot (RGB, rows top first) and how far its pixels
// stray from it on average.
struct Patch {
    // Both values are in the shot's own channel units, the same units as the limits in the test
    // below.
    glm::vec3 mean{0.0f};
    float spread = 0.0f;
};

Patch Sample(const PngImage& shot, const UiRect& rect) {
    std::vector<glm::vec3> pixels;
    // One pixel is left out along each edge, so that a border blended with the background does not
    // count: from 100 to 200 the columns 101 to 198 are read.
    for (int y = static_cast<int>(rect.min.y) + 1; y < static_cast<int>(rect.max().y) - 1; ++y) {
        for (int x = static_cast<int>(rect.min.x) + 1; x < static_cast<int>(rect.max().x) - 1;
             ++x) {
            // The rectangle counts y from the bottom and the image counts rows from the top, so in
            // a 720-pixel shot y = 0 is row 719. The rectangle must lie inside the shot, which
            // needs at least three channels.
            const size_t at = (static_cast<size_t>(shot.height - 1 - y) * shot.width + x) *
                              static_cast<size_t>(shot.channels);
            pixels.emplace_back(shot.pixels[at], shot.pixels[at + 1], shot.pixels[at + 2]);
        }
    }
    Patch patch;
    for (const glm::vec3& p : pixels) {
        patch.mean += p / static_cast<float>(pixels.size());
    }
    // A second pass, because the distances need the finished mean. A black pixel and one of (30,
    // 0, 0) have the mean (15, 0, 0) and a spread of 15; a flat colour has 0, and so has an empty
    // rectangle.
    for (const glm::vec3& p : pixels) {
        patch.spread += glm::length(p - patch.mean) / static_cast<float>(pixels.size());
    }
    return patch;
}

// The map choice in the garage: every map's card shows a picture of that map, roads on its
// ground, each unlike the others, and the card takes a finger at its centre.
TEST_P(MapScreenWindowTest, TheMapChoiceShowsAPictureOfEachMap) {
    ASSERT_TRUE(SceneManager::LoadScene("Garage"));
    Frames(120);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Garage");
    Menu* menu = nullptr;
    SceneManager::ActiveScene()->ForEachObject([&menu](GameObject& object) {
        if (auto* found = object.GetComponent<Menu>()) {
            menu = found;
        }
    });
    ASSERT_NE(menu, nullptr);
    // A fresh profile is asked about its cloud save first.
    for (const char* answer : {"NewGame", "Yes"}) {
        // Each answer is looked up only when its turn comes, because pressing the first may bring
        // up the second. One that is absent or hidden is skipped.
        if (GameObject* button = SceneManager::ActiveScene()->Find(answer, true);
            button != nullptr && button->activeInHierarchy()) {
            button->GetComponent<Button>()->onClick.Invoke();
            Frames(10);
        }
    }
    menu->StartButton();
    Frames(30);
    menu->Enter();
    Frames(30);
    ASSERT_TRUE(Named("MapList").activeInHierarchy());
    // One shot serves all the maps, as their cards are in the list together.
    const PngImage shot = Shot("map-choice");
    std::vector<Patch> pictures;
    for (std::string_view map : ProfileKeys::MapNames()) {
        SCOPED_TRACE(map);
        GameObject& card = *Named("MapList").FindChild(map);
        GameObject& picture = *card.FindChild("MapPicture");
        ASSERT_TRUE(picture.activeInHierarchy());
        EXPECT_TRUE(TappableAtCentre(card)) << "the picture or the name takes the tap";
        const UiRect rect = ScreenRectOf(picture);
        // At least 54 pixels high on a 720-pixel screen.
        EXPECT_GE(rect.size.y, GetParam().height * 0.075f) << "too small a picture to make out";
        // With two opposite corners inside the card, the whole picture is inside it.
        EXPECT_TRUE(ScreenRectOf(card).Contains(rect.min) &&
                    ScreenRectOf(card).Contains(rect.max()));
        const Patch sampled = Sample(shot, rect);
        EXPECT_GT(sampled.spread, 12.0f) << "a plain square, not a picture of roads";
        // The list holds only earlier maps, so each pair is compared once and a picture never
        // meets itself.
        for (const Patch& other : pictures) {
            EXPECT_GT(glm::length(sampled.mean - other.mean), 6.0f) << "looks like another map";
        }
        pictures.push_back(sampled);
    }
}

// The four sizes cover the shapes 16:9, 20:9 and 4:3, and each gets its own named run of both
// tests.
INSTANTIATE_TEST_SUITE_P(Screens, MapScreenWindowTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                           ScreenSize{2400, 1080}, ScreenSize{1024, 768}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace lurno
