// Dresses the avatar from the profile. The model's child "Male" holds one child per clothing
// category (its items "Hats_1", "Hats_2", ...; the fourth wears nothing) and "Body" with the
// bare body parts the clothes cover. The profile keeps, per category, the index of the item
// worn (ProfileKeys::ClothCategories()).
//
// On creation: writes the first outfit once per profile, remembers the outfit, shows the worn
// item of each category and applies the conflict rules (a mask hides the hat under it, a top
// hides the bare torso; a hidden garment's category is set to "nothing", 3). Outside
// "Characters" it then merges what is shown into one skinned mesh (SkinnedMeshCombiner) and
// the outfit cannot change until the scene loads again. In "Characters" the buttons call
// ChangeCloth and the back action GetOldClothes.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class ClothChange : public Component {
    LURNO_COMPONENT(ClothChange)
public:
    static constexpr std::string_view kModelRootName = "Male";
    static constexpr std::string_view kBodyName = "Body";
    static constexpr std::string_view kBodyTorso = "Body_1";
    static constexpr std::string_view kBodyArms = "Body_Arm_1";
    static constexpr std::string_view kBodyPalms = "Body_Hands_1";
    static constexpr std::string_view kBodyFingers = "Body_Hands_2";
    static constexpr std::string_view kBodyThighs = "Body_Legs_1";
    static constexpr std::string_view kBodyShins = "Body_Legs_2";
    static constexpr std::string_view kBodyFeet = "Body_Feets_1";
    // The merged avatar's material resource; the atlas becomes its main texture.
    static constexpr std::string_view kMaleMaterial = "_matMale";
    // The on-foot avatar; any other dressed model is a seated driver and gets the driver's
    // animator controller once merged.
    static constexpr std::string_view kCharactersScene = "Characters";
    // What the first outfit and the conflict rules store to take a garment off.
    static constexpr int kNothing = 3;

    struct Worn {
        std::string_view category;
        int index;
    };
    // The outfit a new profile starts with.
    static std::span<const Worn> FirstOutfit();
    // The names wearing `item` hides, and those it shows again when the player puts it on.
    static std::span<const std::string_view> HiddenBy(std::string_view item);
    static std::span<const std::string_view> ShownBy(std::string_view item);
    // "Beards_1" gives "Beards"; a body part ("Body_Arm_1") gives "".
    static std::string_view CategoryOf(std::string_view name);
    // The stored index of `category`, or kNothing (logged) when the stored value is not an
    // index of one of its `itemCount` items.
    static int StoredIndex(std::string_view category, int itemCount);
    // Writes the first outfit when "FirstClothes" is not yet true.
    static void ApplyFirstOutfit();

    // Scene-set: the model's name below this object. The merge keeps each piece's bind pose,
    // so the model is merged where it stands and needs no placing before or after.
    std::string modelRootName{kModelRootName};
    // Every item and body part by name, and the outfit as it was when the component was made.
    std::map<std::string, Handle<GameObject>, std::less<>> itemsByName;
    std::map<std::string, int, std::less<>> savedClothes;

    // Puts on the next item of `category` (after the last, the first), stores it and applies
    // the conflict rules. An unknown category is logged and changes nothing.
    void ChangeCloth(std::string_view category);
    // The same, one item back.
    void ChangeClothBack(std::string_view category);
    // Writes the remembered outfit back to the profile, undoing unconfirmed changes.
    void GetOldClothes();

    // The names of the items and body parts shown now (after merging: those that were merged),
    // sorted.
    std::vector<std::string> ShownItems() const;
    bool isCombined() const { return combined_; }

protected:
    void Awake() override;

private:
    GameObject* Model() const;
    // The category's holder under the model, or null (logged).
    GameObject* Category(std::string_view category) const;
    void PutOn(std::string_view category, int index);
    void RememberOutfit();
    void IndexItems();
    void ApplyOutfit();
    void Wear(std::string_view category, int index);
    void ApplyHideRules(std::string_view item);
    void ApplyShowRules(std::string_view item);
    void SetShown(std::string_view name, bool shown);
    void CombineOutfit();

    std::vector<std::string> merged_;
    bool combined_ = false;
};

}  // namespace lurno
