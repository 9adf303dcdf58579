#include "game/flow/GarageSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"

namespace lurno {

void GarageSelect::Start() {
    if (PrefsStore::GetInt("Garage2") == 1) {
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
    if (garageName == "Garage2" && !BoolPrefs::GetBool("Garage2")) {
        const int32_t money = PrefsStore::GetInt("Money");
        const int32_t gold = PrefsStore::GetInt("PMoney");
        if (money < kSecondGarageMoney || gold < kSecondGarageGold) {
            TextNote::TextNotification("Money or Gold is not enough.", 1.0f);
            return;
        }
        PrefsStore::SetInt("Money", money - kSecondGarageMoney);
        PrefsStore::SetInt("PMoney", gold - kSecondGarageGold);
        BoolPrefs::SetBool("Garage2", true);
        RemoveLocks();
    }
    PrefsStore::SetString("SelectedGarageName", garageName);
    BoolPrefs::SetBool("isSelectedGarage", true);
    if (GameObject* loading = Loading.Get()) {
        loading->SetActive(true);
    }
    SceneManager::LoadScene(garageName);
}

}  // namespace lurno
