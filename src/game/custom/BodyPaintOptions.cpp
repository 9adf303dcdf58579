/*
 * Runs the body paint screen for one car: it builds a row of swatches for a finish, previews the
 * one tapped, and saves it or offers it for sale. A tap fills the chosen* fields, which
 * StoreChosenPaint and BuyColorSystem read later, so both need an earlier tap. The preview changes
 * materials and the colour image but saves nothing; BackResetColorSystem undoes it from the saved
 * values. carName must be set before swatches are built, as palettes and purchase keys depend on
 * it, and ClearTempButtonsColors has to run before another finish is built.
 */
#include "game/custom/BodyPaintOptions.h"
#include "game/custom/PaintCatalogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/custom/BodyTexture.h"
#include "game/custom/TexturePainter.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {

std::string BodyPaintOptions::SwatchPurchaseKey(std::string_view swatch, std::string_view car) {
    // Ownership is kept per car and per swatch name. That name is the finish plus the swatch's
    // index, so reordering a palette would hand a bought entry to another colour.
    return std::string(swatch) + std::string(ProfileKeys::kPurchasedInInfix) + std::string(car);
}

void BodyPaintOptions::FillPresetPalette(std::string_view finish) {
    for (const std::uint32_t rgb : PaintCatalogue::Palette(carName, finish)) {
        // Appends without clearing: colours left from an earlier finish would come out again as
        // swatches of this one.
        preferredColors.push_back(PaintCatalogue::ColorOf(rgb));
    }
}

void BodyPaintOptions::SelectSwatchTemplate(std::string_view finish) {
    const std::pair<std::string_view, const Handle<GameObject>*> templates[] = {
        {PaintCatalogue::kOfficial, &official},
        {PaintCatalogue::kGloss, &gloss},
        {PaintCatalogue::kMatte, &matte},
        {PaintCatalogue::kMetallic, &metallic},
        {PaintCatalogue::kCandy, &candy}};
    for (const auto& [name, handle] : templates) {
        if (name == finish) {
            // A finish not in the table leaves the previous template in place.
            swatchTemplate = *handle;
        }
    }
}

void BodyPaintOptions::Instantiate_PaintButtons(std::string_view finish) {
    currentFinish = std::string(finish);
    FillPresetPalette(finish);
    SelectSwatchTemplate(finish);
    // The panel is found by name, so paintsParent needs a child called exactly as the finish.
    GameObject* parent = paintsParent ? paintsParent->FindChild(finish) : nullptr;
    const GameObject* original = swatchTemplate.Get();
    LURNO_FAIL_IF(parent == nullptr || original == nullptr,
                  "BodyPaintOptions: the finish {} has no swatch template or panel", finish);
    for (size_t i = 0; i < preferredColors.size(); ++i) {
        GameObject& swatch = GameObject::Instantiate(*original, parent);
        // The name is also part of the purchase key, so it must be built the same way every time,
        // such as the finish followed by 0 for the first colour.
        const std::string name = currentFinish + std::to_string(i);
        swatch.SetName(name);
        swatch.SetActive(true);
        Image* image = swatch.GetComponent<Image>();
        if (image != nullptr) {
            image->color = preferredColors[i];
        }
        if (auto* button = swatch.GetComponent<Button>(); button != nullptr && image != nullptr) {
            // Handles rather than raw pointers, so a tap after either object is gone does nothing.
            button->onClick.AddListener(
                [options = Handle<BodyPaintOptions>(this), target = Handle<Image>(image)] {
                    if (options && target) {
                        options->ColorButtonFunction(*target);
                    }
                });
        }
        // The swatch's first child is its owned mark. Official paints show it without a purchase,
        // matching the ownership test in ColorButtonFunction.
        if (GameObject* mark = swatch.childCount() > 0 ? swatch.GetChild(0) : nullptr) {
            mark->SetActive(finish == PaintCatalogue::kOfficial ||
                            BoolPrefs::GetBool(SwatchPurchaseKey(name, carName)));
        }
        clonedButtons.emplace_back(&swatch);
    }
    // In place at once, so the first tap finds each swatch where it is drawn.
    if (auto* layout = parent->GetComponent<LayoutGroup>()) {
        layout->SetLayout();
    }
}

// Changes only the finish; the colour reaches the body through the painter's base material.
void BodyPaintOptions::PreviewOnBody(float metal, float gloss) {
    if (GameObject* body = carBody.Get()) {
        if (Material* material = BodyTexture::PaintMaterial(*body)) {
            PaintCatalogue::ApplyFinish(*material, metal, gloss);
        }
    }
}

// Writes the same three per-car keys that BackResetColorSystem reads, so what is stored here is
// what a cancelled preview returns to.
void BodyPaintOptions::StoreChosenPaint() {
    ArrayPrefs::SetColor(BodyTexture::BodyColorKey(carName), chosenColor);
    PrefsStore::SetFloat(ProfileKeys::MetallicKey(carName), chosenMetallic);
    PrefsStore::SetFloat(ProfileKeys::GlossinessKey(carName), chosenGlossiness);
}

void BodyPaintOptions::ColorButtonFunction(Image& swatchImage) {
    GameObject& swatch = swatchImage.gameObject();
    chosenColor = swatchImage.color;
    // The finish values are looked up by the swatch's sprite, so a template's sprite decides how
    // metallic and glossy its paint is.
    const FinishValues values = PaintCatalogue::FinishOf(swatchImage.sprite);
    chosenMetallic = values.metallic;
    chosenGlossiness = values.glossiness;
    chosenSwatchName = swatch.name();
    chosenSwatch = &swatch;
    if (Image* shown = bodyColorImage.Get()) {
        shown->color = chosenColor;
    }
    if (TexturePainter* painter = texturePainter.Get();
        painter != nullptr && painter->baseMaterial != nullptr) {
        painter->baseMaterial->color = chosenColor;
    }
    PreviewOnBody(chosenMetallic, chosenGlossiness);
    SoundEffects::PlaySound("Paint");
    // Swatch names start with their finish, so finding the official finish in the name marks the
    // paint as free.
    const bool owned = BoolPrefs::GetBool(SwatchPurchaseKey(chosenSwatchName, carName)) ||
                       chosenSwatchName.find(PaintCatalogue::kOfficial) != std::string::npos;
    // The preview stays on the car but nothing is saved until BuyColorSystem runs.
    if (!owned) {
        ShowColorBuyPanel(swatch);
        return;
    }
    StoreChosenPaint();
    if (GameObject* panel = bodyColorBuyPanel.Get()) {
        panel->SetActive(false);
    }
}

void BodyPaintOptions::ShowColorBuyPanel(const GameObject& swatch) {
    GameObject* panel = bodyColorBuyPanel.Get();
    LURNO_FAIL_IF(panel == nullptr, "BodyPaintOptions: there is no colour purchase panel");
    panel->SetActive(true);
    // The panel's children are used by position: 0 is the pointer, 1 holds the price label.
    if (GameObject* holder = panel->childCount() > 1 ? panel->GetChild(1) : nullptr) {
        if (GameObject* label = holder->FindDeepChild("Text")) {
            if (auto* text = label->GetComponent<Text>()) {
                // The price depends on the finish alone, so all swatches in the row cost the same.
                text->text = std::to_string(PaintCatalogue::FinishPrice(currentFinish));
            }
        }
    }
    auto* rect = panel->GetComponent<RectTransform>();
    const auto* swatchRect = swatch.GetComponent<RectTransform>();
    const RectTransform* parent =
        panel->parent() != nullptr ? panel->parent()->GetComponent<RectTransform>() : nullptr;
    // Without these rectangles the panel is still open and priced, just not moved.
    if (rect == nullptr || swatchRect == nullptr || parent == nullptr) {
        return;
    }
    // Under the swatch, its pointer child (at the panel's top) under the swatch's middle: the
    // swatches stand in a row, so beside one the panel would hide its neighbours.
    const UiRect screen = swatchRect->ScreenRect();
    const glm::vec2 below = parent->ScreenToLocal({screen.center().x, screen.min.y});
    rect->SetAnchor({0.5f, 0.5f});
    // A pivot at the middle of the top edge makes the panel hang down from the point it is given.
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = below - glm::vec2(0.0f, kPanelGap);
    if (const auto* pointer =
            panel->childCount() > 0 ? panel->GetChild(0)->GetComponent<RectTransform>() : nullptr) {
        // Measured after the panel was placed, since the shift is worked out from where the
        // pointer now is. With below.x at 100 and the pointer at 70, the panel moves 30 right and
        // the pointer ends up at 100; the bracketed term is 0 because x was just set to below.x.
        const float pointerX = parent->ScreenToLocal(pointer->ScreenRect().center()).x;
        rect->anchoredPosition.x += below.x - pointerX + (rect->anchoredPosition.x - below.x);
    }
}

void BodyPaintOptions::BuyColorSystem() {
    const int32_t price = PaintCatalogue::FinishPrice(currentFinish);
    // Checked before anything is written, so a refused purchase changes nothing. Holding exactly
    // the price is enough.
    if (PrefsStore::GetInt(ProfileKeys::kPMoney) < price) {
        TextNote::TextNotification(kNotEnoughGold, 1.0f);
        return;
    }
    StoreChosenPaint();
    Wallet::Add(ProfileKeys::kQuestPaintCount, 1);
    BoolPrefs::SetBool(SwatchPurchaseKey(chosenSwatchName, carName), true);
    Wallet::Add(ProfileKeys::kPMoney, -price);
    // Experience is given for the amount spent, so the price goes in positive here though the
    // wallet takes it negated.
    Progression::AwardExperience(ProfileKeys::kPMoney, price);
    // The mark was set when the swatch was built, so it has to be switched on by hand now. The
    // handle is empty if the row has been destroyed since.
    if (GameObject* swatch = chosenSwatch.Get(); swatch != nullptr && swatch->childCount() > 0) {
        swatch->GetChild(0)->SetActive(true);
    }
    if (GameObject* panel = bodyColorBuyPanel.Get()) {
        panel->SetActive(false);
    }
}

void BodyPaintOptions::BackResetColorSystem() {
    // Puts back each thing a tap previewed: the painter's colour, the colour image, then the
    // finish on the body.
    if (TexturePainter* painter = texturePainter.Get();
        painter != nullptr && painter->baseMaterial != nullptr) {
        painter->baseMaterial->color = ArrayPrefs::GetColor(BodyTexture::BodyColorKey(carName));
    }
    if (Image* shown = bodyColorImage.Get()) {
        shown->color = ArrayPrefs::GetColor(BodyTexture::BodyColorKey(carName));
    }
    PreviewOnBody(PrefsStore::GetFloat(ProfileKeys::MetallicKey(carName)),
                  PrefsStore::GetFloat(ProfileKeys::GlossinessKey(carName)));
    if (GameObject* panel = bodyColorBuyPanel.Get()) {
        panel->SetActive(false);
    }
}

void BodyPaintOptions::ClearTempButtonsColors() {
    for (const Handle<GameObject>& swatch : clonedButtons) {
        // Swatches already destroyed elsewhere are skipped.
        if (GameObject* live = swatch.Get()) {
            GameObject::Destroy(*live);
        }
    }
    clonedButtons.clear();
    // Both lists are emptied together, because swatch i takes its colour from preferredColors[i].
    preferredColors.clear();
}

}  // namespace lurno
