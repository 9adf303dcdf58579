// Fixture of the driving-panel tests: the vehicle test ground with one car, a canvas holding a
// small driving panel (pedals, arrows, handbrake, wheel, force ring) and a dashboard wired to
// it, and a stand-in car camera that records the field-of-view range it is given.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/DriverCameraLink.h"
#include "game/car/CarForce.h"
#include "game/car/VehicleFixture.h"
#include "game/controls/Dashboard.h"
#include "game/controls/DashboardDisplay.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/PedalButton.h"
#include "game/controls/StuntForceButton.h"
#include "game/controls/TouchSteeringWheel.h"

namespace lurno::test {

// Keeps the number of camera changes and the last range only: a second SetFovRange overwrites the
// first, and both ends read 0 until one arrives.
class RecordingCamera : public Component, public DriverCameraLink {
    LURNO_COMPONENT(RecordingCamera)
    int changes = 0;
    float minimum = 0.0f, maximum = 0.0f;
    void ChangeCamera() override { ++changes; }
    void SetFovRange(float min, float max) override {
        minimum = min;
        maximum = max;
    }
};

// Takes the place of a real stunt force on the car and lists the directions in the order they were
// fired, so a test can check both how many there were and which.
class RecordingForce : public CarForce {
    LURNO_COMPONENT(RecordingForce)
    std::vector<std::string> fired;
    // The view is copied into an owned string, so the record stays valid after the caller's text
    // is gone.
    void Force(std::string_view direction) override { fired.emplace_back(direction); }
};

class DriverPanelTest : public VehicleTest {
protected:
    // The names run in steps of 45 degrees from straight down through the right-hand side: index 0
    // is down, 2 right, 4 up, 6 left. BuildPanel adds the slice images in this order and the tests
    // read sliceImages by index, so a reordering here changes which slice an index means.
    static constexpr const char* kSliceNames[8] = {"South", "SouthEast", "East", "NorthEast",
                                                   "North", "NorthWest", "West", "SouthWest"};

    // The base runs first, so the values written here stand over whatever it set. A test that
    // wants another control scheme changes the settings before it calls LoadPanel.
    void SetUp() override {
        VehicleTest::SetUp();
        settings->controllerType = ControlScheme::Mobile;
        settings->useAccelerometerForSteering = false;
        settings->useSteeringWheelForSteering = false;
        settings->units = SpeedUnit::KMH;
        settings->uiType = UiType::UI;
        Random::Seed(7);
    }
    // The router is reached through static calls, so a press can outlast the test that made it;
    // the two-arrow test, for one, ends with Right still held. It is cleared before the base tears
    // down its own part.
    void TearDown() override {
        PointerRouter::Clear();
        VehicleTest::TearDown();
    }

    // `pushable`: the car carries a stunt force for the drag ring to fire.
    void LoadPanel(bool pushable = true) {
        // LoadCar receives two callbacks, one that equips the car and one that builds the panel in
        // the scene. With `pushable` false the car gets no RecordingForce, and Force() must not be
        // called.
        LoadCar({.configure =
                     [pushable](CarController& c) {
                         c.useNOS = true;
                         if (pushable) {
                             c.gameObject().AddComponent<RecordingForce>();
                         }
                     }},
                [this](Scene& scene) { BuildPanel(scene); });
        // The panel arranges its buttons from its first update on.
        Step();
    }

    // The position is an offset from the anchor. On the 1280 by 720 canvas, anchor (1, 0) with
    // position (-100, 100) puts the centre at (1180, 100). Each call adds a RectTransform, so call
    // it once per object.
    static RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size) {
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchor(anchor);
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    // The lever must stay the first child, since the handbrake test fetches it with GetChild(0).
    // The button component goes on last, when the image and the lever are already there.
    PedalButton& Pedal(GameObject& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position) {
        GameObject& object = parent.CreateChild(name);
        Place(object, anchor, position, {120.0f, 120.0f});
        object.AddComponent<Image>();
        object.CreateChild("Lever");
        return object.AddComponent<PedalButton>();
    }

    void BuildPanel(Scene& scene) {
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        // The panel has an object of its own beside the buttons, not above them, so switching a
        // button off leaves the panel's object active.
        GameObject& holder = canvas.CreateChild("Panel");
        auto& p = holder.AddComponent<DrivingControls>();
        // Centres 150 units apart and squares of 120 leave a gap of 30 between neighbours.
        p.gasButton = Pedal(canvas, "Gas", {1.0f, 0.0f}, {-100.0f, 100.0f});
        p.brakeButton = Pedal(canvas, "Brake", {1.0f, 0.0f}, {-250.0f, 100.0f});
        p.leftButton = Pedal(canvas, "Left", {0.0f, 0.0f}, {100.0f, 100.0f});
        p.rightButton = Pedal(canvas, "Right", {0.0f, 0.0f}, {250.0f, 100.0f});
        p.handbrakeButton = Pedal(canvas, "Handbrake", {1.0f, 0.0f}, {-400.0f, 100.0f});

        GameObject& wheelHolder = canvas.CreateChild("SteeringWheel");
        // The square spans 50 to 350 on both axes, so the wheel test's touches at (200, 340),
        // (340, 200) and (205, 60) all land inside it.
        Place(wheelHolder, {0.0f, 0.0f}, {200.0f, 200.0f}, {300.0f, 300.0f});
        GameObject& wheelImage = wheelHolder.CreateChild("Wheel");
        Place(wheelImage, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
        auto& wheelController = wheelHolder.AddComponent<TouchSteeringWheel>();
        wheelController.wheelImage = wheelImage.AddComponent<Image>();
        p.steeringWheel = wheelController;

        // The force ring around (640, 360): a pivot, the drag button under it, the slices.
        GameObject& pivot = canvas.CreateChild("ForcePivot");
        p.forcePivot = Place(pivot, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
        GameObject& dragButton = pivot.CreateChild("ForceDrag");
        // As a child of the pivot, the drag button has its offset from the ring's centre as its
        // anchored position: zero at rest.
        p.forceDragBtn = Place(dragButton, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
        dragButton.AddComponent<Image>();
        dragButton.AddComponent<StuntForceButton>().mobileButtons = p;
        GameObject& line = pivot.CreateChild("ForceLine");
        p.forceLine = Place(line, {0.5f, 0.5f}, {0.0f, 0.0f}, {3.0f, 0.0f});
        GameObject& ring = canvas.CreateChild("Slices");
        Place(ring, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
        for (const char* name : kSliceNames) {
            GameObject& slice = ring.CreateChild(name);
            Place(slice, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
            auto& image = slice.AddComponent<Image>();
            // The slices lie over the point where the drags begin, and as raycast targets they
            // could take the touch meant for the drag button.
            image.raycastTarget = false;
            p.sliceImages.emplace_back(image);
        }
        ring.SetActive(false);
        p.slices = ring;
        GameObject& fill = canvas.CreateChild("ForceFill");
        // Centred at (640, 300), the fill ends at y 325, clear of the touches at (640, 360).
        Place(fill, {0.5f, 0.0f}, {0.0f, 300.0f}, {50.0f, 50.0f});
        p.forceFill_Img = fill.AddComponent<Image>();

        GameObject& dash = canvas.CreateChild("Dashboard");
        auto& d = dash.AddComponent<Dashboard>();
        d.mobileButtons = p;
        for (const char* part : {"NitroBar", "NitroMultiple", "NosEffect", "NosButton"}) {
            GameObject& object = dash.CreateChild(part);
            object.AddComponent<RectTransform>();
            auto& image = object.AddComponent<Image>();
            image.raycastTarget = false;
            // Comparing two `const char*` would compare addresses, hence the std::string. The last
            // branch takes every remaining name, so a part added to the list needs a branch of its
            // own or it replaces NosButton_Image.
            if (std::string(part) == "NitroBar") {
                d.NitroBar_Image = image;
            } else if (std::string(part) == "NitroMultiple") {
                d.NitroMultiple_Image = image;
            } else if (std::string(part) == "NosEffect") {
                d.NosEffect_Image = image;
            } else {
                d.NosButton_Image = image;
            }
        }
        d.NitroEffectPivot = dash.CreateChild("NitroPivot");
        // Panel and dashboard refer to each other, so this link can only be made once both exist.
        p.dashboardInputs = d;
        auto& display = dash.AddComponent<DashboardDisplay>();
        display.inputs = d;
        // The list holds pointers to the handles, so the loop fills the display's own fields. All
        // three objects are named "Label"; reach them through the display, not by name.
        for (Handle<Text>* label : {&display.RPMLabel, &display.KMHLabel, &display.GearLabel}) {
            GameObject& object = dash.CreateChild("Label");
            object.AddComponent<RectTransform>();
            *label = object.AddComponent<Text>();
            (*label)->raycastTarget = false;
        }

        GameObject& camera = scene.CreateObject(DriverCameraLink::kRigName);
        camera.AddComponent<RecordingCamera>();
        panel = p;
        dashboard = d;
        // The local reference hides the member of the same name, hence `this->`.
        this->display = display;
    }

    // The `true` lets the search find inactive objects too, which the tests need for hidden slices
    // and switched-off buttons.
    GameObject& Named(const std::string& name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    PedalButton& Button(const std::string& name) {
        return *Named(name).GetComponent<PedalButton>();
    }
    RecordingCamera& Camera() {
        return *Named(DriverCameraLink::kRigName).GetComponent<RecordingCamera>();
    }
    RecordingForce& Force() { return *car().gameObject().GetComponent<RecordingForce>(); }

    // These are empty until BuildPanel has run, so use them only after LoadPanel.
    Handle<DrivingControls> panel;
    Handle<Dashboard> dashboard;
    Handle<DashboardDisplay> display;
};

}  // namespace lurno::test
