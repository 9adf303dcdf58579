/*
 * Builds the touch driving interface as one object tree on a new canvas and hands each working
 * part to the component field that uses it. The DrivingControls panel is passed through all the
 * build steps and gathers the references. The small helpers at the top place images, labels and
 * dials, and the Build functions combine them into the steering, gauges, nitrous, stunt and button
 * groups. Settings and sprites are registered first, the dashboard is built before the nitrous
 * gauge that fills in its fields, and the canvas is switched on last.
 */
#include "content/vehicleui/VehicleCanvas.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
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

// Where the parts sit, in canvas units from their corner. The thumbs rest in the lower corners
// (steering left, pedals right); the gauges sit small above the steering; the buttons pressed now
// and then run along the top. The lower middle, where the car is, and the road above it stay
// clear on every screen from 4:3 to 20:9 (the scene canvas's options and phone buttons share
// the top row, beside these).
constexpr float kTouch = UiTheme::kTouchSize;
// High enough that the brake pedal, which moves under the left arrow in tilt mode, stays on
// screen.
constexpr glm::vec2 kLeftArrowAt{100.0f, 140.0f};
// The arrows are 132 wide, so they cover x 34 to 166 and 186 to 318, with 20 units between them.
constexpr glm::vec2 kRightArrowAt{252.0f, 140.0f};
constexpr glm::vec2 kArrowSize{132.0f, 132.0f};
constexpr glm::vec2 kWheelAt{158.0f, 140.0f};
constexpr float kWheelSize = 232.0f;
constexpr glm::vec2 kGearAt{64.0f, 348.0f};
constexpr glm::vec2 kGearSize{kTouch, 180.0f};
// The gauges start at the height where the gear plate does: the plate's centre at 348 less half of
// its 180 is 258. The steering wheel reaches up to 140 + 116 = 256, so moving or enlarging any of
// the three needs a look at the others.
constexpr glm::vec2 kClusterAt{124.0f, 258.0f};  // lower left corner of the gauges
constexpr glm::vec2 kClusterSize{276.0f, 172.0f};
constexpr float kDialSize = 130.0f;
constexpr glm::vec2 kGasAt{-100.0f, 130.0f};
constexpr glm::vec2 kBrakeAt{-250.0f, 100.0f};
constexpr glm::vec2 kHandbrakeAt{-250.0f, 240.0f};
// The right-hand controls are packed closely. The gas pedal, 188 high around 130, ends at 224, and
// the nitrous ring, 140 high around 300, begins at 230. Sideways, the brake's edge at -180 leaves
// 20 units to the gas pedal's edge at -160.
constexpr glm::vec2 kNitroAt{-100.0f, 300.0f};
constexpr glm::vec2 kForceAt{-250.0f, 360.0f};
// The top row: the car's buttons right of the scene's phone button, the driving aids under the
// options and camera buttons in the upper right.
constexpr float kTopRowLeft = 358.0f;
// Positions are those of the button's centre, so half a button is added to the margin of 24 to
// keep its edges 24 from both sides of the screen.
constexpr glm::vec2 kCameraAt{-24.0f - kTouch * 0.5f, -24.0f - kTouch * 0.5f};
constexpr float kAidsTop = -24.0f - kTouch - UiTheme::kGap;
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
    // Images let pointers through unless the caller asks otherwise, so that decoration never takes
    // a touch meant for a control beneath it.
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
    // Moving the pivot to the foot would lift the image by half its height, and this takes that
    // back. The gas pedal is 188 high and centred at 130: its pivot goes to 130 - 94 = 36, and it
    // still covers 36 to 224.
    image.gameObject().GetComponent<RectTransform>()->anchoredPosition.y -= size.y * 0.5f;
    return image.gameObject().AddComponent<PedalButton>();
}

// A round glossy button with a caption.
Image& RoundButton(GameObject& canvas, std::string name, std::string_view caption, glm::vec2 anchor,
                   glm::vec2 position, float diameter, glm::vec4 colour) {
    Image& image = Sprite(canvas, std::move(name), VehicleSprites::kRoundButton, anchor, position,
                          {diameter, diameter}, colour, true);
    // With an empty caption no child is made and the caller adds its own, as the stunt button does
    // with a label of another size and the camera button with an icon.
    if (!caption.empty()) {
        Caption(image.gameObject(), "Text", caption, diameter * 0.26f, {0.0f, 0.0f},
                {diameter, diameter * 0.4f}, UiTheme::kTextOnAccent);
    }
    return image;
}

// The sprite is requested for a given size and radius, so pass the size the image really has on
// the canvas.
void Round(Image& image, glm::vec2 size, float radius) {
    image.sprite = UiSprites::Rounded(size, radius);
}

// A small rounded pill on the top bar, bound to a dashboard action.
void DashButton(GameObject& bar, std::string name, std::string_view caption, ButtonType type,
                float x) {
    const glm::vec2 size{kTouch, kTouch};
    GameObject& object = bar.CreateChild(std::move(name));
    // Anchor and pivot are both the middle of the left edge, so `x` runs from the bar's left end
    // to the button's left edge and the caller can step along the row by adding widths.
    UiBuilder::Place(object, {0.0f, 0.5f}, {x, 0.0f}, size, glm::vec2(0.0f, 0.5f));
    Image& image = object.AddComponent<Image>();
    Round(image, size, 22.0f);
    image.color = glm::vec4(1.0f);
    object.AddComponent<Button>();
    object.AddComponent<DashboardButton>().buttonType = type;
    Caption(object, "Text", caption, 17.0f, {0.0f, 0.0f}, size, UiTheme::kTextOnAccent);
}

// The ring of numbers round a dial face, every `every` majors.
void DialNumbers(GameObject& dial, float diameter, int majors, float sweep, int every,
                 int valueStep) {
    for (int i = 0; i <= majors; i += every) {
        // Degrees clockwise from the top. The product with `sweep` is taken first and in float; `i
        // / majors` alone would be an integer division and give 0 for every mark but the last.
        const float clockwise = -VehicleSprites::kDialStart + sweep * i / majors;
        const float radians = clockwise * std::numbers::pi_v<float> / 180.0f;
        const float radius = diameter * 0.3f;
        // Because the angle starts at the top and runs clockwise, sine gives x and cosine gives y:
        // 90 degrees lands at {radius, 0}, on the right of the dial.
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
    // A positive z turns anticlockwise while DialNumbers counts clockwise, hence kDialStart here
    // and its negative there. If the two disagreed, the resting needle would miss the first
    // number.
    zero.transform().SetLocalEulerAngles({0.0f, 0.0f, VehicleSprites::kDialStart});
    Layer(zero, std::move(needleName), VehicleSprites::kNeedle, glm::vec4(1.0f));
    return dial.gameObject();
}

Text& Lamp(GameObject& parent, std::string name, std::string_view text, glm::vec2 at,
           float fontSize = 15.0f) {
    return Caption(parent, std::move(name), text, fontSize, at, {46.0f, 18.0f});
}

void BuildDashboard(GameObject& canvas, DrivingControls& panel) {
    GameObject& dash = canvas.CreateChild("Dashboard");
    UiBuilder::Place(dash, kLowerLeft, kClusterAt, kClusterSize, kLowerLeft);
    auto& gauges = dash.AddComponent<Dashboard>();
    auto& display = dash.AddComponent<DashboardDisplay>();
    gauges.mobileButtons = panel;
    display.inputs = gauges;
    // BuildNitrous reaches the gauges through this field, so it has to be set before that function
    // runs.
    panel.dashboardInputs = gauges;

    // A dark plate under the cluster, so that it reads over a bright sky or snow.
    Image& plate = Layer(dash, "Plate", "", kGlass);
    Round(plate, kClusterSize, 26.0f);

    constexpr float kD = kDialSize;
    // The dial's centre is 36 + 65 = 101 above the foot, so it covers 36 to 166 of the plate's 172
    // and leaves the strip below it to the lamps. Sideways the centres are at -69 and 69, which
    // leaves 8 units between the dials and 4 at each end of the plate.
    constexpr float kDialY = 36.0f + kD * 0.5f;
    GameObject& rev = Dial(dash, "RevCounter", VehicleSprites::kRevDial, "RPMNeedle",
                           {-kD * 0.5f - 4.0f, kDialY}, kD);
    DialNumbers(rev, kD, VehicleSprites::kRevMajors, VehicleSprites::kRevSweep, 1, 1);
    // The needle hangs under NeedleZero and not directly under the dial, so this takes a deep
    // search, with the same name that was given to Dial.
    gauges.RPMNeedle = rev.FindDeepChild("RPMNeedle");
    display.GearLabel = Caption(rev, "Gear", "N", kD * 0.22f, {0.0f, -kD * 0.22f},
                                {kD * 0.35f, kD * 0.26f}, UiTheme::kAccent);
    display.RPMLabel =
        Caption(rev, "RPM", "0", 12.0f, {0.0f, -kD * 0.4f}, {kD * 0.5f, 16.0f}, UiTheme::kTextDim);
    Caption(rev, "Unit", "x1000", 10.0f, {0.0f, kD * 0.14f}, {kD * 0.5f, 14.0f}, UiTheme::kTextDim);

    GameObject& speed = Dial(dash, "Speedometer", VehicleSprites::kSpeedDial, "KMHNeedle",
                             {kD * 0.5f + 4.0f, kDialY}, kD);
    // Every second mark gets a number and a mark is worth 20, so the marks 0, 2 and 4 read 0, 40
    // and 80.
    DialNumbers(speed, kD, VehicleSprites::kSpeedMajors, VehicleSprites::kSpeedSweep, 2, 20);
    gauges.KMHNeedle = speed.FindDeepChild("KMHNeedle");
    Text& speedText =
        Caption(speed, "Speed", "0", kD * 0.19f, {0.0f, -kD * 0.24f}, {kD * 0.5f, kD * 0.26f});
    speedText.wrap = true;
    display.KMHLabel = speedText;
    Caption(speed, "Unit", "km/h", 10.0f, {0.0f, kD * 0.14f}, {kD * 0.5f, 14.0f},
            UiTheme::kTextDim);

    // The turbo gauge, shown by the dashboard on cars with a turbo, on top of the cluster.
    constexpr float kTurbo = 52.0f;
    // Measured from the foot of the cluster, the centre is at 172 + 26 - 4 = 194. The gauge thus
    // begins at 168 and overlaps the top edge of the plate by 4 units.
    GameObject& turbo = Dial(dash, "TurboGauge", VehicleSprites::kTurboDial, "BoostNeedle",
                             {0.0f, kClusterSize.y + kTurbo * 0.5f - 4.0f}, kTurbo);
    Caption(turbo, "Unit", "TURBO", 8.0f, {0.0f, -15.0f}, {40.0f, 10.0f}, UiTheme::kTextDim);
    gauges.turboGauge = turbo;
    gauges.BoostNeedle = turbo.FindDeepChild("BoostNeedle");
    turbo.SetActive(false);

    // Warning lamps along the foot of the cluster, indicator arrows at its ends: inside the
    // gauges, so that they never read as the car's own lamps.
    constexpr float kLampY = 20.0f;
    constexpr float kLampOffset = -kClusterSize.y * 0.5f;  // lamps are placed from the centre
    // The lamps are 46 wide and 50 apart, so 4 units stay free between them. Their height is 20 -
    // 86 = -66 from the centre, the same line as the indicator arrows, which are placed 20 up from
    // the foot.
    display.ABS = Lamp(dash, "ABSLamp", "ABS", {-75.0f, kLampY + kLampOffset}, 13.0f);
    display.ESP = Lamp(dash, "ESPLamp", "ESP", {-25.0f, kLampY + kLampOffset}, 13.0f);
    display.Park = Lamp(dash, "ParkLamp", "(P)", {25.0f, kLampY + kLampOffset}, 13.0f);
    display.Headlights =
        Lamp(dash, "HeadlightsLamp", "LIGHT", {75.0f, kLampY + kLampOffset}, 11.0f);
    display.leftIndicator = Sprite(dash, "LeftLamp", VehicleSprites::kArrowLeft, kLowerMiddle,
                                   {-120.0f, kLampY}, {20.0f, 20.0f});
    display.rightIndicator = Sprite(dash, "RightLamp", VehicleSprites::kArrowRight, kLowerMiddle,
                                    {120.0f, kLampY}, {20.0f, 20.0f});
    // The parking lamp serves two components: the display holds its text, and the dashboard gets
    // the whole object as its handbrake lever. The search relies on the name given to the lamp
    // above.
    gauges.handbrakeLever = dash.FindChild("ParkLamp");
}

void BuildNitrous(GameObject& canvas, DrivingControls& panel) {
    // Dereferenced without a test, so BuildDashboard must have run on this panel.
    Dashboard& gauges = *panel.dashboardInputs;
    constexpr glm::vec2 kAt = kNitroAt;
    GameObject& gauge = canvas.CreateChild("NitroGauge");
    UiBuilder::Place(gauge, kLowerRight, kAt, {140.0f, 140.0f}, kCentre);
    gauges.NOSGauge = gauge;
    Image& track =
        Layer(gauge, "NitroTrack", VehicleSprites::kGaugeRing, {1.0f, 1.0f, 1.0f, 0.16f});
    track.type = Image::Type::Filled;
    track.fillMethod = Image::FillMethod::Radial360;
    // The track is the faint bed of the bar and gets its share of the ring once, here. The bar and
    // the bonus get no amount, as their images are handed to the dashboard.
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
    // The effect hangs 6 units below the top edge of this holder, which is as large as the gauge.
    // Turning the holder therefore carries the effect round the ring, 70 - 6 = 64 units from the
    // centre.
    GameObject& pivot = gauge.CreateChild("NitroPivot");
    UiBuilder::Fill(pivot);
    gauges.NitroEffectPivot = pivot;
    Image& effect = Sprite(pivot, "NitroEffect", VehicleSprites::kSoftDisc, kUpperMiddle,
                           {0.0f, -6.0f}, {40.0f, 40.0f}, NitroGradient{}.effectTint);
    effect.gameObject().SetActive(false);
    gauges.NosEffect_Image = effect;

    // The dashboard paints the button white, or green inside the bonus window.
    Image& button = RoundButton(canvas, "NOS", "NOS", kLowerRight, kAt, 100.0f, glm::vec4(1.0f));
    // The label can be found only because the caption is not empty; RoundButton makes no "Text"
    // child for an empty one, and there would be nothing to dereference.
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
    constexpr glm::vec2 kAt = kForceAt;
    // Made before the button, so it is drawn beneath it. The fill, the slices and the pivot all
    // use the same centre, and moving kForceAt moves them together.
    Image& fill =
        Sprite(canvas, "ForceFill", VehicleSprites::kGaugeRing, kLowerRight, kAt, {124.0f, 124.0f});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    panel.forceFill_Img = fill;

    GameObject& ring = canvas.CreateChild("Slices");
    UiBuilder::Place(ring, kLowerRight, kAt, {470.0f, 470.0f}, kCentre);
    // Child k sits 45k degrees anticlockwise of straight down, as the panel counts them.
    constexpr std::array<const char*, 8> kDirections = {"South", "SouthEast", "East", "NorthEast",
                                                        "North", "NorthWest", "West", "SouthWest"};
    constexpr std::array<const char*, 8> kLabels = {"S", "SE", "E", "NE", "N", "NW", "W", "SW"};
    for (size_t k = 0; k < kDirections.size(); ++k) {
        Image& slice = Layer(ring, kDirections[k], VehicleSprites::kSlice,
                             {0.0f, 0.0f, 0.0f, 134.0f / 255.0f});
        slice.gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * k});
        // The label is turned back by the angle of its slice so that it stays upright. For East, k
        // is 2: the slice turns by 90 degrees, which brings the label from {0, -188} to {188, 0},
        // and the label's own -90 levels the text again.
        Caption(slice.gameObject(), "Text", kLabels[k], 22.0f, {0.0f, -188.0f}, {60.0f, 30.0f},
                UiTheme::kText)
            .gameObject()
            .transform()
            .SetLocalEulerAngles({0.0f, 0.0f, -45.0f * k});
        // The index in this list is the direction, so the slices have to be added in the order of
        // kDirections.
        panel.sliceImages.emplace_back(slice);
    }
    auto& animator = ring.AddComponent<UiAnimator>();
    UiAnimationClip open;
    open.scale = UiCurve::Line(0.6f, 1.0f, 0.15f, true);
    open.alpha = UiCurve::Line(0.0f, 1.0f, 0.12f);
    animator.states.push_back({"Closed", {}});
    animator.states.push_back({std::string(DrivingControls::kSlicesOpenState), open});
    // The open ring is 470 across and lies over the handbrake and the nitrous button, so the group
    // as a whole must leave pointers to them.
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
    // Added after the line, so that the button covers the end where the line starts.
    Image& button = RoundButton(pivot, "ForceButton", "", kCentre, {0.0f, 0.0f}, kTouch,
                                {0.55f, 0.35f, 1.0f, 1.0f});
    Caption(button.gameObject(), "Text", "STUNT", 17.0f, {0.0f, 0.0f}, {kTouch, 24.0f});
    panel.forceDragBtn = button.gameObject().GetComponent<RectTransform>();
    button.gameObject().AddComponent<StuntForceButton>().mobileButtons = panel;
}

void BuildSteering(GameObject& canvas, DrivingControls& panel) {
    panel.leftButton =
        Pedal(canvas, "Left", VehicleSprites::kArrowLeft, kLowerLeft, kLeftArrowAt, kArrowSize);
    panel.rightButton =
        Pedal(canvas, "Right", VehicleSprites::kArrowRight, kLowerLeft, kRightArrowAt, kArrowSize);

    GameObject& holder = canvas.CreateChild("SteeringWheel");
    UiBuilder::Place(holder, kLowerLeft, kWheelAt, {kWheelSize, kWheelSize}, kCentre);
    auto& wheel = holder.AddComponent<TouchSteeringWheel>();
    Image& image = Layer(holder, "Wheel", VehicleSprites::kWheel, {0.92f, 0.93f, 0.96f, 0.95f});
    // Layer makes images that let pointers through, but the wheel has to be grabbed.
    image.raycastTarget = true;
    wheel.wheelImage = image;
    // The wheel covers x 42 to 274, over the same ground as the arrows, so only one of the two can
    // be shown at a time. The arrows are the ones left visible here.
    holder.SetActive(false);
    panel.steeringWheel = wheel;

    // The gear lever: drive at the top, neutral, reverse at the bottom.
    GameObject& gear = canvas.CreateChild("GearButton");
    UiBuilder::Place(gear, kLowerLeft, kGearAt, kGearSize, kCentre);
    Image& plate = gear.AddComponent<Image>();
    Round(plate, kGearSize, 30.0f);
    plate.color = kGlass;
    // The plate takes no touches; the lever is moved by the track laid over it.
    plate.raycastTarget = false;
    auto& lever = gear.AddComponent<DashboardButton>();
    lever.buttonType = ButtonType::Gear;
    // The knob runs down the left of the plate, the letters stand on its right.
    constexpr float kMarkRoom = 30.0f;
    GameObject& track = gear.CreateChild("GearLever");
    RectTransform& trackRect = UiBuilder::Fill(track, 4.0f);
    trackRect.sizeDelta.x -= kMarkRoom;
    // Narrowing takes 15 units from either side. The shift by 15 to the left gives them all to the
    // right side, so the left edge stays at its margin of 4 and a column of 30 is free for the
    // letters.
    trackRect.anchoredPosition.x = -kMarkRoom * 0.5f;
    Image& trackImage = track.AddComponent<Image>();
    trackImage.color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the finger along the whole track
    auto& scrollbar = track.AddComponent<Scrollbar>();
    scrollbar.direction = Scrollbar::Direction::TopToBottom;
    scrollbar.SetSize(0.3f);
    GameObject& handle = track.CreateChild("Handle");
    RectTransform& handleRect = UiBuilder::Fill(handle);
    Image& knob = handle.AddComponent<Image>();
    // The size follows from the track: the width is the plate's less two margins of 4 and the
    // letter column. The height of 50 is close to the handle's share of the track, 0.3 of 180 - 8
    // = 172, which is 51.6. Change the share and this should follow.
    Round(knob, {kGearSize.x - 8.0f - kMarkRoom, 50.0f}, 18.0f);
    knob.color = UiTheme::kAccent;
    knob.raycastTarget = false;
    scrollbar.handleRect = handleRect;
    // With the direction top to bottom, 0 is the upper end, so the lever starts at D. Setting it
    // without notifying keeps the half-built panel from reacting to a gear change.
    scrollbar.SetValueWithoutNotify(0.0f);
    const char* marks[] = {"D", "N", "R"};
    for (int i = 0; i < 3; ++i) {
        // The letters stand level with the knob's three rests. The knob can travel 172 - 51.6 =
        // 120.4, so its centre lies about 60 above the middle, on it, or 60 below. The x is the
        // middle of the free column at the right.
        Caption(gear, marks[i], marks[i], 20.0f,
                {kGearSize.x * 0.5f - kMarkRoom * 0.5f - 4.0f, 60.0f - 60.0f * i}, {26.0f, 26.0f},
                UiTheme::kText);
    }
    panel.gearButton = gear;
}

// One button of a strip. The pointers are not owned and must outlive the call that builds the
// strip; the tables in BuildTopBar use literals.
struct DashEntry {
    const char* name;
    const char* caption;
    ButtonType type;
};

// A glass strip of dashboard buttons, `anchor` being its corner on the canvas and `at` that
// corner's place.
void ButtonStrip(GameObject& canvas, std::string name, std::span<const DashEntry> entries,
                 glm::vec2 anchor, glm::vec2 at) {
    constexpr float kPad = 6.0f;
    // One pad before each button and one after the last: five buttons take five widths and six
    // pads.
    const float width = entries.size() * (kTouch + kPad) + kPad;
    const glm::vec2 size{width, kTouch + 2.0f * kPad};
    GameObject& bar = canvas.CreateChild(std::move(name));
    // The corner is both anchor and pivot, so a longer table widens the strip away from its corner
    // and the corner stays put.
    UiBuilder::Place(bar, anchor, at, size, anchor);
    Image& plate = bar.AddComponent<Image>();
    Round(plate, size, 26.0f);
    plate.color = kGlass;
    plate.raycastTarget = false;
    float x = kPad;
    for (const DashEntry& entry : entries) {
        DashButton(bar, entry.name, entry.caption, entry.type, x);
        x += kTouch + kPad;
    }
}

void BuildTopBar(GameObject& canvas, DrivingControls& panel) {
    constexpr DashEntry kCarButtons[] = {{"StartEngine", "ENGINE", ButtonType::Start},
                                         {"Headlights", "LIGHTS", ButtonType::Headlights},
                                         {"LeftIndicator", "< TURN", ButtonType::LeftIndicator},
                                         {"HazardLights", "HAZARD", ButtonType::HazardLights},
                                         {"RightIndicator", "TURN >", ButtonType::RightIndicator}};
    constexpr DashEntry kAids[] = {{"ABS", "ABS", ButtonType::ABS},
                                   {"ESP", "ESP", ButtonType::ESP},
                                   {"TCS", "TCS", ButtonType::TCS}};
    // Each strip is moved outwards by its pad of 6 so that the buttons, not the plate, keep to the
    // grid. The first button starts exactly at kTopRowLeft, and its top is at -18 - 6 = -24, level
    // with the camera button. The aids' right edge comes out at -24 in the same way.
    ButtonStrip(canvas, "DashButtons", kCarButtons, {0.0f, 1.0f}, {kTopRowLeft - 6.0f, -18.0f});
    ButtonStrip(canvas, "AidButtons", kAids, kUpperRight, {-18.0f, kAidsTop + 6.0f});

    Image& camera = RoundButton(canvas, "ChangeCamera", "", kUpperRight, kCameraAt, kTouch,
                                {1.0f, 1.0f, 1.0f, 0.9f});
    Sprite(camera.gameObject(), "Icon", VehicleSprites::kCamera, kCentre, {0.0f, 0.0f},
           {52.0f, 52.0f}, UiTheme::kTextOnAccent);
    Handle<DrivingControls> handle(panel);
    camera.gameObject().AddComponent<Button>().onClick.AddListener([handle] {
        if (DrivingControls* buttons = handle.Get()) {
            buttons->ChangeCamera();
        }
    });
}

// Adds an event system only if the scan finds none, so a scene with other canvases does not get a
// second. Once `found` is true, the remaining objects are no longer asked for the component.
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

// Both paths lead to the touch scheme. Settings that are already registered are changed in place
// and keep their other values; otherwise a factory is registered that sets the scheme on a new
// object.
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
    // Called before anything is built, so that the components find the touch scheme in the
    // settings when the canvas wakes at the end.
    RegisterSettings();
    UiSprites::Register();
    // Images name their sprites by string, so both sets are registered before the first image is
    // made.
    VehicleSprites::Register();
    AddEventSystem(scene);
    GameObject& canvas = UiBuilder::Canvas(scene, kName, kSortingOrder);
    // Built asleep: the components wake once every field is set.
    canvas.SetActive(false);
    GameObject& holder = canvas.CreateChild("MobileButtons");
    UiBuilder::Fill(holder);
    // The component sits on a child of its own, and the controls built below are siblings of that
    // child. It gets them through its fields, so a new control needs a field set here or in a
    // Build function.
    auto& panel = holder.AddComponent<DrivingControls>();

    BuildSteering(canvas, panel);
    BuildDashboard(canvas, panel);
    BuildNitrous(canvas, panel);
    BuildForceRing(canvas, panel);
    panel.handbrakeButton =
        Pedal(canvas, std::string(PedalButton::kHandbrakeName), VehicleSprites::kRoundButton,
              kLowerRight, kHandbrakeAt, {kTouch, kTouch});
    // As a child of the button the icon is squashed along with it, and it lets pointers through so
    // that the finger meets the button.
    Sprite(panel.handbrakeButton->gameObject(), "Lever", VehicleSprites::kHandbrake, kCentre,
           {0.0f, 0.0f}, {72.0f, 72.0f}, {0.15f, 0.16f, 0.2f, 1.0f});
    panel.brakeButton = Pedal(canvas, std::string(PedalButton::kBrakeName),
                              VehicleSprites::kBrakePedal, kLowerRight, kBrakeAt, {140.0f, 140.0f});
    panel.gasButton = Pedal(canvas, std::string(PedalButton::kGasName), VehicleSprites::kGasPedal,
                            kLowerRight, kGasAt, {120.0f, 188.0f});
    BuildTopBar(canvas, panel);
    canvas.SetActive(true);
    return canvas;
}

}  // namespace lurno
