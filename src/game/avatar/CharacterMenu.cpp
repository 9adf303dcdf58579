#include "game/avatar/CharacterMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

void CharacterMenu::Awake() {
    const bool chosen = BoolPrefs::GetBool(ProfileKeys::kCharacterSelected);
    if (chosen && !isComeOtherScene) {
        std::string garage = PrefsStore::GetString(ProfileKeys::kSelectedGarageName);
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
    BoolPrefs::SetBool(ProfileKeys::kCharacterSelected, true);
    if (BoolPrefs::GetBool(ProfileKeys::kFirstPlayGameGarage)) {
        LoadScreen::LoadScene(BoolPrefs::GetBool(ProfileKeys::kIsSelectedGarage)
                                  ? PrefsStore::GetString(ProfileKeys::kSelectedGarageName)
                                  : std::string("GarageMenu"));
        return;
    }
    BoolPrefs::SetBool(ProfileKeys::kIsSelectedGarage, true);
    PrefsStore::SetString(ProfileKeys::kSelectedGarageName, "Garage");
    LoadScreen::LoadScene("Garage");
    BoolPrefs::SetBool(ProfileKeys::kFirstPlayGameGarage, true);
}

}  // namespace lurno
