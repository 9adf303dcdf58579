/*
 * Runs the outfit screen on top of two stores: the preferences, which hold the item index of each
 * category and the progress flags, and the wallet. Awake decides between leaving at once and
 * setting the screen up, and fixes whether the coming confirmation is free. The arrows go through
 * the wardrobe and then refresh the label from the preferences. BuyButton only opens the panel;
 * AreuSureYesNo settles the price and hands over to SelectChar, which records the choice and picks
 * the next scene.
 */
#include "game/avatar/CharacterMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/custom/ClothChange.h"
#include "game/flow/GarageSelect.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {

void CharacterMenu::Awake() {
    const bool chosen = BoolPrefs::GetBool(ProfileKeys::kCharacterSelected);
    if (chosen && !isComeOtherScene) {
        SceneManager::LoadScene(std::string(GarageSelect::ChosenGarage("CharacterMenu")));
    }
    // Read once here, so the button labels and the price check in AreuSureYesNo agree for the
    // whole visit.
    isFirstSelection = !chosen;
    if (buyButton) {
        const auto& labels = buyButton->children();
        if (labels.size() >= 2) {
            labels[0]->SetActive(isFirstSelection);
            labels[1]->SetActive(!isFirstSelection);
        }
    }
    if (mainMale) {
        mainMale->transform().SetEulerAngles({0.0f, modelYaw, 0.0f});
    }
    ShowCategory();
}

float CharacterMenu::TurnFor(float dx, float screenWidth, float frameTime, float dpi,
                             float turnSpeed) {
    if (frameTime <= 0.0f || screenWidth <= 0.0f || dpi <= 0.0f) {
        return 0.0f;
    }
    // Example: 54 pixels on a 1080-pixel screen in 0.02 s is 2.5 screen widths per second; at
    // turnSpeed 9 and 373 dpi that gives 22.5 degrees, at 746 dpi half as much.
    return turnSpeed * (dx / screenWidth / frameTime) * kReferenceDpi / dpi;
}

void CharacterMenu::Update() {
    if (Input::touchCount() != 1 || !mainMale) {
        return;
    }
    const Touch& touch = Input::touches().front();
    // The yaw is accumulated in modelYaw and never read back from the transform; subtracting makes
    // a positive delta lower the angle.
    modelYaw -= TurnFor(touch.deltaPosition.x, UiScreen::Size().x, touch.deltaTime,
                        DeviceServices::Current().ScreenDpi(), turnSpeed);
    mainMale->transform().SetEulerAngles({0.0f, modelYaw, 0.0f});
}

void CharacterMenu::ChangeCategory(std::string_view category) {
    selectedCategory = std::string(category);
    NextItem();
}

void CharacterMenu::NextItem() {
    if (changeable && wardrobe) {
        wardrobe->ChangeCloth(selectedCategory);
    }
    // Must follow the wardrobe call, since the label is built from the stored index.
    ShowCategory();
}

void CharacterMenu::PreviousItem() {
    if (changeable && wardrobe) {
        wardrobe->ChangeClothBack(selectedCategory);
    }
    ShowCategory();
}

void CharacterMenu::ShowCategory() {
    if (!categoryText) {
        return;
    }
    const int index = PrefsStore::GetInt(selectedCategory);
    // Stored indices count from zero and the label from one, so 2 reads as 3.
    categoryText->text = index == ClothChange::kNothing
                             ? selectedCategory + ": none"
                             : selectedCategory + " " + std::to_string(index + 1);
}

void CharacterMenu::Back() {
    SoundEffects::PlaySound("click");
    if (wardrobe) {
        wardrobe->GetOldClothes();
    }
    LoadScreen::LoadScene(BoolPrefs::GetBool(ProfileKeys::kIsSelectedGarage)
                              ? std::string(GarageSelect::ChosenGarage("CharacterMenu"))
                              : std::string("GarageMenu"));
}

void CharacterMenu::BuyButton() {
    SoundEffects::PlaySound("click");
    if (yesNoPanel) {
        yesNoPanel->SetActive(true);
    }
}

void CharacterMenu::AreuSureYesNo(bool yes) {
    if (yes && isFirstSelection) {
        SelectChar();
        return;
    }
    if (yes) {
        // A balance of exactly 350 is enough; 349 falls through to the notice and the closing
        // panel.
        if (PrefsStore::GetInt(ProfileKeys::kPMoney) >= kOutfitPrice) {
            Wallet::Add(ProfileKeys::kQuestDressUpCount, 1);
            Wallet::Add(ProfileKeys::kPMoney, -kOutfitPrice);
            Progression::AwardExperience(ProfileKeys::kPMoney, kOutfitPrice);
            SelectChar();
            return;
        }
        TextNote::TextNotification(kNotEnoughText, 2.0f);
    }
    if (yesNoPanel) {
        yesNoPanel->SetActive(false);
    }
}

void CharacterMenu::SelectChar() {
    SoundEffects::PlaySound("click");
    BoolPrefs::SetBool(ProfileKeys::kCharacterSelected, true);
    // Despite its name, this flag is true once the first garage has already been opened from here;
    // until then the code below selects "Garage" for the player.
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
