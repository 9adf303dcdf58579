/*
 * Shows the state of the current car or bike on needles, gauges and plain shown values, and runs
 * the timed nitro bonus. Update refreshes everything each frame and takes the bike or the car path
 * by currentVehicle. A first nitro press starts the boost and, with enough charge, opens a bonus
 * window a little below the present charge. A second press while the charge burns through that
 * window doubles the multiplier; at any other moment it ends the boost. The window's bounds are
 * kept in degrees on the nitro ring and shared by the press handlers, UpdateBonusWindow and
 * SetGradient.
 */
#include "game/controls/Dashboard.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/bike/BikeControl.h"
#include "game/camera/DriverCameraLink.h"
#include "game/controls/DashboardButton.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/PedalButton.h"

namespace lurno {
namespace {

constexpr glm::vec4 kBonusGreen{0.0f, 1.0f, 77.0f / 255.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kMphPerKmh = 0.62f;

// Accepts null, so optional widgets need no test at the call, and calls SetActive only on a real
// change, because Update asks for the same state frame after frame.
void Show(GameObject* object, bool visible) {
    if (object != nullptr && object->activeSelf() != visible) {
        object->SetActive(visible);
    }
}

// An empty handle becomes null, which Show and Turn both accept.
template <typename T>
GameObject* ObjectOf(const Handle<T>& handle) {
    T* component = handle.Get();
    return component != nullptr ? &component->gameObject() : nullptr;
}

void Turn(GameObject* object, float degrees) {
    if (object != nullptr) {
        object->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
    }
}

// A z rotation as the transform reports it, 0..360.
float EulerZ(const GameObject& object) {
    // std::fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
    const float z = std::fmod(object.transform().localEulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

template <typename Visit>
void ForEachInScenes(Visit visit) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject(visit);
    }
}

}  // namespace

void Dashboard::OnEnable() {
    // The callback captures this, so OnDisable has to cancel the subscription.
    spawned_ =
        CarController::OnPlayerSpawned.Subscribe([this](CarController& car) { GetVehicle(car); });
    Show(handbrakeLever.Get(), currentVehicle == "Car");
    // A car that spawned before the subscription sent its event unheard, so it is looked for among
    // the existing cars.
    if (!carController) {
        std::vector<Handle<CarController>> cars;
        DrivingControls::CollectCars(cars);
        for (const auto& car : cars) {
            if (DrivingControls::IsPlayerCar(*car)) {
                carController = car;
                break;
            }
        }
    }
}

void Dashboard::OnDisable() {
    spawned_.Cancel();
}

void Dashboard::GetVehicle(CarController& car) {
    carController = car;
    // Lets Camera search once more if it holds no rig, even when the same car is announced again.
    searchedCamera_.Reset();
    ForEachInScenes([](GameObject& object) {
        if (auto* button = object.GetComponent<DashboardButton>()) {
            button->Check();
        }
    });
}

DriverCameraLink* Dashboard::Camera() {
    // Looked up by name once per car, not every frame.
    if (!carCamera && searchedCamera_ != carController) {
        // Noted before the search, so that a failed one is not repeated until the car changes.
        searchedCamera_ = carController;
        carCamera = SceneManager::Find(DriverCameraLink::kRigName);
    }
    GameObject* camera = carCamera.Get();
    return camera != nullptr ? camera->GetComponent<DriverCameraLink>() : nullptr;
}

void Dashboard::Update() {
    if (settings_->uiType == UiType::None) {
        // Switches off both the component and its object.
        SetEnabled(false);
        gameObject().SetActive(false);
        return;
    }
    if (currentVehicle == "Bike") {
        if (BikeControl* bike = playerBike.Get()) {
            UpdateBike(*bike);
        }
        return;
    }
    CarController* car = carController.Get();
    if (car == nullptr) {
        return;
    }
    Turn(RPMNeedle.Get(), -(car->revs / kRpmPerDegree));
    shownRPM = car->revs;
    shownSpeed = settings_->units == SpeedUnit::MPH ? car->speed * kMphPerKmh : car->speed;
    // The needle follows the converted speed, so it agrees with the chosen unit, and turns the
    // same way when reversing; shownSpeed keeps its sign.
    Turn(KMHNeedle.Get(), -(std::abs(shownSpeed) * kSpeedNeedleDegrees));
    shownDirection = car->direction;
    shownGear = car->currentGear;
    shownNeutral = car->NGear;
    shownShifting = car->changingGear;
    UpdateNitrous(*car);

    // The readings above follow whichever car is held; for a car that is not the player's, the
    // gauges and lamps below keep their last state.
    if (!DrivingControls::IsPlayerCar(*car)) {
        return;
    }
    Show(NOSGauge.Get(), car->useNOS && car->speed > 35.0f);
    Show(turboGauge.Get(), car->useTurbo);
    shownABS = car->ABSAct;
    shownESP = car->ESPAct;
    shownPark = car->handbrakeInput > 0.1f;
    shownHeadlights = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
    shownIndicators = car->indicatorsOn;
    // A boost of 30 is the full 270 degree sweep; 10 gives -90.
    boostNeedleAngle = -(car->turboBoost / 30.0f * 270.0f);
    Turn(BoostNeedle.Get(), boostNeedleAngle);
}

void Dashboard::UpdateNitrous(const CarController& car) {
    nitroFill = car.NoS / 100.0f * kNitroRingShare;
    nitroAngle = nitroFill * 360.0f;
    DrivingControls* panel = mobileButtons.Get();
    // Runs before the boost state is read below, so a boost that ends here gives the camera its
    // normal range in the same frame. At a charge of 5 or less Nitrous no longer multiplies the
    // torque either.
    if (car.NoS <= 5.0f || car.speed <= 20.0f) {
        StopBoosting();
    }
    if (Image* bar = NitroBar_Image.Get()) {
        bar->fillAmount = nitroFill;
    }
    Turn(NitroEffectPivot.Get(), -nitroAngle);
    const bool boosting = panel != nullptr && panel->NOSInput == DrivingControls::kBoostOn;
    if (DriverCameraLink* camera = Camera()) {
        if (!boosting) {
            camera->SetFovRange(55.0f, 75.0f);
        } else if (panel->carNosMultiple == 2.0f) {
            camera->SetFovRange(77.0f, 77.0f);
        } else {
            camera->SetFovRange(70.0f, 70.0f);
        }
    }
    // Braking ends the boost after the camera was set, so the view returns to its normal range on
    // the next frame.
    if (boosting && panel->brakeButton && panel->brakeButton->pressing) {
        StopBoosting();
    }
    // Comes last because it compares the pivot and fill set above.
    UpdateBonusWindow();
}

void Dashboard::UpdateBike(BikeControl& bike) {
    Turn(RPMNeedle.Get(), -(bike.motorRPM / kRpmPerDegree));
    shownRPM = bike.motorRPM;
    shownSpeed = settings_->units == SpeedUnit::MPH ? bike.speed * kMphPerKmh : bike.speed;
    Turn(KMHNeedle.Get(), -(std::abs(shownSpeed) * kSpeedNeedleDegrees));
    shownDirection = bike.isReverse ? -1 : 1;
    shownGear = bike.currentGear;
    shownNeutral = bike.NeutralGear;
    shownShifting = false;
    Show(turboGauge.Get(), false);
    shownPark = false;

    nitroFill = bike.powerShift / 100.0f * kNitroRingShare;
    nitroAngle = nitroFill * 360.0f;
    const bool offered = bike.speed >= 24.0f && bike.powerShift >= 20.0f;
    // The bike keeps its own boost flag and multiplier, which StopBoosting does not touch, so they
    // are cleared here as well. This repeats every frame while the bike is too slow or too low on
    // charge, and a boost begun in that state is cancelled at the next update.
    if (!offered) {
        bike.isNos = false;
        bike.bikeSetting.bikeNosMultiple = 1.0f;
        StopBoosting();
    }
    Show(NOSGauge.Get(), offered);
    if (Image* bar = NitroBar_Image.Get()) {
        bar->fillAmount = nitroFill;
    }
    Turn(NitroEffectPivot.Get(), -nitroAngle);
    if (DriverCameraLink* camera = Camera()) {
        if (!bike.isNos) {
            camera->SetFovRange(40.0f, 55.0f);
        } else if (bike.bikeSetting.bikeNosMultiple == 2.0f) {
            camera->SetFovRange(65.0f, 75.0f);
        } else {
            camera->SetFovRange(55.0f, 65.0f);
        }
    }
    UpdateBonusWindow();
}

void Dashboard::UpdateBonusWindow() {
    Image* window = NitroMultiple_Image.Get();
    if (window == nullptr) {
        return;
    }
    GameObject* pivot = NitroEffectPivot.Get();
    // Both objects are turned by negative angles, so the larger reported angle means less charge.
    // With the charge at 90 degrees and the window starting at 100, they read 270 and 260: the
    // charge has burned past the window, which is hidden.
    if (NosEffect_Image && pivot != nullptr && EulerZ(*pivot) > EulerZ(window->gameObject())) {
        Show(&window->gameObject(), false);
    }
    // The bounds are degrees and the fill is a share of the ring, hence the division. Bounds of 0
    // and 0 make an empty range, so the button stays white when no window is set.
    const bool inside = nitroFill >= minMultipleRot / 360.0f && nitroFill < maxMultipleRot / 360.0f;
    if (inside) {
        // The window shrinks with the charge: a fill of 0.35 over a start of 0.30 leaves 0.05
        // showing.
        window->fillAmount = nitroFill - minMultipleRot / 360.0f;
    }
    if (Image* button = NosButton_Image.Get()) {
        button->color = inside ? kBonusGreen : kWhite;
    }
}

// Passing false also closes the bonus window by zeroing its bounds; passing true leaves them as
// they are. The gradient starts from its defaults each time, so the bonus branch sets only what
// differs.
void Dashboard::SetGradient(bool bonus) {
    NosGradient = NitroGradient{};
    if (bonus) {
        NosGradient.colour1 = {1.0f, 249.0f / 255.0f, 0.0f, 1.0f};
        NosGradient.colour2 = {0.0f, 1.0f, 1.0f, 1.0f};
        NosGradient.offset = 0.1f;
        NosGradient.effectTint = {133.0f / 255.0f, 1.0f, 0.0f, 1.0f};
    } else {
        minMultipleRot = 0.0f;
        maxMultipleRot = 0.0f;
        Turn(ObjectOf(NitroMultiple_Image), 0.0f);
    }
    if (Image* bar = NitroBar_Image.Get()) {
        bar->color = NosGradient.colour1;
    }
    if (Image* effect = NosEffect_Image.Get()) {
        effect->color = NosGradient.effectTint;
    }
}

// Clears the panel's boost and all bonus display. It may be called every frame with nothing
// running, so it must stay harmless to repeat.
void Dashboard::StopBoosting() {
    if (DrivingControls* panel = mobileButtons.Get()) {
        panel->NOSInput = DrivingControls::kBoostOff;
        panel->carNosMultiple = 1.0f;
    }
    SetGradient(false);
    Show(ObjectOf(NitroMultiple_Image), false);
    Show(ObjectOf(NosEffect_Image), false);
}

void Dashboard::NosActive() {
    if (currentVehicle == "Bike") {
        BikeNosActive();
        return;
    }
    DrivingControls* panel = mobileButtons.Get();
    CarController* car = carController.Get();
    if (panel == nullptr || car == nullptr) {
        return;
    }
    if (panel->NOSInput == DrivingControls::kBoostOff) {
        Show(ObjectOf(NosEffect_Image), true);
        panel->carNosMultiple = 1.0f;
        panel->NOSInput = DrivingControls::kBoostOn;
        // Below half charge the boost starts without offering a bonus.
        if (car->NoS < 50.0f) {
            return;
        }
        const float fill = car->NoS / 100.0f * kNitroRingShare;
        // Both values are shares of the ring. From a fill of 0.40, a drop of 0.12 and a width of
        // 0.06 give bounds of 100.8 and 122.4 degrees. The smallest drop exceeds the largest width
        // by 0.035, so the window opens wholly below the present charge and the driver has to wait
        // for it.
        const float below = Random::Range(0.1f, 0.16f);
        const float width = Random::Range(0.05f, 0.065f);
        minMultipleRot = (fill - below) * 360.0f;
        maxMultipleRot = minMultipleRot + width * 360.0f;
        if (Image* window = NitroMultiple_Image.Get()) {
            Turn(&window->gameObject(), -minMultipleRot);
            window->fillAmount = width;
            Show(&window->gameObject(), true);
        }
        return;
    }
    // Worked out from the current charge, since nitroAngle dates from the last update.
    const float angle = car->NoS / 100.0f * kNitroRingShare * 360.0f;
    // The charge falls towards the window from above, so the 3 extra degrees forgive a slightly
    // early press: with an upper bound of 122.4, a press at 125 still counts and one at 126 ends
    // the boost.
    if (angle >= minMultipleRot && angle <= maxMultipleRot + 3.0f) {
        SetGradient(true);
        Show(ObjectOf(NitroMultiple_Image), false);
        panel->carNosMultiple = 2.0f;
        Show(ObjectOf(NosEffect_Image), true);
    } else {
        StopBoosting();
    }
}

// The same two-press game as NosActive, with the boost flag and multiplier held by the bike
// instead of the panel, and powerShift as the charge.
void Dashboard::BikeNosActive() {
    BikeControl* bike = playerBike.Get();
    if (bike == nullptr) {
        return;
    }
    const float fill = bike->powerShift / 100.0f * kNitroRingShare;
    if (!bike->isNos) {
        Show(ObjectOf(NosEffect_Image), true);
        bike->bikeSetting.bikeNosMultiple = 1.0f;
        bike->isNos = true;
        if (bike->powerShift < 50.0f) {
            return;
        }
        const float below = Random::Range(0.1f, 0.16f);
        const float width = Random::Range(0.05f, 0.065f);
        minMultipleRot = (fill - below) * 360.0f;
        maxMultipleRot = minMultipleRot + width * 360.0f;
        if (Image* window = NitroMultiple_Image.Get()) {
            Turn(&window->gameObject(), -minMultipleRot);
            window->fillAmount = width;
            Show(&window->gameObject(), true);
        }
        return;
    }
    const float angle = fill * 360.0f;
    if (angle >= minMultipleRot && angle <= maxMultipleRot + 3.0f) {
        SetGradient(true);
        Show(ObjectOf(NitroMultiple_Image), false);
        bike->bikeSetting.bikeNosMultiple = 2.0f;
        Show(ObjectOf(NosEffect_Image), true);
    } else {
        // Cleared by hand, because StopBoosting resets the panel and the display but not the bike.
        bike->isNos = false;
        bike->bikeSetting.bikeNosMultiple = 1.0f;
        StopBoosting();
    }
}

// Passes the dashboard's object and component handles through the clone map, so that a copied
// dashboard can refer to copied widgets. A new handle to something cloned along with it needs a
// line here too.
void Dashboard::RemapReferences(const CloneMap& map) {
    map.Remap(mobileButtons);
    map.Remap(carController);
    map.Remap(playerBike);
    map.Remap(RPMNeedle);
    map.Remap(KMHNeedle);
    map.Remap(turboGauge);
    map.Remap(NOSGauge);
    map.Remap(BoostNeedle);
    map.Remap(NitroBar_Image);
    map.Remap(NitroMultiple_Image);
    map.Remap(NosButton_Image);
    map.Remap(handbrakeLever);
    map.Remap(NitroEffectPivot);
    map.Remap(NosEffect_Image);
    map.Remap(carCamera);
}

}  // namespace lurno
