// The colour swatches of the paint shop: opening a finish lays out that car's preset colours,
// a tap previews one on the body, an owned one (or a factory colour) is kept at once, and an
// unowned one is bought with gold from the purchase panel beside it or declined. Swatches are
// owned per car and per swatch name (finish + index).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/custom/PaintCatalogue.h"

namespace lurno {

class GameObject;
class Image;
class TexturePainter;

class BodyPaintOptions : public Component {
    LURNO_COMPONENT(BodyPaintOptions)
public:
    static constexpr const char* kNotEnoughGold = "Money is not enough.";
    // Between a swatch and the purchase panel under it, interface units.
    static constexpr float kPanelGap = 14.0f;

    // One swatch template per finish: a button with an image whose sprite is the finish name;
    // its first child is the owned mark.
    Handle<GameObject> official;
    Handle<GameObject> gloss;
    Handle<GameObject> matte;
    Handle<GameObject> metallic;
    Handle<GameObject> candy;
    // One child per finish, named after it, that takes that finish's swatches.
    Handle<GameObject> paintsParent;
    Handle<TexturePainter> texturePainter;
    Handle<Image> bodyColorImage;
    // Child 0 points at the swatch; child 1 holds the price "Text".
    Handle<GameObject> bodyColorBuyPanel;

    std::vector<Handle<GameObject>> clonedButtons;
    std::vector<glm::vec4> preferredColors;
    std::string currentFinish;
    Handle<GameObject> swatchTemplate;
    std::string carName;
    glm::vec4 chosenColor{1.0f};
    float chosenMetallic = PaintCatalogue::kDefaultFinish.metallic;
    float chosenGlossiness = PaintCatalogue::kDefaultFinish.glossiness;
    std::string chosenSwatchName;
    Handle<GameObject> chosenSwatch;
    // The body previewed on.
    Handle<GameObject> carBody;

    // swatch + "_isPurchasedin" + car.
    static std::string SwatchPurchaseKey(std::string_view swatch, std::string_view car);

    void Instantiate_PaintButtons(std::string_view finish);
    void ColorButtonFunction(Image& swatchImage);
    void BuyColorSystem();
    void BackResetColorSystem();
    void ClearTempButtonsColors();

private:
    void FillPresetPalette(std::string_view finish);
    void SelectSwatchTemplate(std::string_view finish);
    void ShowColorBuyPanel(const GameObject& swatch);
    void StoreChosenPaint();
    void PreviewOnBody(float metal, float gloss);
};

}  // namespace lurno
