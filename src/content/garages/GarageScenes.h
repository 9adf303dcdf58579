// The builders of the garage scenes: the two garages ("Garage", "Garage2"), the garage choice
// ("GarageMenu"). GameScenes registers them; the character scene is CharacterScene's.
//
// Object names a script can use, in a garage: "titleMenu" (title menu) with "Start", "Credits",
// "GarageMenu", "Characters" and "Exit"; "credits" with "CloseCredits"; "MainMale_Free"
// (the avatar) and "HumanControllers" with "Joystick" and "Jump"; "LookCar", "CloseCar",
// "SelectCar", "Paint", "BuyCar", "CarValuePlate" with the price "CarValue" and the icons
// "MoneyIcon"/"PMoneyIcon"; "CarPaint" (the paint shop) with "PaintBack"; "mapList" (shown
// on arrival only to a driver who took a car out of this garage before) with "CloseScenes" and
// "MapList", one button per map named after it, the locked ones carrying "LockShade",
// "LockIcon" and "LockPrice"; per car "<stem>Cloth" (its cover, tag "CarCloth") and
// "<stem>Lock" (under "Locks"); "CarSpawn" (the car list, as its children); "CarShop" (the
// shop component). In "GarageMenu": "Garage", "Garage2" with "Lock1".."Lock3", "Loading"; once
// the second garage is owned, the sliding halves "LeftPanel"/"RightPanel" under "Halves" with
// the same two button names.
#pragma once

namespace lurno {

class SceneBuilder;

class GarageScenes {
public:
    // Garage one stands the first cars of CarTemplates::GarageOrder(), garage two the rest.
    static constexpr int kFirstGarageCars = 8;

    // `second` builds "Garage2" (the last seven cars), otherwise "Garage" (the first eight).
    static void BuildGarage(SceneBuilder& builder, bool second);
    static void BuildGarageMenu(SceneBuilder& builder);
};

}  // namespace lurno
