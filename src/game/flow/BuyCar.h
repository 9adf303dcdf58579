// The car shop panel of a garage: the balances, the price of the car being looked at and the
// purchase. The first panel ever made gives the player the starting money and gold.
//
// Prices are fixed per car; a car that is not in the price list costs 0 and keeps the currency
// shown before. A purchase the player cannot afford changes nothing and says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class LockSystem;
class Text;

class BuyCar : public Component {
    LURNO_COMPONENT(BuyCar)
public:
    static constexpr int32_t kStartMoney = 500000;
    static constexpr int32_t kStartGold = 2500;

    struct Price {
        int32_t value = 0;
        bool money = true;  // false: gold ("PMoney")
    };
    // The price of a car by its full name; nothing for a car outside the list.
    static std::optional<Price> PriceOf(std::string_view carName);

    Handle<Text> moneyText;
    Handle<Text> pMoneyText;
    Handle<Text> carValueText;
    Handle<GameObject> moneyImage;
    Handle<GameObject> pMoneyImage;
    glm::vec4 moneyColor{0.36f, 0.84f, 0.5f, 1.0f};
    glm::vec4 pMoneyColor{1.0f, 0.8f, 0.22f, 1.0f};
    Handle<LockSystem> lockSystem;

    int32_t activeCarValue = 0;
    bool isMoney = true;

    // Shows the price of the car looked at (HumanController::LookingCloth's first child).
    void TextCarValue();
    // Buys the car looked at with its currency, or shows "Money is not enough.".
    void Buy();
    // The balances, as the shop shows them.
    void ShowBalances();

protected:
    void Awake() override;

private:
    // Refreshes activeCarValue and the currency flag; the car's name, or empty with no car.
    std::string_view LookUpCar();
};

}  // namespace lurno
