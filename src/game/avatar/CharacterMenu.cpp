#include "game/avatar/CharacterMenu.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/GarageSelect.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

void CharacterMenu::Awake() {
    const bool chosen = BoolPrefs::GetBool(ProfileKeys::kCharacterSelected);
    if (chosen && !isComeOtherScene) {
        SceneManager::LoadScene(std::string(GarageSelect::ChosenGarage("CharacterMenu")));
    }
    isFirstSelection = !chosen;
}

void CharacterMenu::SelectChar() {
    SoundEffects::PlaySound("click");
    BoolPrefs::SetBool(ProfileKeys::kCharacterSelected, true);
    if (BoolPrefs::GetBool(ProfileKeys::kFirstPlayGameGarage)) {
        LoadScreen::LoadScene(BoolPrefs::GetBool(ProfileKeys::kIsSelectedGarage)
                                  ? std::string(GarageSelect::ChosenGarage("CharacterMenu"))
                                  : std::string("GarageMenu"));
        return;
    }
    BoolPrefs::SetBool(ProfileKeys::kIsSelectedGarage, true);
    PrefsStore::SetString(ProfileKeys::kSelectedGarageName, "Garage");
    LoadScreen::LoadScene("Garage");
    BoolPrefs::SetBool(ProfileKeys::kFirstPlayGameGarage, true);
}

}  // namespace lurno
