/*
 * Turns the indices stored in the profile into a dressed avatar: each picks one child of a
 * category holder, and two static tables then say which other garments and body parts vanish or
 * return. At creation the outfit is filled in if new, remembered, worn holder by holder and,
 * outside one scene, merged. Later changes go through PutOn, which also runs the show rules. Item
 * names join the parts: a stored index plus one is the number ending the name, and both tables and
 * itemsByName are searched by that name.
 */
#include "game/custom/ClothChange.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshCombiner.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/PrefsStore.h"
#include "game/avatar/AICharacterControl.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using namespace std::string_view_literals;

// Indices count from 0 and names from 1, so Beards 1 is "Beards_2" and Hairs 0 is "Hairs_1". Masks
// and Hats hold 3, which is kNothing. No two garments here conflict: "Hairs_1" strikes only hats
// and masks, both already off.
constexpr std::array<ClothChange::Worn, 10> kFirstOutfit{{{ProfileKeys::kBeards, 1},
                                                          {ProfileKeys::kBottoms, 2},
                                                          {ProfileKeys::kEyewears, 1},
                                                          {ProfileKeys::kGloves, 1},
                                                          {ProfileKeys::kHairs, 0},
                                                          {ProfileKeys::kMasks, 3},
                                                          {ProfileKeys::kMoustaches, 1},
                                                          {ProfileKeys::kShoes, 1},
                                                          {ProfileKeys::kTops, 1},
                                                          {ProfileKeys::kHats, 3}}};

struct Rule {
    std::string_view item;
    std::span<const std::string_view> names;
};

// The sv suffix makes the array deduce string_view elements, which the span in Rule needs; plain
// literals would deduce const char* and not convert.
constexpr std::array kMask1 = {"Moustaches_1"sv, "Moustaches_2"sv, "Moustaches_3"sv, "Hats_1"sv,
                               "Hats_2"sv,       "Hats_3"sv,       "Eyewears_1"sv,   "Eyewears_2"sv,
                               "Eyewears_3"sv,   "Beards_1"sv,     "Beards_2"sv,     "Beards_3"sv};
constexpr std::array kMask2 = {"Moustaches_1"sv, "Moustaches_2"sv, "Moustaches_3"sv,
                               "Beards_1"sv,     "Beards_2"sv,     "Beards_3"sv,
                               "Hairs_1"sv,      "Hairs_2"sv,      "Hairs_3"sv};
constexpr std::array kMask3 = {"Moustaches_1"sv, "Moustaches_2"sv, "Moustaches_3"sv, "Beards_1"sv,
                               "Beards_2"sv,     "Beards_3"sv,     "Hats_1"sv};
constexpr std::array kOpenMouth = {"Masks_2"sv, "Masks_3"sv};
constexpr std::array kHat1 = {"Masks_1"sv, "Hairs_1"sv, "Hairs_2"sv, "Masks_3"sv};
constexpr std::array kHat2 = {"Hairs_1"sv, "Hairs_2"sv, "Masks_2"sv};
constexpr std::array kHat3 = {"Hairs_1"sv, "Hairs_2"sv, "Masks_1"sv, "Masks_2"sv};
constexpr std::array kLongHair = {"Hats_2"sv, "Hats_3"sv, "Masks_2"sv};
constexpr std::array kShortHair = {"Masks_2"sv};
constexpr std::array kEyewear = {"Masks_1"sv};
constexpr std::array kBothHands = {ClothChange::kBodyPalms, ClothChange::kBodyFingers};
constexpr std::array kPalms = {ClothChange::kBodyPalms};
constexpr std::array kTorso = {ClothChange::kBodyTorso};
constexpr std::array kTorsoAndArms = {ClothChange::kBodyTorso, ClothChange::kBodyArms};
constexpr std::array kThighs = {ClothChange::kBodyThighs};
constexpr std::array kLegs = {ClothChange::kBodyThighs, ClothChange::kBodyShins};
constexpr std::array kFeet = {ClothChange::kBodyFeet};

// Each item may stand here once, since Lookup stops at the first match. An item with no entry,
// such as "Hats_4", hides nothing.
constexpr std::array kHideRules = {
    Rule{"Masks_1", kMask1},      Rule{"Masks_2", kMask2},
    Rule{"Masks_3", kMask3},      Rule{"Moustaches_1", kOpenMouth},
    Rule{"Beards_1", kOpenMouth}, Rule{"Beards_2", kOpenMouth},
    Rule{"Beards_3", kOpenMouth}, Rule{"Hats_1", kHat1},
    Rule{"Hats_2", kHat2},        Rule{"Hats_3", kHat3},
    Rule{"Hairs_1", kLongHair},   Rule{"Hairs_2", kLongHair},
    Rule{"Hairs_3", kShortHair},  Rule{"Eyewears_1", kEyewear},
    Rule{"Eyewears_2", kEyewear}, Rule{"Eyewears_3", kEyewear},
    Rule{"Gloves_1", kBothHands}, Rule{"Gloves_3", kBothHands},
    Rule{"Gloves_2", kPalms},     Rule{"Tops_1", kTorso},
    Rule{"Tops_3", kTorso},       Rule{"Tops_2", kTorsoAndArms},
    Rule{"Bottoms_1", kThighs},   Rule{"Bottoms_2", kLegs},
    Rule{"Bottoms_3", kLegs},     Rule{"Shoes_1", kFeet},
    Rule{"Shoes_2", kFeet},       Rule{"Shoes_3", kFeet},
};

constexpr std::array kArms = {ClothChange::kBodyArms};
constexpr std::array kArmsAndTorso = {ClothChange::kBodyArms, ClothChange::kBodyTorso};
constexpr std::array kShins = {ClothChange::kBodyShins};
constexpr std::array kFingers = {ClothChange::kBodyFingers};
constexpr std::array kFingersAndPalms = {ClothChange::kBodyFingers, ClothChange::kBodyPalms};
constexpr std::array kBareLegs = {ClothChange::kBodyThighs, ClothChange::kBodyShins};
constexpr std::array kBareFeet = {ClothChange::kBodyFeet};

// Lists only body parts, so taking off a mask does not bring back the hat it removed. It completes
// the hide table when items change: going from "Tops_2", which hides torso and arms, to "Tops_3"
// hides the torso and shows the arms again. No item both hides and shows the same part.
constexpr std::array kShowRules = {
    Rule{"Tops_1", kArms},
    Rule{"Tops_3", kArms},
    Rule{"Tops_4", kArmsAndTorso},
    Rule{"Bottoms_1", kShins},
    Rule{"Gloves_2", kFingers},
    Rule{"Gloves_4", kFingersAndPalms},
    // Taking the trousers or the shoes off bares the legs or the feet, as the fourth top and
    // the fourth gloves bare the torso and the hands: otherwise they would be gone.
    Rule{"Bottoms_4", kBareLegs},
    Rule{"Shoes_4", kBareFeet},
};

template <size_t N>
std::span<const std::string_view> Lookup(const std::array<Rule, N>& rules, std::string_view item) {
    for (const Rule& rule : rules) {
        if (rule.item == item) {
            return rule.names;
        }
    }
    return {};
}

std::string ItemName(std::string_view category, int index) {
    return std::string(category) + "_" + std::to_string(index + 1);
}

bool IsCategory(std::string_view name) {
    const auto categories = ProfileKeys::ClothCategories();
    return std::find(categories.begin(), categories.end(), name) != categories.end();
}

}  // namespace

std::span<const ClothChange::Worn> ClothChange::FirstOutfit() {
    return kFirstOutfit;
}

std::span<const std::string_view> ClothChange::HiddenBy(std::string_view item) {
    return Lookup(kHideRules, item);
}

std::span<const std::string_view> ClothChange::ShownBy(std::string_view item) {
    return Lookup(kShowRules, item);
}

// Cuts two characters, the underscore and one digit, so item numbers must stay below 10. The
// length test keeps size() - 2 from wrapping round, and the empty result for body parts tells
// ApplyHideRules there is no profile value to write.
std::string_view ClothChange::CategoryOf(std::string_view name) {
    if (name.find(kBodyName) != std::string_view::npos || name.size() < 2) {
        return {};
    }
    return name.substr(0, name.size() - 2);
}

// An absent key is not reported as a wrong kind; it goes on to GetInt and the range check. With 4
// items, 0 to 3 pass, while -1 and 4 give kNothing.
int ClothChange::StoredIndex(std::string_view category, int itemCount) {
    const PrefsStore::PrefKind kind = PrefsStore::KindOf(category);
    if (kind != PrefsStore::PrefKind::Int && PrefsStore::HasKey(category)) {
        Log::Warning("ClothChange: the stored \"{}\" is not a number; wearing nothing there",
                     category);
        return kNothing;
    }
    const int index = PrefsStore::GetInt(category);
    if (index < 0 || index >= itemCount) {
        Log::Warning(
            "ClothChange: the stored \"{}\" is {}, not one of its {} items; wearing "
            "nothing there",
            category, index, itemCount);
        return kNothing;
    }
    return index;
}

void ClothChange::ApplyFirstOutfit() {
    if (BoolPrefs::GetBool(ProfileKeys::kFirstClothes)) {
        return;
    }
    for (const Worn& worn : kFirstOutfit) {
        PrefsStore::SetInt(worn.category, worn.index);
    }
    BoolPrefs::SetBool(ProfileKeys::kFirstClothes, true);
}

GameObject* ClothChange::Model() const {
    GameObject* model = gameObject().FindChild(modelRootName);
    LURNO_FAIL_IF_V(model == nullptr, nullptr, "ClothChange: \"{}\" has no model \"{}\"",
                    gameObject().name(), modelRootName);
    return model;
}

// The order matters: the first outfit must exist before it is remembered, it must be remembered
// before ApplyOutfit, whose hide rules write to the profile, and the items must be indexed before
// those rules look them up. Merging comes last because it destroys what is not shown. An object
// without a scene is merged too.
void ClothChange::Awake() {
    ApplyFirstOutfit();
    RememberOutfit();
    IndexItems();
    ApplyOutfit();
    const Scene* scene = gameObject().scene();
    if (scene == nullptr || scene->name() != kCharactersScene) {
        CombineOutfit();
    }
}

void ClothChange::RememberOutfit() {
    savedClothes.clear();
    for (const std::string_view category : ProfileKeys::ClothCategories()) {
        // The raw value is kept, without the checks of StoredIndex, so GetOldClothes puts back
        // just what was read.
        savedClothes[std::string(category)] = PrefsStore::GetInt(category);
    }
}

void ClothChange::IndexItems() {
    itemsByName.clear();
    GameObject* model = Model();
    if (model == nullptr) {
        return;
    }
    for (const auto& holder : model->children()) {
        // The "Body" holder is walked too, because the rules name body parts as well. The key is
        // the bare name, so names have to be unique across the whole model.
        for (const auto& item : holder->children()) {
            LURNO_FAIL_IF(itemsByName.contains(item->name()),
                          "ClothChange: \"{}\" appears twice; the first one counts", item->name());
            itemsByName.emplace(item->name(), Handle<GameObject>(*item));
        }
    }
}

void ClothChange::ApplyOutfit() {
    GameObject* model = Model();
    if (model == nullptr) {
        return;
    }
    for (const auto& holder : model->children()) {
        if (holder->name() == kBodyName || holder->children().empty()) {
            continue;
        }
        if (!IsCategory(holder->name())) {
            Log::Warning("ClothChange: \"{}\" under \"{}\" is no clothing category", holder->name(),
                         modelRootName);
            continue;
        }
        // The index is read just before each holder is dressed, so rules run for earlier holders
        // count. If Masks comes first and wears "Masks_3", Beards is stored as 3 and then shows
        // "Beards_4"; if Beards comes first with "Beards_2", Masks ends up at 3. Child order in
        // the model therefore decides which garment wins.
        Wear(holder->name(),
             StoredIndex(holder->name(), static_cast<int>(holder->children().size())));
    }
}

void ClothChange::Wear(std::string_view category, int index) {
    GameObject* model = Model();
    GameObject* holder = model != nullptr ? model->FindChild(category) : nullptr;
    if (holder == nullptr) {
        return;
    }
    const auto& items = holder->children();
    // An index that matches no child turns the whole category off, as when kNothing meets a holder
    // with fewer than four items.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetActive(static_cast<int>(i) == index);
    }
    ApplyHideRules(ItemName(category, index));
}

void ClothChange::ApplyHideRules(std::string_view item) {
    for (const std::string_view hidden : HiddenBy(item)) {
        SetShown(hidden, false);
        const std::string_view category = CategoryOf(hidden);
        if (!category.empty()) {
            PrefsStore::SetInt(category, kNothing);
        }
    }
}

void ClothChange::ApplyShowRules(std::string_view item) {
    for (const std::string_view shown : ShownBy(item)) {
        SetShown(shown, true);
    }
}

void ClothChange::SetShown(std::string_view name, bool shown) {
    // Rules may name an item this model lacks or one destroyed since; both are passed over
    // silently.
    const auto found = itemsByName.find(name);
    if (found == itemsByName.end() || !found->second) {
        return;
    }
    found->second->SetActive(shown);
}

GameObject* ClothChange::Category(std::string_view category) const {
    GameObject* model = Model();
    GameObject* holder = model != nullptr ? model->FindChild(category) : nullptr;
    // Empty holders are refused too, so in both callers count - 1 cannot fall below 0.
    LURNO_FAIL_IF_V(holder == nullptr || !IsCategory(category) || holder->children().empty(),
                    nullptr, "ClothChange: no clothing category \"{}\"", category);
    return holder;
}

void ClothChange::ChangeCloth(std::string_view category) {
    if (GameObject* holder = Category(category)) {
        const int count = static_cast<int>(holder->children().size());
        // Wraps at the end: with 4 items, stored 1 gives 2 and stored 3 gives 0. An unusable value
        // reads as kNothing, so it also steps to the first item.
        const int next = StoredIndex(category, count) + 1;
        PutOn(category, next < count ? next : 0);
    }
}

void ClothChange::ChangeClothBack(std::string_view category) {
    if (GameObject* holder = Category(category)) {
        const int count = static_cast<int>(holder->children().size());
        const int previous = StoredIndex(category, count) - 1;
        PutOn(category, previous >= 0 ? previous : count - 1);
    }
}

// After the merge the holders are gone, so the refusal comes before the sound and any profile
// write. Wear runs the hide rules; the show rules run only here, on a player's change.
void ClothChange::PutOn(std::string_view category, int index) {
    LURNO_FAIL_IF(combined_, "ClothChange: the outfit of \"{}\" is merged; \"{}\" stays",
                  gameObject().name(), category);
    if (auto* sound = gameObject().GetComponent<AudioSource>()) {
        sound->Play();
    }
    Wear(category, index);
    PrefsStore::SetInt(category, index);
    ApplyShowRules(ItemName(category, index));
}

// Only the profile changes; the model goes on showing the last choice.
void ClothChange::GetOldClothes() {
    for (const auto& [category, index] : savedClothes) {
        PrefsStore::SetInt(category, index);
    }
}

std::vector<std::string> ClothChange::ShownItems() const {
    if (combined_) {
        return merged_;
    }
    std::vector<std::string> shown;
    for (const auto& [name, item] : itemsByName) {
        if (item && item->activeSelf() && item->GetComponent<SkinnedMeshRenderer>() != nullptr) {
            shown.push_back(name);
        }
    }
    return shown;
}

void ClothChange::CombineOutfit() {
    GameObject* model = Model();
    if (model == nullptr) {
        return;
    }
    // Must precede setting combined_: from then on ShownItems returns merged_ itself, which would
    // still be empty.
    merged_ = ShownItems();
    combined_ = true;
    for (auto& [name, item] : itemsByName) {
        if (!item) {
            continue;
        }
        // Shown items move directly under the model so that they outlive their holders, which the
        // next loop destroys.
        if (item->activeSelf()) {
            item->SetParent(model, false);
        } else {
            GameObject::Destroy(*item);
        }
    }
    for (const auto& child : model->children()) {
        // Removes the emptied holders, and also any active item moved up above that has no skinned
        // mesh.
        if (child->GetComponent<SkinnedMeshRenderer>() == nullptr) {
            child->SetActive(false);
            GameObject::Destroy(*child);
        }
    }
    auto& combiner = model->AddComponent<SkinnedMeshCombiner>();
    combiner.material = Resources::Load<Material>(kMaleMaterial);
    // The merge keeps every part's bind pose, so the model may stand anywhere in any pose
    // while it merges: the controls and the animator need not wait for it.
    if (gameObject().name() != AICharacterControl::kName) {
        // The object named AICharacterControl::kName keeps its own controller. For others, a
        // missing Animator or a controller that does not load leaves the animation as it was.
        if (auto* animator = gameObject().GetComponent<Animator>()) {
            if (auto controller =
                    Resources::Load<AnimatorController>(AICharacterControl::kDriverController)) {
                animator->SetController(*controller);
            }
        }
    }
}

}  // namespace lurno
