// The character scene's controls: the model turned with one finger, the buy button (free the
// first time an outfit is confirmed, 350 gold every later time), the are-you-sure panel, and
// where confirming leads: into the first garage the first time, later back to the chosen
// garage or the garage choice. Opened at boot it steps straight on to the chosen garage once a
// character was chosen, unless the garage menu sent the player here (isComeOtherScene).
#pragma once

#include <cstdint>
#include <string_view>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

class ClothChange;
class GameObject;
class Text;

class CharacterMenu : public Component {
    LURNO_COMPONENT(CharacterMenu)
public:
    static constexpr int32_t kOutfitPrice = 350;  // gold
    static constexpr float kReferenceDpi = 373.0f;
    static constexpr std::string_view kNotEnoughText = "Money is not enough.";

    // While false the wardrobe cannot be changed (nothing in the game turns it off yet).
    static inline bool changeable = true;
    // Set by the garage menu when it sends the player here, so the screen stays open.
    static inline bool isComeOtherScene = false;
    static inline bool isFirstSelection = false;

    // Scene-set: the buy button (child 0 shown for the free first confirmation, child 1 for
    // the paid one), the are-you-sure panel and the model the finger turns.
    Handle<GameObject> buyButton;
    Handle<GameObject> yesNoPanel;
    Handle<GameObject> mainMale;
    float turnSpeed = 9.0f;
    float modelYaw = -90.0f;  // degrees
    // Scene-set: the model's wardrobe, and the label naming the category the arrows change.
    Handle<ClothChange> wardrobe;
    Handle<Text> categoryText;
    std::string selectedCategory{ProfileKeys::kHats};

    // A category button: makes it the arrows' category and puts on its next item.
    void ChangeCategory(std::string_view category);
    // The arrows: the next or the previous item of the selected category.
    void NextItem();
    void PreviousItem();
    // Leaves without confirming: the outfit goes back to what it was, and the player to the
    // chosen garage.
    void Back();

    // Asks whether the player is sure.
    void BuyButton();
    // Yes: confirms, free the first time, else for kOutfitPrice gold ("Money is not enough."
    // when short, and the panel closes). No: closes the panel.
    void AreuSureYesNo(bool yes);
    // Confirms the character and goes on to the garage choice or the chosen garage.
    void SelectChar();
    // The yaw change for a finger moved `dx` pixels across a `screenWidth`-pixel screen of
    // `dpi` dots per inch during `frameTime` seconds: the same physical stroke turns the model
    // the same angle on any screen. Zero when the frame time is zero.
    static float TurnFor(float dx, float screenWidth, float frameTime, float dpi, float turnSpeed);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCategory();
};

}  // namespace lurno
