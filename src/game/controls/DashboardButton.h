// One dashboard button: engine start, the driving aids, lights and indicators, gear shifts,
// graphics quality, slow motion, or the three-position gear lever (drive, neutral, reverse)
// of a Gear button. It acts on every car the player controls and greys out the aids that are
// off. The button binds itself to the Button on its object; a Gear button listens to the
// Scrollbar among its children.
#pragma once

#include <vector>

#include "engine/core/Component.h"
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
    // Colours the button by the state of the player's cars.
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
    void RemapReferences(const CloneMap& map) override;

private:
    // Refreshes `cars` with the controllable player cars.
    void CollectPlayerCars();
};

}  // namespace lurno
