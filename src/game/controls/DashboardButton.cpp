/*
 * Carries out one dashboard button's action on the player's cars and paints the button or moves
 * its lever to match them. Clicks go to OnClicked and lever moves to ChangeGear; both first narrow
 * the shared `cars` list with CollectPlayerCars. OnClicked ends in Check, which fills the list
 * again with all the cars in play. LateUpdate drops dead handles and lets Show read the car state
 * back, so the picture follows the car and not the click. The lever is always moved without
 * notifying, or Show would drive ChangeGear in a loop.
 */
#include "game/controls/DashboardButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "game/car/CarController.h"
#include "game/controls/DrivingControls.h"

namespace lurno {
namespace {

constexpr glm::vec4 kOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kOff{0.25f, 0.25f, 0.25f, 1.0f};
constexpr float kSlowMotion = 0.2f;

// Steps each car through off, low beam, low and high beam together, then off again. A car with
// only its high beam on takes the last branch and goes dark.
void CycleHeadlights(std::vector<Handle<CarController>>& cars) {
    for (const auto& handle : cars) {
        CarController* car = handle.Get();
        if (car == nullptr) {
            continue;
        }
        if (!car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn) {
            car->lowBeamHeadLightsOn = true;
        } else if (car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn) {
            car->highBeamHeadLightsOn = true;
            return;
        } else {
            car->lowBeamHeadLightsOn = false;
            car->highBeamHeadLightsOn = false;
        }
    }
}

// Choosing the mode that is already running switches it off; any other choice replaces it. With
// Left running, Left gives Off and All gives All.
void Indicate(CarController& car, IndicatorMode mode) {
    car.indicatorsOn = car.indicatorsOn == mode ? IndicatorMode::Off : mode;
}

}  // namespace

// Gears count from 0, so with totalGears 6 the last shift allowed is from 4 to 5. In reverse the
// target is gear 0 whatever currentGear holds.
void DashboardButton::GearUp(CarController& car) {
    if (car.currentGear < car.totalGears - 1 && !car.changingGear) {
        car.ShiftGear(car.direction == -1 ? 0 : car.currentGear + 1);
    }
}

// From gear 0 this asks for -1, the same value ChangeGear passes for reverse. A negative
// currentGear is left alone, so nothing below -1 is asked for.
void DashboardButton::GearDown(CarController& car) {
    if (car.currentGear >= 0) {
        car.ShiftGear(car.currentGear - 1);
    }
}

void DashboardButton::Awake() {
    // The listeners hold a handle instead of `this`, and look it up on each event, so one that
    // outlives the component does nothing.
    Handle<DashboardButton> self(this);
    if (auto* button = gameObject().GetComponent<Button>()) {
        button->onClick.AddListener([self] {
            if (auto* dashboardButton = self.Get()) {
                dashboardButton->OnClicked();
            }
        });
    }
    if (buttonType != ButtonType::Gear) {
        return;
    }
    // A lever set beforehand is kept; the children are searched only when there is none.
    if (!gearLever) {
        gearLever = gameObject().GetComponentInChildren<Scrollbar>(true);
    }
    if (Scrollbar* lever = gearLever.Get()) {
        lever->onValueChanged.AddListener([self](float value) {
            if (auto* dashboardButton = self.Get()) {
                dashboardButton->ChangeGear(value);
            }
        });
    }
}

void DashboardButton::OnEnable() {
    // This callback captures `this` directly, which is why OnDisable must cancel the subscription.
    // The Check that follows covers cars that spawned before the button was enabled.
    spawned_ = CarController::OnPlayerSpawned.Subscribe([this](CarController&) { Check(); });
    Check();
}

void DashboardButton::LateUpdate() {
    // A car that is gone is dropped; the search for cars runs only when a car spawns. A car in
    // play stays listed while nobody drives it (the avatar gets in later): Show asks each frame
    // whose it is.
    std::erase_if(cars, [](const Handle<CarController>& car) { return !car; });
    Show();
}

// Leaves only cars the player controls right now, with no empty handles, so callers may
// dereference the entries without a test. Call it just before acting, since who controls a car can
// change between frames.
void DashboardButton::CollectPlayerCars() {
    DrivingControls::CollectCars(cars);
    std::erase_if(cars, [](const Handle<CarController>& car) {
        return !car || !DrivingControls::IsPlayerCar(*car);
    });
}

void DashboardButton::Check() {
    DrivingControls::CollectCars(cars);
    Show();
}

// A Gear button follows the first player car in the list. The other types look at every player
// car, so with several the last one decides the colour.
void DashboardButton::Show() {
    const auto driven = std::find_if(
        cars.begin(), cars.end(),
        [](const Handle<CarController>& car) { return car && DrivingControls::IsPlayerCar(*car); });
    if (buttonType == ButtonType::Gear) {
        if (driven == cars.end()) {
            return;
        }
        const CarController& car = **driven;
        // Mid-shift the lever keeps where the player put it.
        if (car.changingGear) {
            return;
        }
        // Reverse is tested before neutral, so a car with direction -1 and NGear set still shows
        // position 2.
        const int position = car.direction == -1 ? 2 : car.NGear ? 1 : 0;
        Scrollbar* lever = gearLever.Get();
        if (position != leverPosition && lever != nullptr) {
            leverPosition = position;
            // Positions 0, 1 and 2 become the scrollbar values 0, 0.5 and 1, which ChangeGear's
            // rounding turns back into the same positions.
            lever->SetValueWithoutNotify(position * 0.5f);
        }
        return;
    }
    auto* image = gameObject().GetComponent<Image>();
    if (image == nullptr) {
        return;
    }
    for (const auto& handle : cars) {
        if (!handle || !DrivingControls::IsPlayerCar(*handle)) {
            continue;
        }
        const CarController& car = *handle;
        // Types without a case here, such as the indicators, gear shifts and quality levels, keep
        // the colour their image already has.
        switch (buttonType) {
            case ButtonType::Start:
                image->color = car.engineRunning ? kOn : kOff;
                break;
            case ButtonType::ABS:
                image->color = car.ABS ? kOn : kOff;
                break;
            case ButtonType::ESP:
                image->color = car.ESP ? kOn : kOff;
                break;
            case ButtonType::TCS:
                image->color = car.TCS ? kOn : kOff;
                break;
            case ButtonType::SH:
                image->color = car.steeringHelper ? kOn : kOff;
                break;
            case ButtonType::Headlights:
                image->color = car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn ? kOn : kOff;
                break;
            default:
                break;
        }
    }
}

void DashboardButton::OnClicked() {
    CollectPlayerCars();
    switch (buttonType) {
        case ButtonType::Headlights:
            CycleHeadlights(cars);
            break;
        case ButtonType::Low:
            QualitySettings::SetLevel(1, true);
            break;
        case ButtonType::Med:
            QualitySettings::SetLevel(3, true);
            break;
        case ButtonType::High:
            QualitySettings::SetLevel(5, true);
            break;
        case ButtonType::SlowMo:
            // The exact comparison works because the value tested is the constant set here. Any
            // other scale, such as 1 or 0.5, goes to 0.2 first, and the next click gives 1.
            Time::SetTimeScale(Time::timeScale() == kSlowMotion ? 1.0f : kSlowMotion);
            break;
        default:
            // The remaining types act on each player car in turn. The inner switch repeats
            // buttonType because the outer one has only split off the actions that need no loop
            // over cars here.
            for (const auto& handle : cars) {
                CarController& car = *handle;
                switch (buttonType) {
                    case ButtonType::Start:
                        car.KillOrStartEngine();
                        break;
                    case ButtonType::ABS:
                        car.ABS = !car.ABS;
                        break;
                    case ButtonType::ESP:
                        car.ESP = !car.ESP;
                        break;
                    case ButtonType::TCS:
                        car.TCS = !car.TCS;
                        break;
                    case ButtonType::SH:
                        car.steeringHelper = !car.steeringHelper;
                        break;
                    case ButtonType::LeftIndicator:
                        Indicate(car, IndicatorMode::Left);
                        break;
                    case ButtonType::RightIndicator:
                        Indicate(car, IndicatorMode::Right);
                        break;
                    case ButtonType::HazardLights:
                        Indicate(car, IndicatorMode::All);
                        break;
                    case ButtonType::GearUp:
                        GearUp(car);
                        break;
                    case ButtonType::GearDown:
                        GearDown(car);
                        break;
                    default:
                        break;  // a Gear button acts through its lever
                }
            }
            break;
    }
    // Widens `cars` from the player's cars back to all in play, so that Show can pick up a car the
    // player takes over later, and repaints without waiting for LateUpdate.
    Check();
}

// Rounds the value up to a position: 0 gives 0, 0.3 and 0.5 give 1, 0.6 and 1 give 2. Only the
// very start of the travel therefore counts as drive.
void DashboardButton::ChangeGear(float value) {
    const int position = static_cast<int>(std::ceil(2.0f * value));
    // A drag can report many values within one position; the cars are told only when the position
    // changes.
    if (position == leverPosition) {
        return;
    }
    leverPosition = position;
    CollectPlayerCars();
    for (const auto& handle : cars) {
        CarController& car = *handle;
        // The lever takes over gear choice here, and the flag stays set until OnDisable clears it.
        car.semiAutomaticGear = true;
        if (position == 2) {
            car.ShiftGear(-1);
            car.NGear = false;
        } else if (position == 1) {
            // Neutral only raises NGear and requests no shift; the other two positions request a
            // gear and clear the flag.
            car.NGear = true;
        } else {
            car.ShiftGear(0);
            car.NGear = false;
        }
    }
}

// Besides ending the subscription, a Gear button hands gear choice back by clearing
// semiAutomaticGear on the player's cars.
void DashboardButton::OnDisable() {
    spawned_.Cancel();
    if (buttonType != ButtonType::Gear) {
        return;
    }
    CollectPlayerCars();
    for (const auto& handle : cars) {
        handle->semiAutomaticGear = false;
    }
    // The stored position and the scrollbar go back to drive together, so the next ChangeGear
    // compares against where the lever really stands.
    leverPosition = 0;
    if (Scrollbar* lever = gearLever.Get()) {
        lever->SetValueWithoutNotify(0.0f);
    }
}

// `cars` needs no remapping, because Check fills it from the loaded scenes when the button is
// enabled.
void DashboardButton::RemapReferences(const CloneMap& map) {
    map.Remap(gearLever);
}

}  // namespace lurno
