/*
 * Turns touch buttons, steering wheel, tilt, keys and gamepad into one set of inputs and writes
 * them to the player's cars and the active bike every frame. Update first lays out the widgets for
 * the steering mode, then reads and sums the sources, clamps the sums and writes them out.
 * WriteCars also reads the push charge back from the car, and UpdateForceWidget, which must run
 * after it, draws that charge and follows the drag. The button events start and end that drag and
 * spend the charge. Only the Mobile scheme keeps the component running after Start.
 */
#include "game/controls/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"
#include "game/bike/BikeControl.h"
#include "game/camera/DriverCameraLink.h"
#include "game/car/CarController.h"
#include "game/car/CarForce.h"
#include "game/controls/Dashboard.h"
#include "game/controls/DashboardButton.h"
#include "game/controls/PedalButton.h"
#include "game/controls/TouchSteeringWheel.h"
#include "game/flow/GamePause.h"

namespace lurno {
namespace {

constexpr glm::vec4 kForceFull{0.0f, 1.0f, 106.0f / 255.0f, 200.0f / 255.0f};
constexpr glm::vec4 kForceCharging{93.0f / 255.0f, 0.0f, 1.0f, 150.0f / 255.0f};
constexpr glm::vec4 kSliceLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSliceDim{0.0f, 0.0f, 0.0f, 134.0f / 255.0f};
// Eight slices of 45 degrees fill the circle; the sector width is written out in UpdateForceWidget
// and has to change with this count.
constexpr int kSliceCount = 8;

// A missing button counts as not pressed, so a panel may leave out any pedal.
float Press(const Handle<PedalButton>& button) {
    const PedalButton* controller = button.Get();
    return controller != nullptr ? controller->pressValue : 0.0f;
}

// Acts only on a real change, because ArrangeForMode calls it every frame for widgets that mostly
// stay as they are.
void Show(GameObject* object, bool visible) {
    if (object != nullptr && object->activeSelf() != visible) {
        object->SetActive(visible);
    }
}

template <typename T>
GameObject* ObjectOf(const Handle<T>& handle) {
    T* component = handle.Get();
    return component != nullptr ? &component->gameObject() : nullptr;
}

// A missing object does not count as hidden. ArrangeForMode uses this to notice the frame in which
// a mode begins.
bool Hidden(GameObject* object) {
    return object != nullptr && !object->activeSelf();
}

float Degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

// Rebuilds the list from nothing, which also drops cars that are gone. AI cars and cars nobody
// drives are included, so users of the list must test IsPlayerCar themselves.
void DrivingControls::CollectCars(std::vector<Handle<CarController>>& out) {
    out.clear();
    for (Scene* scene : SceneManager::LoadedScenes()) {
        // A map keeps a hidden template of every catalogue car; only cars in play count.
        scene->ForEachObject([&out](GameObject& object) {
            auto* car = object.GetComponent<CarController>();
            if (car != nullptr && car->isActiveAndEnabled()) {
                out.emplace_back(car);
            }
        });
    }
}

bool DrivingControls::IsPlayerCar(const CarController& car) {
    // A hidden car (a template kept for spawning) is nobody's to drive.
    return car.canControl && !car.AIController && car.isActiveAndEnabled();
}

void DrivingControls::OnEnable() {
    // AI spawns are skipped to save a walk through the scenes. The direct call below finds cars
    // that were there before the subscription.
    spawned_ = CarController::OnPlayerSpawned.Subscribe([this](CarController& car) {
        if (!car.AIController) {
            CollectCars(carControllers);
        }
    });
    CollectCars(carControllers);
}

void DrivingControls::OnDisable() {
    spawned_.Cancel();
}

void DrivingControls::Start() {
    // Kept for its scale factor, which UpdateForceWidget needs to convert touch positions.
    rootCanvas_ = gameObject().GetComponentInParent<Canvas>();
    if (settings_->controllerType == ControlScheme::Mobile) {
        if (GameObject* brake = ObjectOf(brakeButton)) {
            if (auto* rect = brake->GetComponent<RectTransform>()) {
                // The home position has to be taken before ArrangeForMode first moves the brake,
                // since every later return to it uses this value.
                brakeButtonHome = rect->anchoredPosition;
            }
        }
        return;
    }
    HideButtons();
    // With any other scheme the component switches itself off, so Update stops reading and writing
    // inputs.
    SetEnabled(false);
}

void DrivingControls::HideButtons() {
    Show(ObjectOf(gasButton), false);
    Show(ObjectOf(leftButton), false);
    Show(ObjectOf(rightButton), false);
    Show(ObjectOf(brakeButton), false);
    Show(ObjectOf(handbrakeButton), false);
    Show(ObjectOf(steeringWheel), false);
    Show(NOSButton.Get(), false);
    Show(gearButton.Get(), false);
}

// Moves the brake to 60 canvas units below the left button's centre. With left at (100, 200) and
// the brake at (500, 120) the target is (100, 140) and the shift (-400, 20). Repeating this each
// frame is harmless, as the gap is then zero.
void DrivingControls::PlaceBrakeUnderLeft() {
    GameObject* left = ObjectOf(leftButton);
    GameObject* brake = ObjectOf(brakeButton);
    if (left == nullptr || brake == nullptr) {
        return;
    }
    auto* leftRect = left->GetComponent<RectTransform>();
    auto* brakeRect = brake->GetComponent<RectTransform>();
    if (leftRect == nullptr || brakeRect == nullptr) {
        return;
    }
    // The two buttons hang from different anchors: move the brake by the gap between them
    // on the canvas.
    const glm::vec2 target = leftRect->CanvasRect().center() + glm::vec2(0.0f, -60.0f);
    brakeRect->anchoredPosition += target - brakeRect->CanvasRect().center();
}

// Shows the widgets of one steering mode and hides the others. The wheel wins when both settings
// are on, and its branch clears the tilt flag in the shared settings.
void DrivingControls::ArrangeForMode() {
    GameObject* wheel = ObjectOf(steeringWheel);
    GameObject* left = ObjectOf(leftButton);
    GameObject* right = ObjectOf(rightButton);
    auto brakeHome = [this] {
        if (GameObject* brake = ObjectOf(brakeButton)) {
            if (auto* rect = brake->GetComponent<RectTransform>()) {
                rect->anchoredPosition = brakeButtonHome;
            }
        }
    };
    if (settings_->useSteeringWheelForSteering) {
        settings_->useAccelerometerForSteering = false;
        // A hidden wheel means the mode has just begun, so the brake goes home once and is not
        // reset every frame.
        if (Hidden(wheel)) {
            Show(wheel, true);
            brakeHome();
        }
        Show(left, false);
        Show(right, false);
    } else if (settings_->useAccelerometerForSteering) {
        settings_->useSteeringWheelForSteering = false;
        PlaceBrakeUnderLeft();
        Show(wheel, false);
        Show(left, false);
        Show(right, false);
    } else {
        Show(wheel, false);
        // The left button is hidden in both other modes, so finding it hidden here marks the
        // return to button steering, when the brake must leave its tilt position.
        if (Hidden(left)) {
            brakeHome();
            Show(left, true);
        }
        Show(right, true);
    }
}

// The member values hold the touch and tilt input alone; the locals copied from them also take
// keys and gamepad. Sums stay unclamped until they are written, so left and right pressed together
// cancel to 0, while right plus a full right key makes 2 and is cut to 1.
void DrivingControls::Update() {
    ArrangeForMode();
    gasValue = Press(gasButton);
    brakeValue = Press(brakeButton);
    leftValue = Press(leftButton);
    rightValue = Press(rightButton);
    handbrakeValue = Press(handbrakeButton);
    const TouchSteeringWheel* wheel = steeringWheel.Get();
    wheelValue = wheel != nullptr ? wheel->input : 0.0f;
    tiltValue = settings_->useAccelerometerForSteering
                    ? Input::acceleration().x * settings_->gyroSensitivity
                    : 0.0f;
    float gas = gasValue;
    float brake = brakeValue;
    float steer = tiltValue + wheelValue + rightValue - leftValue;
    float handbrake = handbrakeValue;
    // Under a pause the keys and buttons are the options' (one being chosen), not the car's.
    if (!GamePause::paused()) {
        ReadKeyboard(gas, brake, steer, handbrake);
    }
    WriteBike(math::Clamp01(gas), math::Clamp01(brake), std::clamp(steer, -1.0f, 1.0f));
    WriteCars(math::Clamp01(gas), math::Clamp01(brake), std::clamp(steer, -1.0f, 1.0f),
              math::Clamp01(handbrake));
    UpdateForceWidget();
}

// Adds to the values passed in, so touch and keys work side by side; only the handbrake is set
// outright to 1.
void DrivingControls::ReadKeyboard(float& gas, float& brake, float& steer, float& handbrake) {
    // One axis serves both pedals: 0.6 adds 0.6 to the gas, and -0.6 adds 0.6 to the brake.
    const float vertical = Input::GetAxis(settings_->verticalInput);
    gas += std::max(vertical, 0.0f) + Input::GetGamepadAxis(GamepadAxis::RightTrigger);
    brake += std::max(-vertical, 0.0f) + Input::GetGamepadAxis(GamepadAxis::LeftTrigger);
    steer += Input::GetAxis(settings_->horizontalInput);
    if (Input::GetKey(settings_->handbrakeKB) || Input::GetKey(settings_->handbrakePad)) {
        handbrake = 1.0f;
    }
    // Reacts to the moment of pressing, not to holding, because a second NosActive call while
    // boosting means something else: the bonus or the end of the boost.
    if (Input::GetKeyDown(settings_->boostKB) || Input::GetKeyDown(settings_->boostPad)) {
        if (Dashboard* dashboard = dashboardInputs.Get()) {
            dashboard->NosActive();
        }
    }
    // The camera reads its own key (changeCameraKB); the panel adds the gamepad's button.
    if (Input::GetKeyDown(settings_->changeCameraPad)) {
        ChangeCamera();
    }
    ReadCarKeys();
    // Automatic gears end the method here, so anything that must work in both gear modes belongs
    // above this line.
    if (settings_->useAutomaticGear) {
        return;
    }
    const bool up =
        Input::GetKeyDown(settings_->shiftGearUp) || Input::GetKeyDown(settings_->shiftGearUpPad);
    const bool down = Input::GetKeyDown(settings_->shiftGearDown) ||
                      Input::GetKeyDown(settings_->shiftGearDownPad);
    for (const auto& handle : carControllers) {
        CarController* car = handle.Get();
        if (car == nullptr || !IsPlayerCar(*car)) {
            continue;
        }
        if (up) {
            // Shares the dashboard buttons' shift methods, so keys and buttons obey the same gear
            // limits.
            DashboardButton::GearUp(*car);
        }
        if (down) {
            DashboardButton::GearDown(*car);
        }
    }
}

// Each key is read once before the loop, so all player cars react to the same press. Frames
// without a press, the usual case, leave before touching the cars.
void DrivingControls::ReadCarKeys() {
    auto pressed = [](const std::string& key, const std::string& pad) {
        return Input::GetKeyDown(key) || Input::GetKeyDown(pad);
    };
    const bool engine = pressed(settings_->startEngineKB, settings_->startEnginePad);
    const bool lights = pressed(settings_->lowBeamHeadlightsKB, settings_->lowBeamHeadlightsPad);
    const bool left = pressed(settings_->leftIndicatorKB, settings_->leftIndicatorPad);
    const bool right = pressed(settings_->rightIndicatorKB, settings_->rightIndicatorPad);
    const bool hazard = pressed(settings_->hazardIndicatorKB, settings_->hazardIndicatorPad);
    if (!engine && !lights && !left && !right && !hazard) {
        return;
    }
    auto toggle = [](CarController& car, IndicatorMode mode) {
        // Pressing the running mode again turns it off; another mode replaces it, so hazard during
        // Left gives All.
        car.indicatorsOn = car.indicatorsOn == mode ? IndicatorMode::Off : mode;
    };
    for (const auto& handle : carControllers) {
        CarController* car = handle.Get();
        if (car == nullptr || !IsPlayerCar(*car)) {
            continue;
        }
        if (engine) {
            car->KillOrStartEngine();
        }
        if (lights) {
            // The key flips the low beam only, while the dashboard's headlight button also steps
            // through the high beam.
            car->lowBeamHeadLightsOn = !car->lowBeamHeadLightsOn;
        }
        if (left) {
            toggle(*car, IndicatorMode::Left);
        }
        if (right) {
            toggle(*car, IndicatorMode::Right);
        }
        if (hazard) {
            toggle(*car, IndicatorMode::All);
        }
    }
}

void DrivingControls::WriteCars(float gas, float brake, float steer, float handbrake) {
    for (const auto& handle : carControllers) {
        CarController* car = handle.Get();
        if (car == nullptr || !IsPlayerCar(*car)) {
            continue;
        }
        // Boosting holds the gas down while there is nitrous left.
        car->gasInput = NOSInput == kBoostOn && car->NoS > 5.0f ? 1.0f : gas;
        car->brakeInput = brake;
        car->steerInput = steer;
        car->handbrakeInput = handbrake;
        // The multiplier counts only while NOSInput is not 0; with 0 the product is 0 whatever the
        // multiplier.
        car->boostInput = carNosMultiple * NOSInput;
        // The car owns the charge and this copy is renewed every frame, so a change made to
        // forceCharge alone is overwritten here. With several player cars the last one's charge is
        // shown.
        forceCharge = car->forceFilling;
    }
}

// One brake input serves for braking and reversing. At speed 12 going forward, brake 0.3 sets the
// brake, which is on or off. At speed 4 the same input engages reverse at full throttle.
void DrivingControls::WriteBike(float gas, float brake, float steer) {
    BikeControl* bike = bikeControl.Get();
    if (bike == nullptr || !bike->activeControl) {
        return;
    }
    bike->controlMode = BikeControl::ControlMode::Touch;
    bike->accel = gas;
    // Once isReverse is set this test fails at any speed, so a bike backing up faster than 5 goes
    // on reversing while the brake is held.
    if (bike->speed > 5.0f && !bike->isReverse) {
        bike->brake = brake > 0.0f;
    } else if (brake > 0.0f) {
        bike->isReverse = true;
        bike->accel = 1.0f;
        bike->brake = false;
    } else {
        // Letting go of the brake ends reverse, and the gas set above applies again.
        bike->isReverse = false;
        bike->brake = false;
    }
    bike->steer = steer;
}

// `lit` is an index into the images; -1 matches none and dims them all.
void DrivingControls::SetSliceColours(const std::vector<Handle<Image>>& images, int lit) {
    for (size_t i = 0; i < images.size(); ++i) {
        if (Image* image = images[i].Get()) {
            image->color = static_cast<int>(i) == lit ? kSliceLit : kSliceDim;
        }
    }
}

void DrivingControls::UpdateForceWidget() {
    if (Image* fill = forceFill_Img.Get()) {
        fill->fillAmount = forceCharge / 100.0f;
    }
    // The cast drops the fraction, so 99.9 is not ready and 100.4 is.
    forceReady = static_cast<int>(forceCharge) == 100;
    if (Image* fill = forceFill_Img.Get()) {
        fill->color = forceReady ? kForceFull : kForceCharging;
    }
    // The charge display above runs every frame; the rest is only for a drag in progress.
    if (!canDrag) {
        return;
    }
    const Touch* touch = Input::FindTouch(forcePointerId);
    const glm::vec2 touchPosition = touch != nullptr ? touch->position : glm::vec2(0.0f);
    RectTransform* pivot = forcePivot.Get();
    const glm::vec2 pivotPosition = pivot != nullptr ? pivot->ScreenRect().center() : glm::vec2(0);
    const Canvas* canvas = rootCanvas_.Get();
    // Touches come in screen pixels but the widget is sized in canvas units: at scale factor 2,
    // 100 pixels are 50 units. A missing canvas or a factor of 0 falls back to 1, which avoids
    // dividing by zero.
    const float screenToPanel =
        canvas != nullptr && canvas->scaleFactor() > 0.0f ? 1.0f / canvas->scaleFactor() : 1.0f;
    const glm::vec2 v = (touchPosition - pivotPosition) * screenToPanel;
    forceDragLength = glm::length(v);
    // The angle is measured from straight down: down gives 0, sideways 90 and up 180. The clamp
    // keeps rounding from pushing the ratio outside acos's range, which would give NaN, and a zero
    // length skips the division.
    const float a = forceDragLength > 0.0f
                        ? Degrees(std::acos(std::clamp(-v.y / forceDragLength, -1.0f, 1.0f)))
                        : 0.0f;
    // Only the drawn reach is capped; forceDragLength keeps the true distance, which
    // ForceButtonEventUp compares with the minimum.
    const float reach = std::min(forceDragLength, kForceDragReach);
    if (RectTransform* button = forceDragBtn.Get()) {
        button->anchoredPosition = glm::vec2(0.0f, -reach);
    }
    // acos cannot tell left from right, so the sign comes from v.x: a drag to the left gives -90,
    // to the right 90.
    const float z = v.x < 0.0f ? -a : a;
    if (pivot != nullptr) {
        pivot->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, z));
    }
    if (RectTransform* line = forceLine.Get()) {
        line->sizeDelta = glm::vec2(3.0f, reach);
    }
    // The slice under the drag: its sector is centred on its direction, 45 degrees wide.
    const float euler = z < 0.0f ? z + 360.0f : z;
    // Rounds to the nearest slice: 70 degrees gives 1 with 25 left over and so becomes 2, while
    // 100 gives 2 with 10 left over and stays 2.
    int k = static_cast<int>(std::floor(euler / 45.0f));
    if (std::fmod(euler, 45.0f) >= 22.5f) {
        ++k;
    }
    // From 337.5 degrees on the rounding gives 8, which is slice 0 again: 350 gives 7, then 8,
    // then 0.
    k %= kSliceCount;
    SetSliceColours(sliceImages, k);
    if (GameObject* ring = slices.Get()) {
        if (GameObject* slice = ring->GetChild(static_cast<size_t>(k))) {
            // The slice object's name is the direction handed to CarForce, so renaming a slice
            // changes the push. The ring's children and sliceImages must be in the same order, as
            // one index serves both.
            chosenForceDirection = slice->name();
        }
    }
}

// Starts a drag only with a full charge, and remembers the pointer so that UpdateForceWidget
// follows this finger and no other.
void DrivingControls::ForceButtonEventDown(int pointerId) {
    if (!forceReady) {
        return;
    }
    canDrag = true;
    // The ring is shown before its animator is asked to play the opening state.
    Show(slices.Get(), true);
    forcePointerId = pointerId;
    if (GameObject* ring = slices.Get()) {
        if (auto* animator = ring->GetComponent<UiAnimator>()) {
            animator->Play(kSlicesOpenState);
        }
    }
}

// Closes the widget first, whether or not a push follows. Length and direction are those of the
// last UpdateForceWidget, not measured again here.
void DrivingControls::ForceButtonEventUp() {
    if (!forceReady) {
        return;
    }
    canDrag = false;
    if (RectTransform* button = forceDragBtn.Get()) {
        button->anchoredPosition = glm::vec2(0.0f);
        button->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    if (RectTransform* line = forceLine.Get()) {
        line->sizeDelta = glm::vec2(3.0f, 0.0f);
    }
    SetSliceColours(sliceImages, -1);
    Show(slices.Get(), false);
    // A drag that is too short cancels the push and keeps the charge.
    if (forceDragLength <= kForceDragMinimum) {
        return;
    }
    // A car that cannot be pushed keeps its charge: the drag spent nothing.
    CarForce* force = FindCarForce();
    if (force == nullptr) {
        return;
    }
    force->Force(chosenForceDirection);
    forceReady = false;
    forceCharge = 0.0f;
    // The cars' own charge must be emptied too, or the next WriteCars would copy the full value
    // back and make the button ready again.
    for (const auto& handle : carControllers) {
        if (CarController* car = handle.Get(); car != nullptr && IsPlayerCar(*car)) {
            car->forceFilling = 0.0f;
        }
    }
}

// The assigned carForce wins; otherwise the first player car that has one is used. The result is
// null when there is none, which the caller has to test.
CarForce* DrivingControls::FindCarForce() const {
    if (CarForce* force = carForce.Get()) {
        return force;
    }
    for (const auto& handle : carControllers) {
        if (CarController* car = handle.Get(); car != nullptr && IsPlayerCar(*car)) {
            if (auto* force = car->gameObject().GetComponent<CarForce>()) {
                return force;
            }
        }
    }
    return nullptr;
}

// Releases the pedals by clearing `pressing`; the pressValue that Update reads is not touched
// here. The list holds pointers so that the panel's own handles are used without copying them.
void DrivingControls::ResetInputs() {
    for (const Handle<PedalButton>* button :
         {&gasButton, &brakeButton, &leftButton, &rightButton, &handbrakeButton}) {
        if (PedalButton* controller = button->Get()) {
            controller->pressing = false;
        }
    }
}

// Looks the rig up by name at each call, so a rig loaded later is found; without one nothing
// happens.
void DrivingControls::ChangeCamera() {
    if (GameObject* rig = SceneManager::Find(DriverCameraLink::kRigName)) {
        if (auto* link = rig->GetComponent<DriverCameraLink>()) {
            link->ChangeCamera();
        }
    }
}

// Mode 0 is buttons, 1 tilt and 2 the wheel; other numbers change nothing. Both flags are written
// each time so that at most one is on, and ArrangeForMode changes the widgets at the next Update.
void DrivingControls::ChangeController(int mode) {
    switch (mode) {
        case 0:
            settings_->useAccelerometerForSteering = false;
            settings_->useSteeringWheelForSteering = false;
            break;
        case 1:
            settings_->useAccelerometerForSteering = true;
            settings_->useSteeringWheelForSteering = false;
            break;
        case 2:
            settings_->useAccelerometerForSteering = false;
            settings_->useSteeringWheelForSteering = true;
            break;
        default:
            break;
    }
}

// rootCanvas_ and carControllers are left out because Start and OnEnable fill them.
void DrivingControls::RemapReferences(const CloneMap& map) {
    map.Remap(dashboardInputs);
    map.Remap(gasButton);
    map.Remap(brakeButton);
    map.Remap(leftButton);
    map.Remap(rightButton);
    map.Remap(handbrakeButton);
    map.Remap(steeringWheel);
    map.Remap(NOSButton);
    map.Remap(gearButton);
    map.Remap(forceDragBtn);
    map.Remap(slices);
    map.Remap(forcePivot);
    for (auto& image : sliceImages) {
        map.Remap(image);
    }
    map.Remap(forceLine);
    map.Remap(forceFill_Img);
}

}  // namespace lurno
