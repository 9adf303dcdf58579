/*
 * Runs the garage menu: balances and level display, map purchase and entry, and the switching
 * between walking, looking at a car and painting it. Start sets up the map buttons and two
 * repeating refreshes that copy the profile into the texts. LookCar, CloseCar, Paint and PaintBack
 * move between the views by showing one set of controls and hiding the other, and they read the
 * car from HumanController's shared handles. A car is reached through its cover, so those handles
 * have to be set before a car is looked at.
 */
#include "game/flow/Menu.h"

#include <string>

#include <array>
#include <vector>

#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/GamesService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/avatar/CharacterMenu.h"
#include "game/avatar/Characters.h"
#include "game/avatar/HumanController.h"
#include "game/custom/BodyTexture.h"
#include "game/custom/PaintCar.h"
#include "game/custom/TexturePainter.h"
#include "game/flow/BuyCar.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/LockSystem.h"
#include "game/flow/PanelAnimator.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/profile/AnalyticsEvents.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/LevelRewards.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/StarSystem.h"
#include "game/profile/Wallet.h"

namespace lurno {
namespace {

const glm::vec4 kReachedColor{0.0f, 1.0f, 0.0f, 1.0f};

struct LockedMap {
    std::string_view name;
    int32_t price;
};
// A name here is at once the scene to load and the profile key of the purchase. A map not listed
// costs nothing and opens directly.
constexpr std::array<LockedMap, 4> kLockedMaps{{
    {ProfileKeys::kDesert, 250000},
    {ProfileKeys::kForest, 250000},
    {ProfileKeys::kDesert2, 500000},
    {ProfileKeys::kSnowyMountains, 500000},
}};

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

// The car under a cover is the cover's first child.
GameObject* CarOf(GameObject& cloth) {
    return cloth.childCount() > 0 ? cloth.GetChild(0) : nullptr;
}

}  // namespace

int32_t Menu::MapUnlockPrice(std::string_view mapName) {
    for (const LockedMap& map : kLockedMaps) {
        if (map.name == mapName) {
            return map.price;
        }
    }
    // Zero doubles as the answer for a map that is not for sale, so a listed price must stay above
    // zero.
    return 0;
}

void Menu::Awake() {
    player.Reset();
}

void Menu::Start() {
    Time::SetTimeScale(1.0f);
    SetShown(phoneSystem, false);
    SetShown(walkingControls, false);
    for (const LockedMap& map : kLockedMaps) {
        GameObject* button = MapButton(map.name);
        if (button != nullptr && BoolPrefs::GetBool(map.name)) {
            RemoveLockChildren(*button);
        }
    }
    RefreshStarTexts();
    InvokeRepeating([this] { LevelRefresh(); }, 0.0f, kLevelRefreshSeconds);
    InvokeRepeating([this] { BalanceRefresh(); }, kBalanceFirstSeconds, kBalanceRefreshSeconds);
    ReportScore();
}

void Menu::LevelRefresh() {
    // A fresh profile has no level yet; the flag makes sure level 1 is written once and does not
    // reset a level earned later.
    if (!BoolPrefs::GetBool(ProfileKeys::kLevelStart1)) {
        PrefsStore::SetInt(ProfileKeys::kLevel, 1);
        BoolPrefs::SetBool(ProfileKeys::kLevelStart1, true);
    }
    const int32_t level = PrefsStore::GetInt(ProfileKeys::kLevel);
    PrefsStore::SetInt(ProfileKeys::kQuestLevelUpCount, level);
    if (levelCount_Text) {
        levelCount_Text->text = "LEVEL " + std::to_string(level);
    }
    if (totalExp_Text) {
        totalExp_Text->text = std::to_string(PrefsStore::GetInt(ProfileKeys::kTotalExp)) + " Exp";
    }
    if (expSlider) {
        // The maximum goes first, so the value is set against the span of this level and not the
        // previous one.
        expSlider->maxValue = static_cast<float>(Progression::LevelSpan(level));
        expSlider->SetValue(static_cast<float>(PrefsStore::GetInt(ProfileKeys::kLevelExp)));
    }
    AnalyticsEvents::SetEvent(ProfileKeys::kSetLevel, "Level-" + std::to_string(level));
    const LevelRewards::Result rewards = LevelRewards::Refresh(level);
    // A grant can change the balances, so they are redrawn now without waiting for the next timed
    // refresh.
    if (rewards.granted) {
        BalanceRefresh();
    }
    // Both limits are needed: with five rows reached and three texts assigned, three are coloured.
    for (int row = 0;
         row < rewards.reachedRows && row < static_cast<int>(levelRewards_Texts.size()); ++row) {
        if (Text* text = levelRewards_Texts[row].Get()) {
            text->color = kReachedColor;
        }
    }
}

void Menu::BalanceRefresh() {
    if (MoneyText) {
        MoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kMoney));
    }
    if (PMoneyText) {
        PMoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kPMoney));
    }
}

void Menu::RefreshStarTexts() {
    for (const Handle<Text>& handle : mapStarTexts) {
        Text* text = handle.Get();
        // The label comes from the name of the map button, found as the text's grandparent, so the
        // hierarchy and the object names must be kept.
        GameObject* parent = text != nullptr ? text->gameObject().parent() : nullptr;
        GameObject* mapButton = parent != nullptr ? parent->parent() : nullptr;
        if (mapButton == nullptr) {
            Log::Warning("Menu: a map star text is not two levels below a map button");
            continue;
        }
        text->text = StarSystem::CountLabel(mapButton->name());
    }
}

void Menu::LevelRewardPanel() {
    SoundEffects::PlaySound("Click");
    GameObject* button = levelRewardOpenClose_Button.Get();
    PanelAnimator* animator = nullptr;
    if (button != nullptr && button->parent() != nullptr) {
        animator = button->parent()->GetComponent<PanelAnimator>();
    }
    LURNO_FAIL_IF(animator == nullptr,
                  "Menu: the level reward button has no panel animator above it");
    if (animator->IsInState(kRewardPanelOpenState)) {
        animator->SetBool("isOpenClose", false);
        TurnArrow(0.0f);
        return;
    }
    animator->SetBool("isOpenClose", true);
    TurnArrow(180.0f);
    // One automatic close is pending at a time; opening the panel again meanwhile adds no second
    // timer.
    if (!rewardPanelClosePending_) {
        rewardPanelClosePending_ = true;
        Invoke(
            [this, panel = Handle<PanelAnimator>(animator)] {
                // The animator is held by handle, so a panel destroyed before the timer fires is
                // skipped.
                if (panel) {
                    panel->SetBool("isOpenClose", false);
                }
                TurnArrow(0.0f);
                rewardPanelClosePending_ = false;
            },
            kRewardPanelCloseSeconds);
    }
}

void Menu::TurnArrow(float degrees) {
    GameObject* button = levelRewardOpenClose_Button.Get();
    if (button != nullptr && button->childCount() > 0) {
        button->GetChild(0)->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

void Menu::ReportScore() {
    // The answer may come later, so the callback captures nothing from the menu.
    GamesService::Current().ReportScore(leaderboardId, PrefsStore::GetInt(ProfileKeys::kTotalExp),
                                        [](bool ok) {
                                            if (ok) {
                                                Log::Info("Update Score Success");
                                            } else {
                                                Log::Info("Update Score Fail");
                                            }
                                        });
}

// Has a branch for each map in kLockedMaps. A map added there needs one here too, or its locks
// stay on screen after it is bought.
GameObject* Menu::MapButton(std::string_view mapName) const {
    if (mapName == ProfileKeys::kDesert2) {
        return Desert2.Get();
    }
    if (mapName == ProfileKeys::kSnowyMountains) {
        return SnowyMountain.Get();
    }
    if (mapName == ProfileKeys::kDesert) {
        return Desert.Get();
    }
    if (mapName == ProfileKeys::kForest) {
        return Forest.Get();
    }
    return nullptr;
}

void Menu::RemoveLockChildren(GameObject& mapButton) {
    // The matches are collected before anything is destroyed, so the child list is not changed
    // while it is walked. The search is case-sensitive: "LockIcon" matches, "Block" does not.
    std::vector<GameObject*> locks;
    for (const auto& child : mapButton.children()) {
        if (child->name().find("Lock") != std::string::npos) {
            locks.push_back(child.get());
        }
    }
    for (GameObject* lock : locks) {
        // Gone from the screen at once, although the object itself goes at the frame's end.
        lock->SetActive(false);
        GameObject::Destroy(*lock);
    }
}

void Menu::StartButton() {
    SetShown(phoneSystem, true);
    Characters* characters =
        characterSelection ? characterSelection->GetComponent<Characters>() : nullptr;
    if (characters != nullptr) {
        characters->SetTag();
    } else {
        Log::Warning("Menu: no character selection object, so there is no player");
    }
    SetShown(titleMenu, false);
    SetShown(walkingControls, true);
    // The stick returns only when the map list is closed or not assigned.
    ShowStick(!mapList || !mapList->activeSelf());
    Walk(true);
    // On the first play the reward panel opens after a delay. The flag is written when the delay
    // starts, so a second press does not schedule it again.
    if (!BoolPrefs::GetBool(ProfileKeys::kOneTimeShowInFirstPlay)) {
        Invoke([this] { LevelRewardPanel(); }, kFirstRewardPanelSeconds);
        BoolPrefs::SetBool(ProfileKeys::kOneTimeShowInFirstPlay, true);
    }
    SoundEffects::PlaySound("click");
}

// Takes one of three paths: a map without a price loads, a bought map loads and counts its first
// visit, and a locked map is bought. Buying does not enter the map; that takes another press,
// which then finds the map owned.
void Menu::OpenScene(std::string_view mapName) {
    const std::string name(mapName);
    const int32_t price = MapUnlockPrice(name);
    if (price == 0) {
        LoadScreen::LoadScene(name);
        SoundEffects::PlaySound("Click");
        return;
    }
    if (BoolPrefs::GetBool(name)) {
        const std::string firstVisit = ProfileKeys::QuestMapKey(name);
        if (PrefsStore::GetInt(firstVisit) == 0) {
            PrefsStore::SetInt(firstVisit, 1);
            Wallet::Add(ProfileKeys::kQuestPlayedMapCount, 1);
        }
        SoundEffects::PlaySound("click");
        LoadScreen::LoadScene(name);
        AnalyticsEvents::SetEvent(ProfileKeys::kSetCompletedContent, name + "_Entered");
        return;
    }
    const int32_t money = PrefsStore::GetInt(ProfileKeys::kMoney);
    if (money < price) {
        TextNote::TextNotification("Money is not enough.", 1.0f);
        return;
    }
    // With 300000 money, a 250000 map leaves 50000, and the price is also passed on as the amount
    // for experience.
    PrefsStore::SetInt(ProfileKeys::kMoney, money - price);
    Progression::AwardExperience(ProfileKeys::kMoney, price);
    SoundEffects::PlaySound("ChainUnlock");
    BoolPrefs::SetBool(name, true);
    if (MoneyText) {
        MoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kMoney));
    }
    if (GameObject* button = MapButton(name)) {
        RemoveLockChildren(*button);
    }
}

void Menu::ChangeScenetoGarageMenu() {
    SoundEffects::PlaySound("click");
    LoadScreen::LoadScene("GarageMenu");
}

void Menu::ChangeScenetoCharacters() {
    SoundEffects::PlaySound("click");
    CharacterMenu::isComeOtherScene = true;
    LoadScreen::LoadScene("Characters");
}

void Menu::Exit() {
    if (Runtime::Exists()) {
        Runtime::Current().RequestQuit();
    }
}

void Menu::ShowCredits(bool shown) {
    SetShown(credits, shown);
}

void Menu::Scenes_Passive() {
    SetShown(mapList, false);
    ShowStick(true);
}

void Menu::HumanJump() {
    if (Characters* characters =
            characterSelection ? characterSelection->GetComponent<Characters>() : nullptr) {
        characters->AllHumanJump();
    }
}

// Puts the walk away and opens the shop. Without a car body or a paint component the shop still
// opens, but no car is entered.
void Menu::Paint() {
    SetShown(phoneSystem, false);
    SetShown(walkingControls, false);
    SetShown(player, false);
    SetShown(mapList, false);
    SetShown(paintShop, true);
    Walk(false);
    if (GameObject* body = HumanController::carBody.Get(); body != nullptr && paintCar) {
        paintCar->EnterPaintingCar(*body);
    }
    SoundEffects::PlaySound("Paint");
}

// Undoes Paint. The order matters: ExitPaintingCar brings the car's buttons back, so
// ShowWalkControls has to follow it to hide them and restore the walking set.
void Menu::PaintBack() {
    SoundEffects::PlaySound("click");
    if (PMoneyText) {
        PMoneyText->text = BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kPMoney));
    }
    SetShown(walkingControls, true);
    SetShown(paintShop, false);
    // Leaving the shop gives back what it put away, the car's buttons among them.
    if (GameObject* body = HumanController::carBody.Get(); body != nullptr && paintCar) {
        paintCar->ExitPaintingCar(*body);
    }
    // The shop was opened from a car on show, which had put the stick and the jump button
    // away: walking on needs them back, and the car's buttons go.
    ShowWalkControls();
    Walk(true);
}

// Shows either the cloth or the car. The cloth's parts are switched one by one and its object
// stays active, because the car is its child and would vanish with it.
void Menu::Cover(GameObject& cloth, bool covered) {
    if (auto* renderer = cloth.GetComponent<MeshRenderer>()) {
        renderer->SetEnabled(covered);
    }
    if (auto* collider = cloth.GetComponent<BoxCollider>()) {
        collider->SetEnabled(covered);
    }
    if (GameObject* car = CarOf(cloth)) {
        car->SetActive(!covered);
    }
}

void Menu::LookCar() {
    GameObject* cloth = HumanController::LookingCloth.Get();
    GameObject* car = cloth != nullptr ? CarOf(*cloth) : nullptr;
    LURNO_FAIL_IF(car == nullptr, "Menu: there is no car to look at");
    GameObject* lastCloth = HumanController::lastEnteredCloth.Get();
    // The car entered last goes back under its cover, unless it is the very one being looked at,
    // so that the new car replaces it on show.
    if (lastCloth != nullptr && lastCloth != cloth) {
        Cover(*lastCloth, true);
        SetShown(HumanController::lastEnteredLock, true);
    }
    Cover(*cloth, false);
    if (lockSystem) {
        lockSystem->PassiveActiveLockObj(car->name(), false);
    }
    ShowCarControls();
    // Walking stops before ViewCar places the camera, so the follow camera does not move it away
    // again.
    Walk(false);
    // The decal painter turns decals the way this car's unwrap shows them.
    if (car->name() == kMirroredUnwrapCar) {
        TexturePainter::rotDirection = -1.0f;
    } else if (BuyCar::PriceOf(car->name()).has_value()) {
        // Only a car with a price sets the usual direction; another name leaves the value as it
        // was.
        TexturePainter::rotDirection = 1.0f;
    }
    if (GameObject* body = car->FindChild(HumanController::kBodyName)) {
        BodyTexture::PrepareBodyTexture(*body, bodyTextureColor);
    }
    ViewCar(true);
    SoundEffects::PlaySound("Click");
}

// Ends the look and brings back the car entered last. If car A was entered last and car B is
// looked at, B is covered and its lock shown, then A is uncovered and its lock hidden. If both are
// the same car, it is not covered at all.
void Menu::CloseCar() {
    GameObject* cloth = HumanController::LookingCloth.Get();
    GameObject* car = cloth != nullptr ? CarOf(*cloth) : nullptr;
    GameObject* lastCloth = HumanController::lastEnteredCloth.Get();
    // The car last driven stays uncovered: it is the one looked at, or it comes back.
    if (cloth != nullptr && car != nullptr && cloth != lastCloth) {
        Cover(*cloth, true);
        if (lockSystem) {
            lockSystem->PassiveActiveLockObj(car->name(), true);
        }
    }
    if (lastCloth != nullptr) {
        Cover(*lastCloth, false);
        SetShown(HumanController::lastEnteredLock, false);
    }
    ShowWalkControls();
    ViewCar(false);
    Walk(true);
}

void Menu::BuyCar_activeButtons() {
    ShowCarControls();
}

void Menu::ShowCarControls() {
    // The map list goes too: a car on show has only its own controls around it.
    for (const Handle<GameObject>* hidden :
         {&joystick, &jumpButton, &phoneSystem, &lookCarButton, &player, &shop, &mapList}) {
        SetShown(*hidden, false);
    }
    SetShown(closeCarButton, true);
    GameObject* cloth = HumanController::LookingCloth.Get();
    GameObject* car = cloth != nullptr ? CarOf(*cloth) : nullptr;
    // With no car found, owned is false, so the buy button and the value are shown and not select
    // and paint.
    const bool owned = car != nullptr && BoolPrefs::GetBool(car->name());
    SetShown(selectCarButton, owned);
    SetShown(paintButton, owned);
    SetShown(buyCarButton, !owned);
    SetShown(carValue, !owned);
    if (!owned && buyCar) {
        buyCar->TextCarValue();
    }
}

void Menu::ShowWalkControls() {
    // The shop comes back with the walk, or it would be gone for the rest of the visit.
    for (const Handle<GameObject>* shown :
         {&joystick, &jumpButton, &phoneSystem, &lookCarButton, &player, &shop}) {
        SetShown(*shown, true);
    }
    // Hides every car control that ShowCarControls may show. A control added to one list belongs
    // in the other, or it stays on screen after the view changes.
    for (const Handle<GameObject>* hidden :
         {&selectCarButton, &paintButton, &closeCarButton, &buyCarButton, &carValue, &mapList}) {
        SetShown(*hidden, false);
    }
}

// The map list stands where the stick is: while the list is open the stick and the jump button
// step aside, so a finger meant for a map never grabs the stick.
void Menu::ShowStick(bool shown) {
    SetShown(joystick, shown);
    SetShown(jumpButton, shown);
}

void Menu::Walk(bool walk) {
    if (walking) {
        walking->SetEnabled(walk);
    }
    if (followCamera) {
        followCamera->SetEnabled(walk);
    }
}

// The paint shop's car view circles a car looked at; a garage without it turns its main camera
// to the car and back.
void Menu::ViewCar(bool looking) {
    if (PaintCar* paint = paintCar.Get(); paint != nullptr && paint->CarCameraPivot) {
        GameObject* cloth = HumanController::LookingCloth.Get();
        // The flag is inverted here: ChangeCamera gets false while a car is looked at and true on
        // the way back.
        paint->ChangeCamera(!looking, cloth != nullptr ? CarOf(*cloth) : nullptr);
        return;
    }
    Scene* scene = gameObject().scene();
    GameObject* camera = scene != nullptr ? scene->FindWithTag(Camera::kMainTag) : nullptr;
    if (camera == nullptr) {
        return;
    }
    Transform& view = camera->transform();
    if (!looking) {
        if (savedView_) {
            view.SetPosition(savedView_->position);
            view.SetRotation(savedView_->rotation);
            savedView_.reset();
        }
        return;
    }
    GameObject* cloth = HumanController::LookingCloth.Get();
    GameObject* car = cloth != nullptr ? CarOf(*cloth) : nullptr;
    if (car == nullptr) {
        return;
    }
    // The view is saved on the first look only. Going from one car to another without closing
    // would otherwise save the first car's view as the walking one.
    if (!savedView_) {
        savedView_ = SavedView{view.position(), view.rotation()};
    }
    const Transform& pose = car->transform();
    // The offsets are in the car's own space, so the view turns with the car. For an unrotated,
    // unscaled car at (10, 0, 0), an offset of (0, 2, -5) puts the eye at (10, 2, -5).
    const glm::vec3 eye = pose.TransformPoint(carViewOffset);
    const glm::vec3 target = pose.TransformPoint(carViewTarget);
    view.SetPosition(eye);
    // The two points must differ, because a vector of length zero has no direction to normalise.
    view.SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Opens the map list and keeps the chosen car under the number of this garage, 1 or 2, so the two
// garages remember their cars separately. In another scene the list still opens, but a warning is
// logged and nothing is stored.
void Menu::Enter() {
    SetShown(phoneSystem, false);
    SetShown(shop, false);
    SetShown(mapList, true);
    ShowStick(false);
    Scene* scene = gameObject().scene();
    const std::string sceneName = scene != nullptr ? scene->name() : "";
    if (sceneName == "Garage") {
        BoolPrefs::SetBool(ProfileKeys::kIsEverEnterCarInGarage, true);
        PrefsStore::SetInt(ProfileKeys::kUsingGarage, 1);
        PrefsStore::SetInt(ProfileKeys::GarageSelectedCarKey(1), HumanController::SelectedCar);
    } else if (sceneName == "Garage2") {
        BoolPrefs::SetBool(ProfileKeys::kIsEverEnterCarInGarage2, true);
        PrefsStore::SetInt(ProfileKeys::kUsingGarage, 2);
        PrefsStore::SetInt(ProfileKeys::GarageSelectedCarKey(2), HumanController::SelectedCar);
    } else {
        Log::Warning("Menu: \"{}\" is not a garage, so the car choice is not kept", sceneName);
    }
    SoundEffects::PlaySound("EnterCar");
}

}  // namespace lurno
