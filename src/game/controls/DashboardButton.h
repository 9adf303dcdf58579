// One dashboard button: engine start, the driving aids, lights and indicators, gear shifts,
// graphics quality, slow motion, or the three-position gear lever (drive, neutral, reverse)
// of a Gear button. It acts on every car the player controls and, every frame, shows their state
// whatever changed it (a key, another button, the car itself): the aids and lights greyed out
// when off, the engine when stopped, the lever at drive, neutral or reverse as the car goes. The
// button binds itself to the Button on its object; a Gear button listens to the Scrollbar among
// its children.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace lurno {

class Scrollbar;
class CarController;

class DashboardButton : public Component {
    LURNO_COMPONENT(DashboardButton)
    enum class ButtonType {
        Start = 0,
        ABS = 1,
        ESP = 2,
        TCS = 3,
        Headlights = 4,
        LeftIndicator = 5,
        RightIndicator = 6,
        Gear = 7,
        Low = 8,
        Med = 9,
        High = 10,
        SH = 11,
        GearUp = 12,
        GearDown = 13,
        HazardLights = 14,
        SlowMo = 15
    };

    ButtonType buttonType = ButtonType::Start;
    Handle<Scrollbar> gearLever;
    int leverPosition = 0;  // 0 drive, 1 neutral, 2 reverse
    std::vector<Handle<CarController>> cars;

    void OnClicked();
    // Finds the cars in play again and shows the state of the one the player drives.
    void Check();
    // The lever moved to `value` (0..1).
    void ChangeGear(float value);

    // One gear up (out of reverse into first), unless already shifting or in top gear.
    static void GearUp(CarController& car);
    static void GearDown(CarController& car);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // Refreshes `cars` with the controllable player cars.
    void CollectPlayerCars();
    // Colours the button, or moves the lever, by the state of the player's car among `cars`.
    void Show();

    Subscription spawned_;
};

}  // namespace lurno
