// The paint shop screen of the garage: entering and leaving paint mode for the car looked at,
// the camera switch between the walk and the car view, the finish and decal category panels,
// the decal category purchases, the confirm panel, the sliding side panels and the shop's gold
// actions. While painting, the body shows the painter's live canvas (`paintTex`); leaving puts
// back the texture the body had, which saving the paint job has replaced with the new one.
//
// Also the paint shop's advert receiver: a watched advert pays through PMoneyControl("Arttir").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture2D.h"
#include "game/adverts/AdvertRewardReceiver.h"

namespace lurno {

class BodyPaintOptions;
class GameObject;
class Image;
class ModelViewControls;
class RectTransform;
class Text;
class TexturePainter;
class UiAnimator;
class XMLSaveLoadDecalProps;

class PaintCar : public Component, public AdvertRewardReceiver {
    LURNO_COMPONENT(PaintCar)
public:
    static constexpr std::string_view kRequesterName = "PaintCar";
    static constexpr int32_t kGoldActionPrice = 100;
    static constexpr int32_t kAdvertGold = 500;
    static constexpr int32_t kMultipliedAdvertGold = 1250;
    static constexpr float kPanelSpeed = 5.0f;
    static constexpr int kPreviewCount = 5;
    static constexpr float kPreviewSide = 75.0f;
    // The lock over a category button not bought for the car.
    static constexpr std::string_view kLockName = "Lock";
    static constexpr const char* kNotEnoughGold = "Money is not enough.";
    static constexpr const char* kGoldHint =
        "If you are connected to internet, Click the top right button";

    TextureRef paintTex;
    Handle<TexturePainter> texturePainter;
    Handle<BodyPaintOptions> bodyPaintOptions;
    Handle<XMLSaveLoadDecalProps> xmlSaveLoad;
    Handle<GameObject> CarCameraPivot;
    Handle<ModelViewControls> carView;
    // Where the orbit turns about, above the car's origin on the ground.
    glm::vec3 pivotOffset{0.0f, 0.65f, 0.0f};
    Handle<GameObject> MainCamera;
    Handle<Text> PMoney_Text;
    Handle<UiAnimator> FingerClick_Anim;
    // Its first child holds one button per decal category, each with its lock as first child.
    Handle<GameObject> allCategories;
    // One panel per decal category (its first child holds the decal buttons); the last child is
    // the back button.
    Handle<GameObject> allDecals;
    Handle<RectTransform> colorsPanel_Rect;
    Handle<RectTransform> decalsofCar_Rect;
    Handle<RectTransform> decalsPanel_Rect;
    Handle<RectTransform> fourButtonPanel_Rect;
    Handle<GameObject> bodyPaintTypes;
    // One swatch panel per finish; the last child is its back button.
    Handle<GameObject> bodyPaints;
    // The decal category purchase panel.
    Handle<GameObject> decalBuyPanel;
    Handle<GameObject> decalBuyBackground;
    Handle<Text> decalBuyTitle_Text;
    Handle<Text> decalBuyCount_Text;
    Handle<Text> decalBuyPrice_Text;
    std::array<Handle<Image>, kPreviewCount> previewImages;
    std::array<Handle<Image>, kPreviewCount> mirroredPreviewImages;
    Handle<GameObject> backPanel_Obj;
    Handle<Text> backPanelTitle_Text;
    Handle<GameObject> backPanel_YesPaintExit;
    Handle<GameObject> backPanel_YesRemoveAll;

    // The garage's own panels, put away while painting and back afterwards as they were.
    std::vector<Handle<GameObject>> hiddenWhilePainting;

    Handle<GameObject> openedPaintPanel;
    Handle<GameObject> openedDecalPanel;
    bool colorsPanelOpen = false;
    bool decalsofCarOpen = false;
    bool decalsPanelOpen = true;
    // The car painted and its body.
    std::string carName;
    Handle<GameObject> carBody;

    // The paint values saved when painting started, and the body's texture before it.
    static inline TextureRef originalTex;
    static inline glm::vec4 oldBaseMaterialColor{1.0f};
    static inline float oldBaseMaterialMetallic = 0.0f;
    static inline float oldBaseMaterialGlossiness = 0.0f;
    static void ResetClassState();

    void EnterPaintingCar(GameObject& body);
    void ExitPaintingCar(GameObject& body);
    // toMain: the walking camera; else the car view rig, moved onto `target`.
    void ChangeCamera(bool toMain, GameObject* target);
    void OpenSelectedPaints(GameObject& button);
    void BackToPaintTypes();
    void BackToCategoriesFromInBody();
    void DoAnimationButtons(std::string_view button);
    void BackConfirmPanel(std::string_view mode);
    // "Azalt" takes 100 gold (false, with a hint, when there is less); "Arttir" pays the
    // advert's gold. Any other mode only redraws the balance.
    bool PMoneyControl(std::string_view mode);
    void RefreshGoldText();
    void OpenSelectedDecals(GameObject& button);
    void BackToCategories();
    void DecalBuyButtonsFunctions(bool buy);
    void CreateorChangeDecal(GameObject& button);
    void ChangeColor(const Image& image);
    void RefreshDecalCategoryLocks();
    // Saves the paint job: the texture first, then the layout (which clears the live decals).
    void SavePaintJob();

    std::string_view RequesterName() const override { return kRequesterName; }
    void EarnedReward() override { PMoneyControl("Arttir"); }

protected:
    void Update() override;

private:
    void ShowDecalBuyPanel(std::string_view category);
    void ClosePaintPanels();
    void ResetPanelPositions();

    std::vector<Handle<GameObject>> putAway_;
};

}  // namespace lurno
