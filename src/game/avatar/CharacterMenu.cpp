#include "game/avatar/CharacterMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/BoolPrefs.h"

namespace lurno {

void CharacterMenu::Awake() {
    const bool chosen = BoolPrefs::GetBool("CharacterSelected");
    if (chosen && !isComeOtherScene) {
        std::string garage = PrefsStore::GetString("SelectedGarageName");
        if (garage.empty()) {
            Log::Warning("CharacterMenu: no garage was chosen, so the first garage opens");
            garage = "Garage";
        }
        SceneManager::LoadScene(garage);
    }
    isFirstSelection = !chosen;
}

void CharacterMenu::SelectChar() {
    SoundEffects::PlaySound("click");
    BoolPrefs::SetBool("CharacterSelected", true);
    if (BoolPrefs::GetBool("FirstPlayGame_Garage")) {
        LoadScreen::LoadScene(BoolPrefs::GetBool("isSelectedGarage")
                                  ? PrefsStore::GetString("SelectedGarageName")
                                  : std::string("GarageMenu"));
        return;
    }
    BoolPrefs::SetBool("isSelectedGarage", true);
    PrefsStore::SetString("SelectedGarageName", "Garage");
    LoadScreen::LoadScene("Garage");
    BoolPrefs::SetBool("FirstPlayGame_Garage", true);
}

}  // namespace lurno
