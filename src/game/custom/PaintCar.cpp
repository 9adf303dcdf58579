/*
 * Runs the paint screen of the garage. EnterPaintingCar puts the paint canvas on a car's body and
 * hands the car to the painter and the body paint options; ExitPaintingCar gives the body its
 * earlier texture back, so the two belong in that order. Buttons are matched to panels and
 * categories by object name. A category press leaves its panel and name in openedDecalPanel and
 * TexturePainter::openedCategoryName, which the purchase steps then read. Button handlers for the
 * sliding panels only flip flags, and Update does the moving.
 */
#include "game/custom/PaintCar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/custom/BodyPaintOptions.h"
#include "game/custom/BodyTexture.h"
#include "game/custom/DecalTemplate.h"
#include "game/custom/ModelViewControls.h"
#include "game/custom/PaintCatalogue.h"
#include "game/custom/TexturePainter.h"
#include "game/custom/XMLSaveLoadDecalProps.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {
namespace {

// A handle that resolves to nothing is skipped, so callers need not test optional panels.
void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

void SetShown(const Handle<RectTransform>& rect, bool shown) {
    if (RectTransform* live = rect.Get()) {
        live->gameObject().SetActive(shown);
    }
}

// Callers use this to find the back button of a panel holder, so that button must stay the last
// child of allDecals and bodyPaints.
GameObject* LastChild(const Handle<GameObject>& object) {
    GameObject* live = object.Get();
    return live != nullptr && live->childCount() > 0 ? live->GetChild(live->childCount() - 1)
                                                     : nullptr;
}

void SetText(const Handle<Text>& text, std::string value) {
    if (Text* live = text.Get()) {
        live->text = std::move(value);
    }
}

// Fits a sprite into a square box, the longer side filling it.
glm::vec2 Fitted(glm::vec2 size, float box) {
    // Written as "not greater" so that NaN is caught along with zero and negative sizes, none of
    // which can be used for a ratio.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return {box, box};
    }
    // For a box of 100, a size of 0.2 by 0.1 gives 100 by 50, and 0.1 by 0.2 gives 50 by 100.
    return size.x >= size.y ? glm::vec2(box, box * size.y / size.x)
                            : glm::vec2(box * size.x / size.y, box);
}

}  // namespace

void PaintCar::ResetClassState() {
    originalTex.reset();
    oldBaseMaterialColor = glm::vec4(1.0f);
    oldBaseMaterialMetallic = 0.0f;
    oldBaseMaterialGlossiness = 0.0f;
}

// Binds the screen to one body. The name is taken first because the saved colour, the finish and
// the purchase keys are all looked up by it.
void PaintCar::EnterPaintingCar(GameObject& body) {
    carBody = &body;
    carName = BodyTexture::CarNameOf(body);
    oldBaseMaterialColor = ArrayPrefs::GetColor(BodyTexture::BodyColorKey(carName));
    oldBaseMaterialMetallic = PrefsStore::GetFloat(ProfileKeys::MetallicKey(carName));
    oldBaseMaterialGlossiness = PrefsStore::GetFloat(ProfileKeys::GlossinessKey(carName));
    // The camera centres on the body's parent if there is one, otherwise on the body itself.
    ChangeCamera(false, body.parent() != nullptr ? body.parent() : &body);
    Material* material = BodyTexture::PaintMaterial(body);
    LURNO_FAIL_IF(material == nullptr, "PaintCar: the body of {} has no material", carName);
    TexturePainter* painter = texturePainter.Get();
    // If the body already wears the canvas, the car was entered before without leaving. Taking the
    // texture again would then store the canvas as the original, and ExitPaintingCar could no
    // longer bring the real one back.
    if (material->mainTexture != paintTex) {
        originalTex = material->mainTexture;
        PaintCatalogue::ApplyFinish(*material, oldBaseMaterialMetallic, oldBaseMaterialGlossiness);
        if (painter != nullptr && painter->baseMaterial != nullptr) {
            painter->baseMaterial->color = oldBaseMaterialColor;
        }
        if (painter != nullptr) {
            if (Image* image = painter->bodyColorImage.Get()) {
                image->color = oldBaseMaterialColor;
            }
        }
    }
    material->mainTexture = paintTex;
    // The body itself gets a white tint; the saved colour goes to the painter's base material
    // instead.
    material->color = glm::vec4(1.0f);
    if (painter != nullptr) {
        painter->carName = carName;
        painter->carBody = &body;
        // Decals left live for another car are not this car's: they go, and this car's saved
        // layout comes back. The same car's unsaved decals stay as they were.
        if (painter->decalsCar != carName) {
            painter->RemoveAll(true);
            painter->decalsCar = carName;
            if (XMLSaveLoadDecalProps* layout = xmlSaveLoad.Get()) {
                layout->LoadItems();
            }
        }
        // Runs whether or not the decals were reloaded, once the car, its base colour and its
        // decals are in place.
        painter->RefreshCanvas();
    }
    if (BodyPaintOptions* options = bodyPaintOptions.Get()) {
        options->carName = carName;
        options->carBody = &body;
    }
    for (const Handle<GameObject>& panel : hiddenWhilePainting) {
        // Only panels that are showing now are hidden and noted, so ExitPaintingCar does not bring
        // up one that was already closed.
        if (GameObject* live = panel.Get(); live != nullptr && live->activeSelf()) {
            live->SetActive(false);
            putAway_.push_back(panel);
        }
    }
    RefreshGoldText();
    RefreshDecalCategoryLocks();
}

// Undoes EnterPaintingCar: main camera, panels, then the body's texture.
void PaintCar::ExitPaintingCar(GameObject& body) {
    ChangeCamera(true, &body);
    ClosePaintPanels();
    ResetPanelPositions();
    for (const Handle<GameObject>& panel : putAway_) {
        SetShown(panel, true);
    }
    // Emptied so that the next visit notes its own panels and does not show these again.
    putAway_.clear();
    if (Material* material = BodyTexture::PaintMaterial(body)) {
        material->mainTexture = originalTex;
    }
}

// Exactly one of the two views is wanted at a time. Going back to the main camera ignores
// `target`.
void PaintCar::ChangeCamera(bool toMain, GameObject* target) {
    if (toMain) {
        SetShown(CarCameraPivot, false);
        SetShown(MainCamera, true);
        return;
    }
    SetShown(MainCamera, false);
    GameObject* pivot = CarCameraPivot.Get();
    if (pivot == nullptr) {
        return;
    }
    // Must be read before the pivot is switched on below, since it tells a newly opened view from
    // one already in use.
    const bool wasShown = pivot->activeSelf();
    if (target != nullptr) {
        pivot->transform().SetPosition(target->transform().position() + pivotOffset);
    }
    pivot->SetActive(true);
    // A car newly looked at is seen from its front quarter; painting keeps the view it has.
    if (ModelViewControls* view = carView.Get();
        view != nullptr && target != nullptr && !wasShown) {
        view->FaceFrontQuarter(target->transform().eulerAngles().y);
    }
}

// Brings the screen back to its category list from whichever page is open. The side panels are
// shown again because the body page in OpenSelectedDecals hides them.
void PaintCar::ClosePaintPanels() {
    SetShown(openedDecalPanel, false);
    SetShown(openedPaintPanel, false);
    SetShown(bodyPaintTypes, false);
    if (GameObject* back = LastChild(allDecals)) {
        back->SetActive(false);
    }
    if (GameObject* back = LastChild(bodyPaints)) {
        back->SetActive(false);
    }
    SetShown(decalsofCar_Rect, true);
    SetShown(colorsPanel_Rect, true);
    SetShown(fourButtonPanel_Rect, true);
    SetShown(allCategories, true);
    SetShown(backPanel_Obj, false);
}

// Jumps to the closed positions that Update uses, without sliding. The decals panel is the
// exception in its flag: it starts at -28.4 but is marked open, so Update slides it up to 31.7.
void PaintCar::ResetPanelPositions() {
    if (RectTransform* rect = colorsPanel_Rect.Get()) {
        rect->anchoredPosition.x = 90.0f;
    }
    if (RectTransform* rect = decalsofCar_Rect.Get()) {
        rect->anchoredPosition.x = -37.1f;
    }
    if (RectTransform* rect = decalsPanel_Rect.Get()) {
        rect->anchoredPosition.y = -28.4f;
    }
    colorsPanelOpen = false;
    decalsofCarOpen = false;
    decalsPanelOpen = true;
}

void PaintCar::Update() {
    const float scale = Time::timeScale();
    // A stopped game has scale 0, which cannot be divided by below, so the panels stand still.
    if (!(scale > 0.0f)) {
        return;
    }
    // Dividing by the scale turns game time back into real time: 0.01 s at half speed counts as
    // 0.02 s. The cap at 1 keeps a long frame from overshooting the target.
    const float t = std::min(1.0f, kPanelSpeed * Time::deltaTime() / scale);
    // Closes a share t of the remaining gap on one axis, 0 for x and 1 for y. With t = 0.5 the
    // colours panel opens from 90 to 25, then to -7.5, on its way to -40.
    const auto slide = [t](const Handle<RectTransform>& handle, int axis, bool open, float opened,
                           float closed) {
        if (RectTransform* rect = handle.Get()) {
            float& value = rect->anchoredPosition[axis];
            value += ((open ? opened : closed) - value) * t;
        }
    };
    slide(colorsPanel_Rect, 0, colorsPanelOpen, -40.0f, 90.0f);
    slide(decalsofCar_Rect, 0, decalsofCarOpen, 22.6f, -37.1f);
    slide(decalsPanel_Rect, 1, decalsPanelOpen, 31.7f, -28.4f);
}

// The button's name must equal that of a child of bodyPaints. The panel found is remembered so
// that BackToPaintTypes and ClosePaintPanels can hide it.
void PaintCar::OpenSelectedPaints(GameObject& button) {
    SoundEffects::PlaySound("PaintClick");
    SetShown(bodyPaintTypes, false);
    if (GameObject* back = LastChild(bodyPaints)) {
        back->SetActive(true);
    }
    GameObject* panel = bodyPaints ? bodyPaints->FindChild(button.name()) : nullptr;
    LURNO_FAIL_IF(panel == nullptr, "PaintCar: there is no swatch panel for {}", button.name());
    panel->SetActive(true);
    openedPaintPanel = panel;
}

void PaintCar::BackToPaintTypes() {
    SoundEffects::PlaySound("PaintClick");
    SetShown(openedPaintPanel, false);
    if (GameObject* back = LastChild(bodyPaints)) {
        back->SetActive(false);
    }
    SetShown(bodyPaintTypes, true);
}

// Reverses the body branch of OpenSelectedDecals, so what is hidden there has to be shown here.
void PaintCar::BackToCategoriesFromInBody() {
    SoundEffects::PlaySound("PaintClick");
    SetShown(fourButtonPanel_Rect, true);
    SetShown(decalsofCar_Rect, true);
    SetShown(colorsPanel_Rect, true);
    SetShown(allCategories, true);
    SetShown(bodyPaintTypes, false);
}

// An unknown name plays the click and changes nothing else.
void PaintCar::DoAnimationButtons(std::string_view button) {
    SoundEffects::PlaySound("PaintClick");
    if (button == "OpenColorsPanel") {
        colorsPanelOpen = !colorsPanelOpen;
    } else if (button == "OpenDecalsPanel") {
        decalsPanelOpen = !decalsPanelOpen;
    } else if (button == "OpenDecalsofCar") {
        decalsofCarOpen = !decalsofCarOpen;
    }
}

// One panel serves both questions: the mode picks the title and which of the two yes buttons
// shows. An unknown mode does nothing.
void PaintCar::BackConfirmPanel(std::string_view mode) {
    if (mode == "RemoveAll" || mode == "PaintExit") {
        const bool removing = mode == "RemoveAll";
        SoundEffects::PlaySound("PaintClick");
        SetText(backPanelTitle_Text, removing ? "Remove All" : "Paint Exit");
        SetShown(backPanel_YesRemoveAll, removing);
        SetShown(backPanel_YesPaintExit, !removing);
        SetShown(backPanel_Obj, true);
    } else if (mode == "ClosePanel") {
        SoundEffects::PlaySound("click");
        SetShown(backPanel_Obj, false);
    }
}

void PaintCar::RefreshGoldText() {
    SetText(PMoney_Text, BalanceFormat::Format(PrefsStore::GetInt(ProfileKeys::kPMoney)));
}

// True means that the wallet was changed, so a caller that charges for an action should go on only
// then. "Azalt" takes kGoldActionPrice and "Arttir" adds the advert gold; other modes just refresh
// the text and return false.
bool PaintCar::PMoneyControl(std::string_view mode) {
    if (mode == "Azalt") {
        // Too little gold leaves the balance alone and shows the hint. A balance equal to the
        // price is enough.
        if (PrefsStore::GetInt(ProfileKeys::kPMoney) < kGoldActionPrice) {
            TextNote::TextNotification(kGoldHint, 2.5f);
            if (UiAnimator* hint = FingerClick_Anim.Get()) {
                hint->Play("FingerClick");
            }
            return false;
        }
        Wallet::Add(ProfileKeys::kPMoney, -kGoldActionPrice);
        RefreshGoldText();
        return true;
    }
    if (mode == "Arttir") {
        const int32_t amount = BoolPrefs::GetBool(ProfileKeys::kVideoAdsRewardMultiply)
                                   ? kMultipliedAdvertGold
                                   : kAdvertGold;
        Wallet::Add(ProfileKeys::kPMoney, amount);
        // Experience is awarded for the amount really added, multiplied or not.
        Progression::AwardExperience(ProfileKeys::kPMoney, amount);
        RefreshGoldText();
        return true;
    }
    RefreshGoldText();
    return false;
}

// --- decal categories
// ------------------------------------------------------------------------------

void PaintCar::RefreshDecalCategoryLocks() {
    // The category buttons are the children of the holder's first child.
    GameObject* holder = allCategories.Get();
    GameObject* buttons =
        holder != nullptr && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    if (buttons == nullptr) {
        return;
    }
    for (const auto& button : buttons->children()) {
        const std::string& category = button->name();
        GameObject* lock = button->FindChild(kLockName);
        // These two categories open without a purchase, so their buttons are left as they are.
        if (category == PaintCatalogue::kBody || category == PaintCatalogue::kBasics ||
            lock == nullptr) {
            continue;
        }
        // The key holds the car name as well, so a category bought for one car stays locked on
        // another.
        lock->SetActive(!BoolPrefs::GetBool(ProfileKeys::DecalPurchaseKey(category, carName)));
    }
}

// Has three outcomes: the body category opens the swatch types, a category not yet bought opens
// the purchase panel, and the rest open their decal panel.
void PaintCar::OpenSelectedDecals(GameObject& button) {
    const std::string category = button.name();
    GameObject* list = button.parent();
    if (category == PaintCatalogue::kBody) {
        SoundEffects::PlaySound("PaintClick");
        SetShown(fourButtonPanel_Rect, false);
        SetShown(decalsofCar_Rect, false);
        SetShown(colorsPanel_Rect, false);
        // The button sits in a list inside the category holder, so the grandparent is what gets
        // hidden.
        if (list != nullptr && list->parent() != nullptr) {
            list->parent()->SetActive(false);
        }
        SetShown(bodyPaintTypes, true);
        return;
    }
    // Both are set before the purchase test because ShowDecalBuyPanel counts the decals in this
    // panel, and the price and purchase go by this name.
    openedDecalPanel = allDecals ? allDecals->FindChild(category) : nullptr;
    TexturePainter::openedCategoryName = category;
    if (category != PaintCatalogue::kBasics &&
        !BoolPrefs::GetBool(ProfileKeys::DecalPurchaseKey(category, carName))) {
        ShowDecalBuyPanel(category);
        return;
    }
    SetShown(allCategories, false);
    SetShown(openedDecalPanel, true);
    if (GameObject* back = LastChild(allDecals)) {
        back->SetActive(true);
    }
    SoundEffects::PlaySound("PaintClick");
}

// The opened panel stays remembered after it is hidden.
void PaintCar::BackToCategories() {
    SoundEffects::PlaySound("PaintClick");
    if (GameObject* back = LastChild(allDecals)) {
        back->SetActive(false);
    }
    SetShown(openedDecalPanel, false);
    SetShown(allCategories, true);
}

void PaintCar::ShowDecalBuyPanel(std::string_view category) {
    // Template names are the category without its last letter plus a number from 1: a category
    // "FLAGS" would ask for "FLAG1", "FLAG2" and so on. An empty category gives an empty stem.
    const std::string stem(category.substr(0, category.empty() ? 0 : category.size() - 1));
    for (int n = 0; n < kPreviewCount; ++n) {
        const std::shared_ptr<DecalTemplate> picture =
            DecalTemplate::Load(category, stem + std::to_string(n + 1));
        const glm::vec2 size =
            Fitted(picture != nullptr ? picture->size : glm::vec2(1.0f), kPreviewSide);
        for (const Handle<Image>* image : {&previewImages[n], &mirroredPreviewImages[n]}) {
            if (Image* live = image->Get()) {
                // A missing template clears the sprite, so a picture from the category shown
                // before does not remain; its size falls back to the full square.
                live->sprite = picture != nullptr ? DecalTemplate::PathOf(category, picture->name)
                                                  : std::string();
                if (auto* rect = live->gameObject().GetComponent<RectTransform>()) {
                    rect->sizeDelta = size;
                }
            }
        }
    }
    SetText(decalBuyTitle_Text, std::string(category));
    const GameObject* panel = openedDecalPanel.Get();
    // The decals are the children of the panel's first child. A missing or empty panel counts as
    // 0.
    const size_t count =
        panel != nullptr && panel->childCount() > 0 ? panel->GetChild(0)->childCount() : 0;
    SetText(decalBuyCount_Text, std::to_string(count) + " DECALS");
    SetText(decalBuyPrice_Text,
            std::to_string(PaintCatalogue::DecalCategoryPrice(TexturePainter::openedCategoryName)));
    SetShown(decalBuyPanel, true);
    SetShown(decalBuyBackground, true);
}

// Works on the category last pressed, so OpenSelectedDecals must have run first. Buying does not
// open the category; the next press on its button passes the purchase test.
void PaintCar::DecalBuyButtonsFunctions(bool buy) {
    if (!buy) {
        SoundEffects::PlaySound("PaintClick");
        SetShown(decalBuyBackground, false);
        SetShown(decalBuyPanel, false);
        return;
    }
    const std::string& category = TexturePainter::openedCategoryName;
    const int32_t price = PaintCatalogue::DecalCategoryPrice(category);
    // Tested before anything is taken or recorded, so a refusal leaves the purchase panel open and
    // the balance unchanged.
    if (PrefsStore::GetInt(ProfileKeys::kPMoney) < price) {
        TextNote::TextNotification(kNotEnoughGold, 1.75f);
        return;
    }
    SoundEffects::PlaySound("ChainUnlock");
    Wallet::Add(ProfileKeys::kPMoney, -price);
    Progression::AwardExperience(ProfileKeys::kPMoney, price);
    BoolPrefs::SetBool(ProfileKeys::DecalPurchaseKey(category, carName), true);
    SetShown(decalBuyPanel, false);
    SetShown(decalBuyBackground, false);
    // Must follow the SetBool above, because the locks are read back from the same purchase keys.
    RefreshDecalCategoryLocks();
    Wallet::Add(ProfileKeys::kQuestPaintCount, 1);
    RefreshGoldText();
}

// The button's name is the decal's name, and the size of its first child goes along as the icon
// size, or zero without one.
void PaintCar::CreateorChangeDecal(GameObject& button) {
    TexturePainter* painter = texturePainter.Get();
    LURNO_FAIL_IF(painter == nullptr, "PaintCar: there is no decal painter");
    SoundEffects::PlaySound("Decal");
    glm::vec2 icon{0.0f};
    if (GameObject* image = button.childCount() > 0 ? button.GetChild(0) : nullptr) {
        if (const auto* rect = image->GetComponent<RectTransform>()) {
            icon = rect->sizeDelta;
        }
    }
    // With a decal under control on the body its picture is exchanged; otherwise a new decal is
    // added.
    if (TexturePainter::hasControllingDecalonBody) {
        painter->ChangeDecal(button.name(), icon);
    } else {
        painter->CreateNewDecal(button.name(), icon);
    }
}

void PaintCar::ChangeColor(const Image& image) {
    if (TexturePainter* painter = texturePainter.Get()) {
        painter->ChangeColor(image.color);
    }
}

// Saves both forms of the work: the painter's texture, then the decal layout that EnterPaintingCar
// loads when the painter last held another car's decals.
void PaintCar::SavePaintJob() {
    TexturePainter* painter = texturePainter.Get();
    LURNO_FAIL_IF(painter == nullptr, "PaintCar: there is no decal painter");
    painter->SaveTexture();
    if (XMLSaveLoadDecalProps* layout = xmlSaveLoad.Get()) {
        layout->SaveItems();
    }
}

}  // namespace lurno
