/*
 * Matches the car on show against a fixed price table and settles the purchase in the stored
 * balances. `LookUpCar` is the step that showing a price and buying have in common: it writes
 * `activeCarValue` and `isMoney`, which the callers then read. Buying looks the car up again, so
 * the price paid belongs to the car on show at that moment, not to the one last displayed.
 */
#include "game/flow/BuyCar.h"

#include <array>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/avatar/HumanController.h"
#include "game/flow/LockSystem.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/profile/AnalyticsEvents.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {
namespace {

struct ListedCar {
    std::string_view name;
    BuyCar::Price price;
};

// Names are compared whole, so each must equal the car object's name exactly. The flag is true for
// money and false for gold. Change the array size together with the rows: a size larger than the
// rows leaves entries with an empty name and a price of 0.
constexpr std::array<ListedCar, 15> kPrices{{
    {"Sahin_withDoor", {10000, false}},
    {"Passat_withDoor", {15000, false}},
    {"Land-Cruiser-200_withDoor", {25000, false}},
    {"Scirocco_withDoor", {300000, true}},
    {"M3-E46_withDoor", {400000, true}},
    {"Skyline_withDoor", {500000, true}},
    {"Camaro_withDoor", {900000, true}},
    {"Aventador_withDoor", {2500000, true}},
    {"Megane-RS_withDoor", {15000, false}},
    {"S600_withDoor", {20000, false}},
    {"Mustang-GT_withDoor", {1500000, true}},
    {"Veyron_withDoor", {1750000, true}},
    {"Chiron_withDoor", {2000000, true}},
    {"i8_withDoor", {3000000, true}},
    {"GranTurismo_withDoor", {3500000, true}},
}};

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

}  // namespace

std::optional<BuyCar::Price> BuyCar::PriceOf(std::string_view carName) {
    for (const ListedCar& car : kPrices) {
        if (car.name == carName) {
            return car.price;
        }
    }
    return std::nullopt;
}

void BuyCar::Awake() {
    // The grant hangs on its own flag and not on an empty balance, so a player who has spent
    // everything does not receive it again.
    if (!BoolPrefs::GetBool(ProfileKeys::kStartMoney)) {
        PrefsStore::SetInt(ProfileKeys::kMoney, kStartMoney);
        PrefsStore::SetInt(ProfileKeys::kPMoney, kStartGold);
        BoolPrefs::SetBool(ProfileKeys::kStartMoney, true);
    }
    ShowBalances();
}

void BuyCar::ShowBalances() {
    if (moneyText) {
        moneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kMoney));
    }
    if (pMoneyText) {
        pMoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kPMoney));
    }
}

std::string_view BuyCar::LookUpCar() {
    GameObject* cloth = HumanController::LookingCloth.Get();
    if (cloth == nullptr || cloth->childCount() == 0) {
        return {};
    }
    const std::string& name = cloth->GetChild(0)->name();
    if (const std::optional<Price> price = PriceOf(name)) {
        activeCarValue = price->value;
        isMoney = price->money;
    } else {
        activeCarValue = 0;
    }
    // This view points into the child object's name and is good only while that object lives and
    // keeps its name; Buy copies it into a string before doing anything else.
    return name;
}

void BuyCar::TextCarValue() {
    // The check also does the lookup: the price and currency shown below are the ones this call
    // has just written.
    LURNO_FAIL_IF(LookUpCar().empty(), "BuyCar: no car is being looked at");
    SetShown(moneyImage, isMoney);
    SetShown(pMoneyImage, !isMoney);
    if (carValueText) {
        carValueText->color = isMoney ? moneyColor : pMoneyColor;
        carValueText->text = BalanceFormat::Format(activeCarValue);
    }
}

void BuyCar::Buy() {
    const std::string car(LookUpCar());
    // A car outside the price list would be free; it is not for sale.
    LURNO_FAIL_IF(car.empty() || !PriceOf(car), "BuyCar: \"{}\" is not a car for sale", car);
    const std::string_view currency = isMoney ? ProfileKeys::kMoney : ProfileKeys::kPMoney;
    const int32_t balance = PrefsStore::GetInt(currency);
    // A balance equal to the price is enough: 10000 gold buys a car listed at 10000 gold and
    // leaves 0. Nothing has been written yet, so returning here needs no undoing.
    if (balance < activeCarValue) {
        TextNote::TextNotification("Money is not enough.", 1.0f);
        SoundEffects::PlaySound("NotEnough");
        return;
    }
    PrefsStore::SetInt(currency, balance - activeCarValue);
    Progression::AwardExperience(currency, activeCarValue);
    // The car's full name is itself the profile key of its purchase flag.
    BoolPrefs::SetBool(car, true);
    Wallet::Add(ProfileKeys::kQuestBuyCarCount, 1);
    if (lockSystem) {
        lockSystem->LockControl();
    }
    ShowBalances();
    SoundEffects::PlaySound("BuySuccess");
    AnalyticsEvents::SetEvent(ProfileKeys::kSetPurchasedPart, car);
}

}  // namespace lurno
