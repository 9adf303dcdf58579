// The garage choice with one button per garage ("Garage", "Garage2"). The second garage is
// bought here, with money and gold together, before it can be entered; the chosen garage is
// remembered and opened at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class GarageSelect : public Component {
    LURNO_COMPONENT(GarageSelect)
public:
    static constexpr int32_t kSecondGarageMoney = 450000;
    static constexpr int32_t kSecondGarageGold = 5000;

    Handle<GameObject> Loading;
    Handle<GameObject> Lock1;
    Handle<GameObject> Lock2;
    Handle<GameObject> Lock3;

    static constexpr std::string_view kFirstGarage = "Garage";
    static constexpr std::string_view kSecondGarage = "Garage2";

    // The garage "SelectedGarageName" names, for whoever opens it (`component` names that one
    // in the log). Only the two garages count: anything else (empty, another scene such as the
    // boot or a map, a damaged value) logs one line and gives the first garage, so that no
    // profile can send the game round in a loop.
    static std::string_view ChosenGarage(std::string_view component);

    // `garageName` is the pressed button's name, which is the garage's scene name. Refuses
    // with "Money or Gold is not enough." when the second garage cannot be bought.
    void SelectGarage(std::string_view garageName);

protected:
    void Start() override;

private:
    void RemoveLocks();
};

}  // namespace lurno
