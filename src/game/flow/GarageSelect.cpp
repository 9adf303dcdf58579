/*
 * Offers the two garages, sells the second one and opens the chosen scene. Start drops the lock
 * objects for a profile that already owns Garage2, and SelectGarage drops them after a purchase,
 * so both share RemoveLocks. The choice is written to the profile before the scene load, where
 * ChosenGarage can read it back.
 */
#include "game/flow/GarageSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

std::string_view GarageSelect::ChosenGarage(std::string_view component) {
    const std::string stored = PrefsStore::GetString(ProfileKeys::kSelectedGarageName);
    if (stored == kFirstGarage || stored == kSecondGarage) {
        // The constants are returned and not the stored string, which is a local: a view of it
        // would dangle once this function returns.
        return stored == kFirstGarage ? kFirstGarage : kSecondGarage;
    }
    Log::Warning("{}: \"SelectedGarageName\" holds \"{}\", which is not a garage; opening \"{}\"",
                 component, stored, kFirstGarage);
    return kFirstGarage;
}

void GarageSelect::Start() {
    if (PrefsStore::GetInt(ProfileKeys::kGarage2) == 1) {
        RemoveLocks();
    }
}

void GarageSelect::RemoveLocks() {
    for (Handle<GameObject>* lock : {&Lock1, &Lock2, &Lock3}) {
        if (GameObject* live = lock->Get()) {
            GameObject::Destroy(*live);
        }
        lock->Reset();
    }
}

void GarageSelect::SelectGarage(std::string_view garageName) {
    if (garageName == "Garage2" && !BoolPrefs::GetBool(ProfileKeys::kGarage2)) {
        const int32_t money = PrefsStore::GetInt(ProfileKeys::kMoney);
        const int32_t gold = PrefsStore::GetInt(ProfileKeys::kPMoney);
        // Both balances are checked before either is written, so a refusal costs nothing: 450000
        // money with 4999 gold is turned away with both intact.
        if (money < kSecondGarageMoney || gold < kSecondGarageGold) {
            TextNote::TextNotification("Money or Gold is not enough.", 1.0f);
            return;
        }
        PrefsStore::SetInt(ProfileKeys::kMoney, money - kSecondGarageMoney);
        PrefsStore::SetInt(ProfileKeys::kPMoney, gold - kSecondGarageGold);
        BoolPrefs::SetBool(ProfileKeys::kGarage2, true);
        RemoveLocks();
    }
    PrefsStore::SetString(ProfileKeys::kSelectedGarageName, garageName);
    BoolPrefs::SetBool(ProfileKeys::kIsSelectedGarage, true);
    if (GameObject* loading = Loading.Get()) {
        loading->SetActive(true);
    }
    SceneManager::LoadScene(garageName);
}

}  // namespace lurno
