#include "content/vehicleui/VehicleCanvas.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "content/UiTheme.h"
#include "content/vehicleui/VehicleSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/car/VehicleSettings.h"
#include "game/controls/Dashboard.h"
#include "game/controls/DashboardButton.h"
#include "game/controls/DashboardDisplay.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/PedalButton.h"
#include "game/controls/StuntForceButton.h"
#include "game/controls/TouchSteeringWheel.h"

namespace lurno {
namespace {

using ButtonType = DashboardButton::ButtonType;

constexpr glm::vec2 kLowerLeft{0.0f, 0.0f};
constexpr glm::vec2 kLowerRight{1.0f, 0.0f};
constexpr glm::vec2 kLowerMiddle{0.5f, 0.0f};
constexpr glm::vec2 kUpperMiddle{0.5f, 1.0f};
constexpr glm::vec2 kUpperRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kGlass{0.07f, 0.08f, 0.11f, 0.62f};
constexpr glm::vec4 kPedalTint{0.92f, 0.93f, 0.96f, 0.96f};
constexpr glm::vec4 kNitroBlue{0.05f, 0.38f, 0.85f, 1.0f};

// An image centred on its pivot at `position` from `anchor`.
Image& Sprite(GameObject& parent, std::string name, std::string_view sprite, glm::vec2 anchor,
              glm::vec2 position, glm::vec2 size, glm::vec4 colour = glm::vec4(1.0f),
              bool catchesPointers = false) {
    GameObject& object = parent.CreateChild(std::move(name));
    UiBuilder::Place(object, anchor, position, size, kCentre);
    Image& image = object.AddComponent<Image>();
    image.sprite = std::string(sprite);
    image.color = colour;
    image.raycastTarget = catchesPointers;
    return image;
}

// An image over the whole of its parent (a layer of a gauge).
Image& Layer(GameObject& parent, std::string name, std::string_view sprite, glm::vec4 colour) {
    GameObject& object = parent.CreateChild(std::move(name));
    UiBuilder::Fill(object);
    Image& image = object.AddComponent<Image>();
    image.sprite = std::string(sprite);
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

Text& Caption(GameObject& parent, std::string name, std::string_view text, float fontSize,
              glm::vec2 position, glm::vec2 size, glm::vec4 colour = UiTheme::kText) {
    GameObject& object = parent.CreateChild(std::move(name));
    UiBuilder::Place(object, kCentre, position, size, kCentre);
    Text& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.color = colour;
    label.raycastTarget = false;
    label.wrap = false;
    return label;
}

PedalButton& Pedal(GameObject& canvas, std::string name, std::string_view sprite, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size) {
    Image& image =
        Sprite(canvas, std::move(name), sprite, anchor, position, size, kPedalTint, true);
    // Pedals squash towards their foot, as a pressed pedal would.
    image.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    image.gameObject().GetComponent<RectTransform>()->anchoredPosition.y -= size.y * 0.5f;
    return image.gameObject().AddComponent<PedalButton>();
}

// A round glossy button with a caption.
Image& RoundButton(GameObject& canvas, std::string name, std::string_view caption, glm::vec2 anchor,
                   glm::vec2 position, float diameter, glm::vec4 colour) {
    Image& image = Sprite(canvas, std::move(name), VehicleSprites::kRoundButton, anchor, position,
                          {diameter, diameter}, colour, true);
    if (!caption.empty()) {
        Caption(image.gameObject(), "Text", caption, diameter * 0.26f, {0.0f, 0.0f},
                {diameter, diameter * 0.4f}, UiTheme::kTextOnAccent);
    }
    return image;
}

void Round(Image& image, glm::vec2 size, float radius) {
    image.sprite = UiSprites::Rounded(size, radius);
}

// A small rounded pill on the top bar, bound to a dashboard action.
void DashButton(GameObject& bar, std::string name, std::string_view caption, ButtonType type,
                float x) {
    const glm::vec2 size{86.0f, 40.0f};
    GameObject& object = bar.CreateChild(std::move(name));
    UiBuilder::Place(object, {0.0f, 0.5f}, {x, 0.0f}, size, glm::vec2(0.0f, 0.5f));
    Image& image = object.AddComponent<Image>();
    Round(image, size, 12.0f);
    image.color = glm::vec4(1.0f);
    object.AddComponent<Button>();
    object.AddComponent<DashboardButton>().buttonType = type;
    Caption(object, "Text", caption, 17.0f, {0.0f, 0.0f}, size, UiTheme::kTextOnAccent);
}

// The ring of numbers round a dial face, every `every` majors.
void DialNumbers(GameObject& dial, float diameter, int majors, float sweep, int every,
                 int valueStep) {
    for (int i = 0; i <= majors; i += every) {
        const float clockwise = -VehicleSprites::kDialStart + sweep * i / majors;
        const float radians = clockwise * std::numbers::pi_v<float> / 180.0f;
        const float radius = diameter * 0.3f;
        const glm::vec2 at{radius * std::sin(radians), radius * std::cos(radians)};
        Caption(dial, fmt::format("Mark{}", i), fmt::format("{}", i * valueStep), diameter * 0.075f,
                at, {diameter * 0.2f, diameter * 0.1f}, UiTheme::kTextDim);
    }
}

// A dial face with its needle: the needle's holder is turned to the scale's zero, so the
// needle itself turns from 0 clockwise by its reading.
GameObject& Dial(GameObject& parent, std::string name, std::string_view face,
                 std::string needleName, glm::vec2 position, float diameter) {
    Image& dial =
        Sprite(parent, std::move(name), face, kLowerMiddle, position, {diameter, diameter});
    Layer(dial.gameObject(), "Glow", VehicleSprites::kSoftDisc, {0.3f, 0.55f, 1.0f, 0.12f});
    GameObject& zero = dial.gameObject().CreateChild("NeedleZero");
    UiBuilder::Fill(zero);
    zero.transform().SetLocalEulerAngles({0.0f, 0.0f, VehicleSprites::kDialStart});
    Layer(zero, std::move(needleName), VehicleSprites::kNeedle, glm::vec4(1.0f));
    return dial.gameObject();
}

Text& Lamp(GameObject& parent, std::string name, std::string_view text, glm::vec2 at,
           float fontSize = 15.0f) {
    return Caption(parent, std::move(name), text, fontSize, at, {60.0f, 22.0f});
}

void BuildDashboard(GameObject& canvas, DrivingControls& panel) {
    GameObject& dash = canvas.CreateChild("Dashboard");
    UiBuilder::Place(dash, kLowerMiddle, {0.0f, 0.0f}, {560.0f, 250.0f}, kLowerMiddle);
    auto& gauges = dash.AddComponent<Dashboard>();
    auto& display = dash.AddComponent<DashboardDisplay>();
    gauges.mobileButtons = panel;
    display.inputs = gauges;
    panel.dashboardInputs = gauges;

    constexpr float kDiameter = 230.0f;
    GameObject& rev = Dial(dash, "RevCounter", VehicleSprites::kRevDial, "RPMNeedle",
                           {-130.0f, 125.0f}, kDiameter);
    DialNumbers(rev, kDiameter, VehicleSprites::kRevMajors, VehicleSprites::kRevSweep, 1, 1);
    gauges.RPMNeedle = rev.FindDeepChild("RPMNeedle");
    display.GearLabel =
        Caption(rev, "Gear", "N", 50.0f, {0.0f, -50.0f}, {80.0f, 60.0f}, UiTheme::kAccent);
    display.RPMLabel =
        Caption(rev, "RPM", "0", 16.0f, {0.0f, -88.0f}, {90.0f, 20.0f}, UiTheme::kTextDim);
    Caption(rev, "Unit", "x1000 rpm", 12.0f, {0.0f, 30.0f}, {90.0f, 16.0f}, UiTheme::kTextDim);

    GameObject& speed = Dial(dash, "Speedometer", VehicleSprites::kSpeedDial, "KMHNeedle",
                             {130.0f, 125.0f}, kDiameter);
    DialNumbers(speed, kDiameter, VehicleSprites::kSpeedMajors, VehicleSprites::kSpeedSweep, 2, 20);
    gauges.KMHNeedle = speed.FindDeepChild("KMHNeedle");
    Text& speedText = Caption(speed, "Speed", "0", 40.0f, {0.0f, -60.0f}, {120.0f, 80.0f});
    speedText.wrap = true;
    display.KMHLabel = speedText;
    Caption(speed, "Unit", "km/h", 12.0f, {0.0f, 30.0f}, {90.0f, 16.0f}, UiTheme::kTextDim);

    // The turbo gauge, shown by the dashboard on cars with a turbo.
    constexpr float kTurbo = 84.0f;
    GameObject& turbo = Dial(dash, "TurboGauge", VehicleSprites::kTurboDial, "BoostNeedle",
                             {-262.0f, 205.0f}, kTurbo);
    Caption(turbo, "Unit", "TURBO", 10.0f, {0.0f, -24.0f}, {60.0f, 14.0f}, UiTheme::kTextDim);
    gauges.turboGauge = turbo;
    gauges.BoostNeedle = turbo.FindDeepChild("BoostNeedle");
    turbo.SetActive(false);

    // Warning lamps in a strip over the dials, indicator arrows at its ends.
    Image& strip =
        Sprite(dash, "LampStrip", "", kLowerMiddle, {0.0f, 262.0f}, {300.0f, 30.0f}, kGlass);
    Round(strip, {300.0f, 30.0f}, 15.0f);
    display.ABS = Lamp(dash, "ABSLamp", "ABS", {-90.0f, 262.0f - 125.0f});
    display.ESP = Lamp(dash, "ESPLamp", "ESP", {-30.0f, 262.0f - 125.0f});
    display.Park = Lamp(dash, "ParkLamp", "(P)", {30.0f, 262.0f - 125.0f});
    display.Headlights = Lamp(dash, "HeadlightsLamp", "LIGHT", {90.0f, 262.0f - 125.0f}, 13.0f);
    display.leftIndicator = Sprite(dash, "LeftLamp", VehicleSprites::kArrowLeft, kLowerMiddle,
                                   {-172.0f, 262.0f}, {26.0f, 26.0f});
    display.rightIndicator = Sprite(dash, "RightLamp", VehicleSprites::kArrowRight, kLowerMiddle,
                                    {172.0f, 262.0f}, {26.0f, 26.0f});
    gauges.handbrakeLever = dash.FindChild("ParkLamp");
}

void BuildNitrous(GameObject& canvas, DrivingControls& panel) {
    Dashboard& gauges = *panel.dashboardInputs;
    constexpr glm::vec2 kAt{-108.0f, 310.0f};
    GameObject& gauge = canvas.CreateChild("NitroGauge");
    UiBuilder::Place(gauge, kLowerRight, kAt, {156.0f, 156.0f}, kCentre);
    gauges.NOSGauge = gauge;
    Image& track =
        Layer(gauge, "NitroTrack", VehicleSprites::kGaugeRing, {1.0f, 1.0f, 1.0f, 0.16f});
    track.type = Image::Type::Filled;
    track.fillMethod = Image::FillMethod::Radial360;
    track.fillAmount = Dashboard::kNitroRingShare;
    Image& bar = Layer(gauge, "NitroBar", VehicleSprites::kGaugeRing, NitroGradient{}.colour1);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Radial360;
    gauges.NitroBar_Image = bar;
    Image& bonus =
        Layer(gauge, "NitroBonus", VehicleSprites::kGaugeRing, {0.0f, 1.0f, 0.45f, 1.0f});
    bonus.type = Image::Type::Filled;
    bonus.fillMethod = Image::FillMethod::Radial360;
    bonus.gameObject().SetActive(false);
    gauges.NitroMultiple_Image = bonus;
    GameObject& pivot = gauge.CreateChild("NitroPivot");
    UiBuilder::Fill(pivot);
    gauges.NitroEffectPivot = pivot;
    Image& effect = Sprite(pivot, "NitroEffect", VehicleSprites::kSoftDisc, kUpperMiddle,
                           {0.0f, -7.0f}, {46.0f, 46.0f}, NitroGradient{}.effectTint);
    effect.gameObject().SetActive(false);
    gauges.NosEffect_Image = effect;

    // The dashboard paints the button white, or green inside the bonus window.
    Image& button = RoundButton(canvas, "NOS", "NOS", kLowerRight, kAt, 112.0f, glm::vec4(1.0f));
    button.gameObject().FindChild("Text")->GetComponent<Text>()->color = kNitroBlue;
    gauges.NosButton_Image = button;
    panel.NOSButton = button.gameObject();
    // Nitrous answers the finger going down: the bonus is about timing.
    Handle<Dashboard> dashboard(gauges);
    button.gameObject().AddComponent<EventTrigger>().onPointerDown.AddListener(
        [dashboard](const PointerEventData&) {
            if (Dashboard* inputs = dashboard.Get()) {
                inputs->NosActive();
            }
        });
}

void BuildForceRing(GameObject& canvas, DrivingControls& panel) {
    constexpr glm::vec2 kAt{-250.0f, 390.0f};
    Image& fill =
        Sprite(canvas, "ForceFill", VehicleSprites::kGaugeRing, kLowerRight, kAt, {112.0f, 112.0f});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    panel.forceFill_Img = fill;

    GameObject& ring = canvas.CreateChild("Slices");
    UiBuilder::Place(ring, kLowerRight, kAt, {470.0f, 470.0f}, kCentre);
    // Child k sits 45k degrees anticlockwise of straight down, as the panel counts them.
    constexpr std::array<const char*, 8> kDirections = {"S", "SE", "E", "NE", "N", "NW", "W", "SW"};
    for (size_t k = 0; k < kDirections.size(); ++k) {
        Image& slice = Layer(ring, kDirections[k], VehicleSprites::kSlice,
                             {0.0f, 0.0f, 0.0f, 134.0f / 255.0f});
        slice.gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * k});
        Caption(slice.gameObject(), "Text", kDirections[k], 22.0f, {0.0f, -188.0f}, {60.0f, 30.0f},
                UiTheme::kText)
            .gameObject()
            .transform()
            .SetLocalEulerAngles({0.0f, 0.0f, -45.0f * k});
        panel.sliceImages.emplace_back(slice);
    }
    auto& animator = ring.AddComponent<UiAnimator>();
    UiAnimationClip open;
    open.scale = UiCurve::Line(0.6f, 1.0f, 0.15f, true);
    open.alpha = UiCurve::Line(0.0f, 1.0f, 0.12f);
    animator.states.push_back({"Closed", {}});
    animator.states.push_back({std::string(DrivingControls::kSlicesOpenState), open});
    ring.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ring.SetActive(false);
    panel.slices = ring;

    GameObject& pivot = canvas.CreateChild("ForcePivot");
    panel.forcePivot = UiBuilder::Place(pivot, kLowerRight, kAt, {4.0f, 4.0f}, kCentre);
    GameObject& line = pivot.CreateChild("ForceLine");
    RectTransform& lineRect =
        UiBuilder::Place(line, kCentre, {0.0f, 0.0f}, {3.0f, 0.0f}, glm::vec2(0.5f, 1.0f));
    panel.forceLine = lineRect;
    Image& lineImage = line.AddComponent<Image>();
    lineImage.color = {1.0f, 1.0f, 1.0f, 0.8f};
    lineImage.raycastTarget = false;
    Image& button = RoundButton(pivot, "ForceButton", "", kCentre, {0.0f, 0.0f}, 84.0f,
                                {0.55f, 0.35f, 1.0f, 1.0f});
    Caption(button.gameObject(), "Text", "STUNT", 17.0f, {0.0f, 0.0f}, {84.0f, 24.0f});
    panel.forceDragBtn = button.gameObject().GetComponent<RectTransform>();
    button.gameObject().AddComponent<StuntForceButton>().mobileButtons = panel;
}

void BuildSteering(GameObject& canvas, DrivingControls& panel) {
    // High enough that the brake pedal, which moves under the left arrow in tilt mode, stays
    // on screen.
    panel.leftButton = Pedal(canvas, "Left", VehicleSprites::kArrowLeft, kLowerLeft,
                             {104.0f, 150.0f}, {136.0f, 136.0f});
    panel.rightButton = Pedal(canvas, "Right", VehicleSprites::kArrowRight, kLowerLeft,
                              {262.0f, 150.0f}, {136.0f, 136.0f});

    GameObject& holder = canvas.CreateChild("SteeringWheel");
    UiBuilder::Place(holder, kLowerLeft, {190.0f, 180.0f}, {290.0f, 290.0f}, kCentre);
    auto& wheel = holder.AddComponent<TouchSteeringWheel>();
    Image& image = Layer(holder, "Wheel", VehicleSprites::kWheel, {0.92f, 0.93f, 0.96f, 0.95f});
    image.raycastTarget = true;
    wheel.wheelImage = image;
    holder.SetActive(false);
    panel.steeringWheel = wheel;

    // The gear lever: drive at the top, neutral, reverse at the bottom.
    GameObject& gear = canvas.CreateChild("GearButton");
    UiBuilder::Place(gear, kLowerLeft, {56.0f, 450.0f}, {64.0f, 200.0f}, kCentre);
    Image& plate = gear.AddComponent<Image>();
    Round(plate, {64.0f, 200.0f}, 28.0f);
    plate.color = kGlass;
    plate.raycastTarget = false;
    auto& lever = gear.AddComponent<DashboardButton>();
    lever.buttonType = ButtonType::Gear;
    GameObject& track = gear.CreateChild("GearLever");
    UiBuilder::Fill(track, 4.0f);
    Image& trackImage = track.AddComponent<Image>();
    trackImage.color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the finger along the whole track
    auto& scrollbar = track.AddComponent<Scrollbar>();
    scrollbar.direction = Scrollbar::Direction::TopToBottom;
    scrollbar.SetSize(0.3f);
    GameObject& handle = track.CreateChild("Handle");
    RectTransform& handleRect = UiBuilder::Fill(handle);
    Image& knob = handle.AddComponent<Image>();
    Round(knob, {56.0f, 56.0f}, 22.0f);
    knob.color = UiTheme::kAccent;
    knob.raycastTarget = false;
    scrollbar.handleRect = handleRect;
    scrollbar.SetValueWithoutNotify(0.0f);
    const char* marks[] = {"D", "N", "R"};
    for (int i = 0; i < 3; ++i) {
        Caption(gear, marks[i], marks[i], 20.0f, {52.0f, 68.0f - 68.0f * i}, {30.0f, 26.0f},
                UiTheme::kTextDim);
    }
    panel.gearButton = gear;
}

void BuildTopBar(GameObject& canvas, DrivingControls& panel) {
    GameObject& bar = canvas.CreateChild("DashButtons");
    constexpr float kWidth = 8 * 86.0f + 7 * 8.0f + 24.0f;
    UiBuilder::Place(bar, kUpperMiddle, {0.0f, -16.0f}, {kWidth, 56.0f}, kUpperMiddle);
    Image& plate = bar.AddComponent<Image>();
    Round(plate, {kWidth, 56.0f}, 24.0f);
    plate.color = kGlass;
    plate.raycastTarget = false;
    struct Entry {
        const char* name;
        const char* caption;
        ButtonType type;
    };
    const Entry entries[] = {{"StartEngine", "ENGINE", ButtonType::Start},
                             {"ABS", "ABS", ButtonType::ABS},
                             {"ESP", "ESP", ButtonType::ESP},
                             {"TCS", "TCS", ButtonType::TCS},
                             {"Headlights", "LIGHTS", ButtonType::Headlights},
                             {"LeftIndicator", "< TURN", ButtonType::LeftIndicator},
                             {"HazardLights", "HAZARD", ButtonType::HazardLights},
                             {"RightIndicator", "TURN >", ButtonType::RightIndicator}};
    float x = 12.0f;
    for (const Entry& entry : entries) {
        DashButton(bar, entry.name, entry.caption, entry.type, x);
        x += 94.0f;
    }

    Image& camera = RoundButton(canvas, "ChangeCamera", "", kUpperRight, {-58.0f, -52.0f}, 76.0f,
                                {1.0f, 1.0f, 1.0f, 0.9f});
    Sprite(camera.gameObject(), "Icon", VehicleSprites::kCamera, kCentre, {0.0f, 0.0f},
           {44.0f, 44.0f}, UiTheme::kTextOnAccent);
    Handle<DrivingControls> handle(panel);
    camera.gameObject().AddComponent<Button>().onClick.AddListener([handle] {
        if (DrivingControls* buttons = handle.Get()) {
            buttons->ChangeCamera();
        }
    });
}

void AddEventSystem(Scene& scene) {
    bool found = false;
    scene.ForEachObject([&found](GameObject& object) {
        found = found || object.GetComponent<EventSystem>() != nullptr;
    });
    if (!found) {
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
}

}  // namespace

void VehicleCanvas::RegisterSettings() {
    if (Resources::IsRegistered(VehicleSettings::kResourcePath)) {
        VehicleSettings::Shared()->controllerType = ControlScheme::Mobile;
        return;
    }
    Resources::Register<VehicleSettings>(VehicleSettings::kResourcePath, [] {
        auto settings = std::make_shared<VehicleSettings>();
        settings->controllerType = ControlScheme::Mobile;
        return settings;
    });
}

GameObject& VehicleCanvas::Add(Scene& scene) {
    RegisterSettings();
    UiSprites::Register();
    VehicleSprites::Register();
    AddEventSystem(scene);
    GameObject& canvas = UiBuilder::Canvas(scene, kName, kSortingOrder);
    // Built asleep: the components wake once every field is set.
    canvas.SetActive(false);
    GameObject& holder = canvas.CreateChild("MobileButtons");
    UiBuilder::Fill(holder);
    auto& panel = holder.AddComponent<DrivingControls>();

    BuildSteering(canvas, panel);
    BuildDashboard(canvas, panel);
    BuildNitrous(canvas, panel);
    BuildForceRing(canvas, panel);
    panel.handbrakeButton =
        Pedal(canvas, std::string(PedalButton::kHandbrakeName), VehicleSprites::kRoundButton,
              kLowerRight, {-262.0f, 240.0f}, {92.0f, 92.0f});
    Sprite(panel.handbrakeButton->gameObject(), "Lever", VehicleSprites::kHandbrake, kCentre,
           {0.0f, 0.0f}, {70.0f, 70.0f}, {0.15f, 0.16f, 0.2f, 1.0f});
    panel.brakeButton =
        Pedal(canvas, std::string(PedalButton::kBrakeName), VehicleSprites::kBrakePedal,
              kLowerRight, {-262.0f, 100.0f}, {140.0f, 140.0f});
    panel.gasButton = Pedal(canvas, std::string(PedalButton::kGasName), VehicleSprites::kGasPedal,
                            kLowerRight, {-104.0f, 124.0f}, {120.0f, 188.0f});
    BuildTopBar(canvas, panel);
    canvas.SetActive(true);
    return canvas;
}

}  // namespace lurno
