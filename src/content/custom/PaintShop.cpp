/*
 * Builds the car painting screen: Add creates the components that do the work, then a hidden tree
 * of panels and buttons whose clicks call them. ShopParts carries pointers to those components
 * through the builder functions, and each panel builder stores the widgets it makes in fields of
 * PaintCar, TexturePainter or BodyPaintOptions, which is how those classes reach their interface.
 * The components must therefore exist before the first panel is built. Clicks travel the other
 * way, mostly through handles that are tested at the time of the click, so a button that outlives
 * its target does nothing.
 */
#include "content/custom/PaintShop.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "content/custom/DecalArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/adverts/AdvertManager.h"
#include "game/custom/BodyPaintOptions.h"
#include "game/custom/DecalProperties.h"
#include "game/custom/DecalTemplate.h"
#include "game/custom/ModelViewControls.h"
#include "game/custom/PaintCar.h"
#include "game/custom/PaintCatalogue.h"
#include "game/custom/TexturePainter.h"
#include "game/custom/XMLSaveLoadDecalProps.h"
#include "game/flow/Menu.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// Anchors are fractions of the parent with y pointing up, so an offset from a top corner has a
// negative y to move down into the screen, and one from a right corner a negative x.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kLowerRight{1.0f, 0.0f};
// A button of 64 around an icon box of 52 leaves a rim of 6 on each side. The panel sizes below
// are derived from the button size, so the grids grow with it.
constexpr float kDecalButton = 64.0f;
constexpr float kDecalIcon = 52.0f;
constexpr int kGridColumns = 5;

// Makes a click handler for a component without holding a bare pointer to it. The closure keeps a
// handle and a copy of the handler, asks the handle for the object when the click comes, and drops
// the click if the object is gone.
template <typename T, typename F>
std::function<void()> On(T& component, F handler) {
    return [target = Handle<T>(&component), handler] {
        if (T* live = target.Get()) {
            handler(*live);
        }
    };
}

// Places a button by its middle: the pivot is fixed at one half, so the position is the offset
// from the anchor to the centre. At kTopLeft with y = -44 and a height of 56, the button reaches
// from 16 to 72 below the top edge.
Button& PlacedButton(GameObject& parent, std::string name, std::string_view label,
                     std::function<void()> onClick, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    Button& button =
        UiBuilder::MakeButton(parent, std::move(name), label, std::move(onClick), size);
    UiBuilder::Place(button.gameObject(), anchor, position, size, glm::vec2(0.5f, 0.5f));
    return button;
}

// The same placing rule as PlacedButton. Callers that need to change the text later keep the
// returned reference, usually by storing its address in a component.
Text& PlacedLabel(GameObject& parent, std::string name, std::string_view text, float fontSize,
                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, fontSize);
    UiBuilder::Place(label.gameObject(), anchor, position, size, glm::vec2(0.5f, 0.5f));
    return label;
}

// Positions in this screen are of the elements' middles, whatever their anchor.
template <typename T>
T& Centred(T& element) {
    // Meant for elements from UiBuilder::Card, whose calls here pass no pivot. The element must
    // already have a RectTransform, since the result is dereferenced at once. A caller that wants
    // another pivot sets it after this call.
    element.gameObject().template GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    return element;
}

// Scales a size to fit a square box and keeps its proportions, the longer side taking the full
// box. With a box of 52, 512 by 256 becomes 52 by 26, and 256 by 512 becomes 26 by 52.
glm::vec2 Fitted(glm::vec2 size, float box) {
    // Written as negated comparisons so that NaN is caught along with zero and negative sides.
    // Such a size yields the whole square, and the divisions below never see a zero.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return {box, box};
    }
    return size.x >= size.y ? glm::vec2(box, box * size.y / size.x)
                            : glm::vec2(box * size.x / size.y, box);
}

// A grid cell's place in a panel whose top-left corner is the origin.
glm::vec2 Cell(int index, float side, float gap, int columns) {
    // Cells fill row by row from the left, and the result is the middle of the cell, with y
    // negative going down. Index 7 with side 64, gap 8 and 5 columns is row 1, column 2: x = 8 + 2
    // * 72 + 32 = 184 and y = -(8 + 72 + 32) = -112.
    const int row = index / columns, column = index % columns;
    return {gap + column * (side + gap) + side * 0.5f, -(gap + row * (side + gap) + side * 0.5f)};
}

// The swatch sprites: a round chip whose shading tells the finish at a glance (flat for matte,
// a highlight for gloss, flakes for metallic, a deep gradient for candy). White, to be tinted.
TextureRef SwatchSprite(std::string_view finish) {
    constexpr int kSide = 64;
    auto texture = std::make_shared<Texture2D>(kSide, kSide, false);
    auto& pixels = texture->mutablePixels();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The centre of the texel, mapped so that the picture spans -1 to 1 on both axes. Half
            // a texel is added to keep the disc symmetrical: x = 0 gives -0.984 and x = 63 gives
            // 0.984.
            const glm::vec2 p{(x + 0.5f) / kSide * 2.0f - 1.0f, (y + 0.5f) / kSide * 2.0f - 1.0f};
            const float r = glm::length(p);
            // Softens the rim over one texel, which is 1/32 wide in these units. Alpha is full up
            // to a radius of about 0.929, falls to zero at 0.96 and stays zero in the corners.
            const float alpha = std::clamp((0.96f - r) * kSide * 0.5f, 0.0f, 1.0f);
            // The base shade runs from about 0.72 to 1.0 along y. A finish that matches none of
            // the branches below keeps it unchanged.
            float shade = 0.86f + 0.14f * p.y;
            // The official finish shares the look of gloss: a highlight centred at (-0.35, 0.4)
            // that fades out at a distance of one third. The max with zero keeps it from darkening
            // the rest of the chip.
            if (finish == PaintCatalogue::kGloss || finish == PaintCatalogue::kOfficial) {
                shade +=
                    0.5f * std::max(0.0f, 1.0f - glm::length(p - glm::vec2(-0.35f, 0.4f)) * 3.0f);
            } else if (finish == PaintCatalogue::kMatte) {
                shade = 0.9f;
            } else if (finish == PaintCatalogue::kMetallic) {
                const unsigned hash =
                    static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663);
                shade += ((hash >> 7) % 9 == 0 ? 0.18f : 0.0f) + 0.2f * p.x * p.y;
            } else if (finish == PaintCatalogue::kCandy) {
                // Candy replaces the base shade instead of adding to it. It falls from 1.0 in the
                // middle to about 0.62 at the rim, and a highlight of radius 0.4 lies on top.
                shade =
                    0.6f + 0.4f * (1.0f - r) +
                    0.35f * std::max(0.0f, 1.0f - glm::length(p - glm::vec2(-0.3f, 0.45f)) * 2.5f);
            }
            // The clamp must come before the conversion to a byte. At the centre of the gloss
            // highlight the shade is 0.86 + 0.056 + 0.5 = 1.416, or about 361 when scaled, which
            // does not fit in eight bits.
            const auto value =
                static_cast<std::uint8_t>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255.0f));
            // Four bytes per texel, row after row: x = 3, y = 2 starts at byte (2 * 64 + 3) * 4 =
            // 524. The three colour bytes are equal, so the tint alone decides the hue.
            std::uint8_t* texel = pixels.data() + (static_cast<size_t>(y) * kSide + x) * 4;
            texel[0] = texel[1] = texel[2] = value;
            texel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    texture->Apply();
    return texture;
}

// Borrowed pointers that live only while the screen is being built. Add fills menu, paint and
// options, and AddRig fills painter and layout. The panel builders dereference what they use
// without a test, so a new component has to be set here before the first of them runs.
struct ShopParts {
    PaintCar* paint = nullptr;
    BodyPaintOptions* options = nullptr;
    TexturePainter* painter = nullptr;
    XMLSaveLoadDecalProps* layout = nullptr;
    Menu* menu = nullptr;
};

// The painter's rig: far below the hall, where no camera looks.
void AddRig(Scene& scene, ShopParts& parts) {
    GameObject& rig = scene.CreateObject("TexturePainter");
    rig.transform().SetPosition({0.0f, -500.0f, 0.0f});
    GameObject& brushes = rig.CreateChild("BrushContainer");
    GameObject& canvasCamera = rig.CreateChild("CanvasCamera");
    canvasCamera.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    Camera& lens = canvasCamera.AddComponent<Camera>();
    lens.orthographic = true;
    lens.orthographicSize = 0.5f;
    // The canvas is drawn on the CPU; this camera only fixes its frame.
    lens.SetEnabled(false);
    TexturePainter& painter = rig.AddComponent<TexturePainter>();
    painter.brushContainer = &brushes;
    painter.canvasCam = &lens;
    // One square texture that the painter and PaintCar both use: Add hands this same pointer to
    // PaintCar as paintTex. Replacing it on one side later would leave the other with the old
    // canvas.
    painter.canvasTexture =
        std::make_shared<Texture2D>(PaintShop::kCanvasSize, PaintShop::kCanvasSize, false);
    painter.baseMaterial = MakeMaterial(glm::vec4(1.0f));
    painter.baseMaterial->name = "PaintCanvasBackground";
    parts.painter = &painter;

    // The layout writer lives on an object of its own but works on the painter just made, so it
    // has to be created after it.
    GameObject& writer = scene.CreateObject("XMLSaveLoadDecalProps");
    XMLSaveLoadDecalProps& layout = writer.AddComponent<XMLSaveLoadDecalProps>();
    layout.texturePainter = &painter;
    parts.layout = &layout;
}

// The camera rig that circles the car looked at.
GameObject& AddCarView(Scene& scene) {
    GameObject& pivot = scene.CreateObject("CarCameraPivot");
    GameObject& eye = pivot.CreateChild("CarCamera");
    Camera& lens = eye.AddComponent<Camera>();
    lens.fieldOfView = 50.0f;
    lens.farClipPlane = 200.0f;
    ModelViewControls& view = pivot.AddComponent<ModelViewControls>();
    // The pivot carries the controls and is also the object they look at, while the camera is its
    // child. Moving the pivot therefore moves the point circled and the camera together.
    view.targetObject = &pivot;
    view.camObject = &eye;
    view.yDeg = 14.0f;
    // The starting distance has to lie between the two limits set below it, 3.6 and 10.
    view.desiredDistance = 5.4f;
    view.minDistance = 3.6f;
    view.maxDistance = 10.0f;
    // Switched off once its parts are set. The camera is a child, so it stays inactive with the
    // pivot until the pivot is activated.
    pivot.SetActive(false);
    return pivot;
}

// Besides the bar itself, this fills PMoney_Text, FingerClick_Anim and fourButtonPanel_Rect in
// PaintCar, and the body colour swatch in two components. It reads menu, paint, painter and
// options from parts, so it has to run after AddRig.
void AddTopBar(GameObject& shop, ShopParts& parts) {
    Menu& menu = *parts.menu;
    PaintCar& paint = *parts.paint;
    PlacedButton(shop, "PaintBack", "Back", On(menu, [](Menu& m) { m.PaintBack(); }), kTopLeft,
                 {UiTheme::kMargin + 80.0f, -44.0f}, {160.0f, 56.0f});
    Image& plate =
        UiBuilder::Card(shop, "PaintGold", kTopRight, {-300.0f, -44.0f}, {200.0f, 56.0f});
    Centred(plate);
    // The plate is only a background, so it is taken out of pointer hits and does not swallow
    // presses meant for something else.
    plate.raycastTarget = false;
    Image& coin = UiBuilder::Icon(plate.gameObject(), "PaintGoldIcon", "Disc", UiTheme::kGold,
                                  {28.0f, 28.0f});
    UiBuilder::Place(coin.gameObject(), {0.0f, 0.5f}, {28.0f, 0.0f}, {28.0f, 28.0f},
                     glm::vec2(0.5f, 0.5f));
    Text& gold = PlacedLabel(plate.gameObject(), "PaintPMoneyText", "", UiTheme::kBodySize, kCentre,
                             {16.0f, 0.0f}, {140.0f, 40.0f});
    gold.color = UiTheme::kGold;
    // The label starts empty. PaintCar writes the amount through this pointer, and the colour
    // purchase below asks it to do so with RefreshGoldText.
    paint.PMoney_Text = &gold;
    Button& advert = PlacedButton(shop, "PaintAdvert", "+ Gold",
                                  [] { AdvertManager::ShowRewarded(PaintCar::kRequesterName); },
                                  kTopRight, {-130.0f, -44.0f}, {132.0f, 56.0f});
    UiBuilder::Accent(advert);
    // The finger that points at the advert button when the gold runs short.
    Image& finger = UiBuilder::Icon(shop, "FingerClick", "Arrow", UiTheme::kGold, {40.0f, 40.0f});
    UiBuilder::Place(finger.gameObject(), kTopRight, {-130.0f, -100.0f}, {40.0f, 40.0f},
                     glm::vec2(0.5f, 0.5f));
    // Hidden by zero alpha rather than by switching the object off, so the object stays active
    // with its animator. Whatever shows the finger has to raise the alpha.
    finger.color.a = 0.0f;
    UiAnimator& hint = finger.gameObject().AddComponent<UiAnimator>();
    paint.FingerClick_Anim = &hint;

    Image& swatch = UiBuilder::Card(shop, "BodyColorImage", kTopRight, {-436.0f, -44.0f},
                                    {48.0f, 48.0f}, glm::vec4(1.0f));
    Centred(swatch);
    swatch.raycastTarget = false;
    // The painter and the paint options share one swatch image, so a colour written by either is
    // what the screen shows.
    parts.painter->bodyColorImage = &swatch;
    parts.options->bodyColorImage = &swatch;

    // The four toggles and tools along the foot, right.
    Image& four =
        UiBuilder::Card(shop, "FourButtonPanel", kLowerRight, {-300.0f, 130.0f}, {560.0f, 64.0f});
    Centred(four);
    four.raycastTarget = false;
    paint.fourButtonPanel_Rect = four.gameObject().GetComponent<RectTransform>();
    // The first string is both the name of the object and the argument given to
    // DoAnimationButtons, so it is a key and not a caption. The second is what the player reads,
    // and it can be changed freely: OpenDecalsPanel is shown as Tools.
    const std::array<std::pair<const char*, const char*>, 3> toggles{
        {{"OpenColorsPanel", "Tints"},
         {"OpenDecalsPanel", "Tools"},
         {"OpenDecalsofCar", "Decals"}}};
    // Four buttons 126 wide at a step of 136 leave gaps of 10 and have their middles at -205, -69,
    // 67 and 203. The loop places three, and the x it leaves behind places the Clear button.
    float x = -205.0f;
    for (const auto& [name, label] : toggles) {
        PlacedButton(
            four.gameObject(), name, label,
            On(paint, [button = std::string(name)](PaintCar& p) { p.DoAnimationButtons(button); }),
            kCentre, {x, 0.0f}, {126.0f, 48.0f});
        x += 136.0f;
    }
    // Clear deletes nothing by itself. It opens the confirmation panel, and the button
    // YesRemoveAll in AddBackPanel does the removing.
    PlacedButton(four.gameObject(), "RemoveAllDecals", "Clear",
                 On(paint, [](PaintCar& p) { p.BackConfirmPanel("RemoveAll"); }), kCentre,
                 {x, 0.0f}, {126.0f, 48.0f});
    Button& save = PlacedButton(shop, "SavePaint", "Save",
                                On(paint,
                                   [menu = Handle<Menu>(&menu)](PaintCar& p) {
                                       // The job is saved before the menu is told to leave the
                                       // screen. On tests only PaintCar, so the menu has a handle
                                       // and a test of its own, and the save still happens if the
                                       // menu is gone.
                                       p.SavePaintJob();
                                       if (menu) {
                                           menu->PaintBack();
                                       }
                                   }),
                                kLowerRight, {-UiTheme::kMargin - 110.0f, 60.0f}, {220.0f, 64.0f});
    UiBuilder::Accent(save);
}

// A decal button: named after its template, its icon as the first child.
GameObject& AddDecalButton(GameObject& parent, const std::string& category, const std::string& name,
                           PaintCar& paint, int index) {
    // Created with an empty click handler, because the real one needs a handle to the button's own
    // object, which does not exist until this call returns. The listener is added further down.
    Button& button = UiBuilder::MakeButton(parent, name, "", [] {}, {kDecalButton, kDecalButton});
    GameObject& object = button.gameObject();
    UiBuilder::Place(object, kTopLeft, Cell(index, kDecalButton, 8.0f, kGridColumns),
                     {kDecalButton, kDecalButton}, glm::vec2(0.5f, 0.5f));
    // The empty label is taken away so that it does not stand before the icon among the children.
    if (GameObject* label = object.FindChild("Text")) {
        GameObject::Destroy(*label);
    }
    // Loaded only for its proportions; the icon finds its sprite by the path. If there is no
    // template, a size of 1 by 1 stands in and the icon fills the whole square of 52.
    std::shared_ptr<DecalTemplate> picture = DecalTemplate::Load(category, name);
    Image& icon =
        UiBuilder::Icon(object, "Icon", DecalTemplate::PathOf(category, name), glm::vec4(1.0f),
                        Fitted(picture != nullptr ? picture->size : glm::vec2(1.0f), kDecalIcon));
    // The icon first, as the decal tools read it.
    (void)icon;
    button.onClick.AddListener(On(paint, [target = Handle<GameObject>(&object)](PaintCar& p) {
        if (target) {
            p.CreateorChangeDecal(*target);
        }
    }));
    return object;
}

// Builds two trees: a column with one button per category, and a full-screen holder with one grid
// of decals per category. A button and its grid have the same name, the category's, and the grids
// start hidden.
void AddDecalPanels(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    GameObject& all = shop.CreateChild("AllCategories");
    UiBuilder::Place(all, kTopLeft, {UiTheme::kMargin + 110.0f + 100.0f, -350.0f}, {200.0f, 540.0f},
                     glm::vec2(0.5f, 0.5f));
    GameObject& categories = all.CreateChild("Categories");
    UiBuilder::Fill(categories);
    LayoutGroup& categoryColumn = UiBuilder::Column(categories, 6.0f);
    for (std::string_view category : ProfileKeys::DecalCategories()) {
        // Only the caption differs for the body category. The object keeps the category's own
        // name, which matters because OpenSelectedDecals is given nothing but the button object.
        const std::string label =
            category == PaintCatalogue::kBody ? "COLOUR" : std::string(category);
        Button& button =
            UiBuilder::MakeButton(categories, std::string(category), label, [] {}, {196.0f, 46.0f});
        GameObject& object = button.gameObject();
        button.onClick.AddListener(On(paint, [target = Handle<GameObject>(&object)](PaintCar& p) {
            if (target) {
                p.OpenSelectedDecals(*target);
            }
        }));
        // The body and basics categories get no lock. The others get a dark cover with a gold disc
        // as a child named Lock.
        if (category != PaintCatalogue::kBody && category != PaintCatalogue::kBasics) {
            Image& shade = UiBuilder::Panel(object, "Lock", {0.0f, 0.0f, 0.0f, 0.45f});
            // The cover lies over the whole button, so it must not catch the pointer, or a locked
            // category could not be tapped.
            shade.raycastTarget = false;
            UiBuilder::Round(shade);
            Image& padlock = UiBuilder::Icon(shade.gameObject(), "LockIcon", "Disc", UiTheme::kGold,
                                             {14.0f, 14.0f});
            UiBuilder::Place(padlock.gameObject(), {1.0f, 0.5f}, {-18.0f, 0.0f}, {14.0f, 14.0f},
                             glm::vec2(0.5f, 0.5f));
        }
    }
    // Laid out now: the screen is hidden until the first tap on it.
    categoryColumn.SetLayout();
    paint.allCategories = &all;

    GameObject& decals = shop.CreateChild("AllDecals");
    UiBuilder::Fill(decals);
    // Five columns of 72 plus one closing gap of 8 make 368. This is the same spacing that Cell
    // uses with a gap of 8, so the 8 here and the one in AddDecalButton have to change together.
    const float gridWidth = kGridColumns * (kDecalButton + 8.0f) + 8.0f;
    for (std::string_view category : ProfileKeys::DecalCategories()) {
        // The body category has a button in the column but no grid, so there is no child of that
        // name under AllDecals.
        if (category == PaintCatalogue::kBody) {
            continue;
        }
        const std::vector<std::string> names = DecalArt::NamesOf(category);
        // Integer division rounded up: 12 names give (12 + 4) / 5 = 3 rows and a height of 3 * 72
        // + 8 = 224. A category without names gives no rows and a card 8 high.
        const int rows = (static_cast<int>(names.size()) + kGridColumns - 1) / kGridColumns;
        const float height = rows * (kDecalButton + 8.0f) + 8.0f;
        // Half the height is taken off the fixed -104 because the position is that of the middle.
        // The top edge therefore stays at -104 for any number of rows, and the card grows
        // downwards.
        Image& panel =
            UiBuilder::Card(decals, std::string(category), kTopLeft,
                            {UiTheme::kMargin + 110.0f + gridWidth * 0.5f, -104.0f - height * 0.5f},
                            {gridWidth, height});
        Centred(panel);
        GameObject& grid = panel.gameObject().CreateChild("Decals");
        UiBuilder::Fill(grid);
        for (size_t i = 0; i < names.size(); ++i) {
            AddDecalButton(grid, std::string(category), names[i], paint, static_cast<int>(i));
        }
        panel.gameObject().SetActive(false);
    }
    // Added after the grids, so it is the last child of the holder. At y = -70 and 48 high it ends
    // at -94, which leaves 10 above the cards. It starts hidden like the grids.
    GameObject& back =
        PlacedButton(decals, "BackToCategories", "Categories",
                     On(paint, [](PaintCar& p) { p.BackToCategories(); }), kTopLeft,
                     {UiTheme::kMargin + 110.0f + 100.0f, -104.0f + 34.0f}, {200.0f, 48.0f})
            .gameObject();
    back.SetActive(false);
    paint.allDecals = &decals;
}

// Builds the list of finishes, an empty swatch row for each finish, the templates for the swatches
// and the small purchase panel. The rows are filled at run time by BodyPaintOptions, which gets
// the rows' parent and the templates here.
void AddFinishPanels(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    BodyPaintOptions& options = *parts.options;
    GameObject& types = shop.CreateChild("BodyPaintTypes");
    UiBuilder::Place(types, kTopLeft, {UiTheme::kMargin + 110.0f + 100.0f, -320.0f},
                     {200.0f, 360.0f}, glm::vec2(0.5f, 0.5f));
    GameObject& finishes = types.CreateChild("Finishes");
    UiBuilder::Place(finishes, {0.5f, 1.0f}, {0.0f, -150.0f}, {200.0f, 300.0f},
                     glm::vec2(0.5f, 0.5f));
    LayoutGroup& typeColumn = UiBuilder::Column(finishes, 8.0f);
    for (std::string_view finish : PaintCatalogue::Finishes()) {
        const int32_t price = PaintCatalogue::FinishPrice(finish);
        // A finish with a price of zero shows its name alone; the others have the price after it.
        // The object is named by the finish in both cases, since the click handler reads that
        // name.
        const std::string label =
            price > 0 ? std::string(finish) + "  " + std::to_string(price) : std::string(finish);
        Button& button =
            UiBuilder::MakeButton(finishes, std::string(finish), label, [] {}, {196.0f, 52.0f});
        GameObject& object = button.gameObject();
        button.onClick.AddListener([paintHandle = Handle<PaintCar>(&paint),
                                    optionsHandle = Handle<BodyPaintOptions>(&options),
                                    target = Handle<GameObject>(&object)] {
            // Two components take part, so On does not fit, and the click is dropped unless all
            // three handles are live. The swatches of the finish are made first and the panel is
            // opened after that, so it does not open with the old contents.
            if (paintHandle && optionsHandle && target) {
                optionsHandle->Instantiate_PaintButtons(target->name());
                paintHandle->OpenSelectedPaints(*target);
            }
        });
    }
    PlacedButton(types, "BackToCategoriesFromInBody", "Categories",
                 On(paint, [](PaintCar& p) { p.BackToCategoriesFromInBody(); }), {0.5f, 0.0f},
                 {0.0f, 24.0f}, {196.0f, 48.0f});
    typeColumn.SetLayout();
    types.SetActive(false);
    paint.bodyPaintTypes = &types;

    // One swatch panel per finish, then the back button.
    GameObject& paints = shop.CreateChild("BodyPaints");
    UiBuilder::Fill(paints);
    const float side = 56.0f, gap = 8.0f;
    // Wide enough for a full row: each swatch takes 56 + 8, with one more gap at the end. The
    // height is 56 + 16 = 72. The templates below use the same side, so the swatches fit the row.
    const float width = PaintCatalogue::kMaxSwatches * (side + gap) + gap,
                height = side + 2.0f * gap;
    for (std::string_view finish : PaintCatalogue::Finishes()) {
        Image& panel = UiBuilder::Card(
            paints, std::string(finish), kTopLeft,
            {UiTheme::kMargin + 110.0f + width * 0.5f, -160.0f - height * 0.5f}, {width, height});
        Centred(panel);
        LayoutGroup& row = UiBuilder::Row(panel.gameObject(), gap);
        row.padding = {gap, gap, gap, gap};
        row.childAlignment = LayoutGroup::Alignment::MiddleLeft;
        panel.gameObject().SetActive(false);
    }
    GameObject& back =
        PlacedButton(paints, "BackToPaintTypes", "Finishes",
                     [paintHandle = Handle<PaintCar>(&paint),
                      optionsHandle = Handle<BodyPaintOptions>(&options)] {
                         // The colour is reset and the temporary buttons are cleared before
                         // PaintCar goes back to the list of finishes. The two components are
                         // tested separately, so the way back works even without the options.
                         if (optionsHandle) {
                             optionsHandle->BackResetColorSystem();
                             optionsHandle->ClearTempButtonsColors();
                         }
                         if (paintHandle) {
                             paintHandle->BackToPaintTypes();
                         }
                     },
                     kTopLeft, {UiTheme::kMargin + 110.0f + 100.0f, -104.0f}, {200.0f, 48.0f})
            .gameObject();
    back.SetActive(false);
    paint.bodyPaints = &paints;
    options.paintsParent = &paints;

    // The swatch templates, one per finish: its image's sprite is the finish; the owned mark
    // is its first child.
    GameObject& templates = shop.CreateChild("SwatchTemplates");
    // Paired with Finishes() by position, not by name. The order here must stay the order of that
    // list, and the two must have the same length, since slot is advanced without a check.
    const std::array<Handle<GameObject>*, 5> slots{
        &options.official, &options.gloss, &options.matte, &options.metallic, &options.candy};
    size_t slot = 0;
    for (std::string_view finish : PaintCatalogue::Finishes()) {
        // The sprite is registered under the finish's bare name, and the image below refers to it
        // by that name. Another sprite registered under the same name would clash with it.
        SpriteLibrary::Register(std::string(finish), SwatchSprite(finish));
        GameObject& swatch = templates.CreateChild(std::string(finish));
        swatch.AddComponent<RectTransform>().sizeDelta = {side, side};
        Image& image = swatch.AddComponent<Image>();
        image.sprite = std::string(finish);
        swatch.AddComponent<Button>();
        Image& owned = UiBuilder::Icon(swatch, "Owned", "Disc", UiTheme::kMoney, {16.0f, 16.0f});
        UiBuilder::Place(owned.gameObject(), {1.0f, 0.0f}, {-8.0f, 8.0f}, {16.0f, 16.0f},
                         glm::vec2(0.5f, 0.5f));
        *slots[slot++] = &swatch;
    }
    // The holder is switched off and the swatches themselves are left on, so a copy put under an
    // active parent is visible without further steps.
    templates.SetActive(false);

    // The colour purchase panel: its pointer, then the price.
    Image& buy = UiBuilder::Card(shop, "ColorBuyPanel", kCentre, {0.0f, 0.0f}, {230.0f, 112.0f},
                                 UiTheme::kSurfaceRaised);
    // The centre given above is provisional. Once its children are made, the panel is moved under
    // the swatch rows: a row ends at -160 - 72 = -232, and the panel's middle at -302 with half of
    // 112 puts its top at -246, 14 lower.
    Centred(buy);
    Image& pointer = UiBuilder::Icon(buy.gameObject(), "Pointer", "Arrow", UiTheme::kSurfaceRaised,
                                     {18.0f, 18.0f});
    UiBuilder::Place(pointer.gameObject(), {0.5f, 1.0f}, {0.0f, 6.0f}, {18.0f, 18.0f},
                     glm::vec2(0.5f, 0.5f));
    pointer.gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    GameObject& price = buy.gameObject().CreateChild("PriceHolder");
    UiBuilder::Place(price, {0.5f, 1.0f}, {0.0f, -26.0f}, {200.0f, 34.0f}, glm::vec2(0.5f, 0.5f));
    Text& priceText = UiBuilder::Label(price, "Text", "", UiTheme::kBodySize);
    UiBuilder::Fill(priceText.gameObject());
    priceText.color = UiTheme::kGold;
    Button& yes = PlacedButton(buy.gameObject(), "BuyColor", "Buy",
                               [optionsHandle = Handle<BodyPaintOptions>(&options),
                                paintHandle = Handle<PaintCar>(&paint)] {
                                   // The purchase comes first and the gold text is refreshed after
                                   // it, so the label shows what is left. The refresh runs whether
                                   // or not anything was bought.
                                   if (optionsHandle) {
                                       optionsHandle->BuyColorSystem();
                                   }
                                   if (paintHandle) {
                                       paintHandle->RefreshGoldText();
                                   }
                               },
                               {0.5f, 0.0f}, {-55.0f, 32.0f}, {100.0f, 44.0f});
    UiBuilder::Accent(yes);
    // Declining runs the same reset as the way back to the finishes, but leaves the temporary
    // buttons alone and stays on the swatch panel.
    PlacedButton(buy.gameObject(), "DeclineColor", "No",
                 On(options, [](BodyPaintOptions& o) { o.BackResetColorSystem(); }), {0.5f, 0.0f},
                 {55.0f, 32.0f}, {100.0f, 44.0f});
    // Beside the swatch panels, not over them.
    UiBuilder::Place(buy.gameObject(), kTopLeft,
                     {UiTheme::kMargin + 110.0f + 120.0f, -160.0f - height - 70.0f},
                     {230.0f, 112.0f}, glm::vec2(0.5f, 0.5f));
    buy.gameObject().SetActive(false);
    options.bodyColorBuyPanel = &buy.gameObject();
}

void AddCarDecalList(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    TexturePainter& painter = *parts.painter;
    Image& panel =
        UiBuilder::Card(shop, "DecalsOfCar", {0.0f, 0.5f}, {-37.1f, 0.0f}, {100.0f, 430.0f});
    Centred(panel);
    RectTransform& rect = *panel.gameObject().GetComponent<RectTransform>();
    // Replaces the pivot that Centred has just set. With 0.4 of a width of 100 to the left of x =
    // -37.1, the panel spans -77.1 to 22.9 around the left edge, so just a strip of it shows until
    // PaintCar moves the rect.
    rect.pivot = {0.4f, 0.5f};
    GameObject& list = panel.gameObject().CreateChild("DecalList");
    UiBuilder::Fill(list, 10.0f);
    LayoutGroup& column = UiBuilder::Column(list, 6.0f);
    column.childAlignment = LayoutGroup::Alignment::UpperCenter;
    Text& count = PlacedLabel(panel.gameObject(), "DecalsCount", "0/50", UiTheme::kSmallSize,
                              {0.5f, 0.0f}, {0.0f, -18.0f}, {100.0f, 28.0f});
    // The painter owns the contents, the counter and the list, while PaintCar gets only the rect
    // of the same panel, for its position.
    painter.decalsCount_Text = &count;
    painter.decalsofCar_Obj = &panel.gameObject();
    paint.decalsofCar_Rect = &rect;

    GameObject& templates = shop.CreateChild("DecalItemTemplate");
    Button& item = UiBuilder::MakeButton(templates, "DecalItem", "", [] {}, {56.0f, 56.0f});
    if (GameObject* label = item.gameObject().FindChild("Text")) {
        GameObject::Destroy(*label);
    }
    UiBuilder::Icon(item.gameObject(), "Icon", "", glm::vec4(1.0f), {44.0f, 44.0f});
    // A list item is a button with an icon as its child and this component on the button. The icon
    // has no sprite yet, because it depends on the decal the item will stand for.
    item.gameObject().AddComponent<DecalProperties>();
    templates.SetActive(false);
    painter.listItemTemplate = &item.gameObject();
}

void AddTints(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    Image& panel =
        UiBuilder::Card(shop, "ColorsPanel", {1.0f, 0.5f}, {90.0f, -10.0f}, {46.0f, 470.0f});
    Centred(panel);
    RectTransform& rect = *panel.gameObject().GetComponent<RectTransform>();
    // The pivot is on the panel's left side and x is 90 past the right edge of the screen, so the
    // panel lies wholly outside, from 90 to 136, until PaintCar slides it in through
    // colorsPanel_Rect.
    rect.pivot = {0.0f, 0.5f};
    const std::array<unsigned, 10> tints{0xFFFFFF, 0x111111, 0xE53935, 0xFB8C00, 0xFDD835,
                                         0x43A047, 0x1E88E5, 0x8E24AA, 0xEC407A, 0x9E9E9E};
    for (size_t i = 0; i < tints.size(); ++i) {
        const glm::vec4 colour = PaintCatalogue::ColorOf(tints[i]);
        Button& tint = UiBuilder::MakeButton(panel.gameObject(), "Tint" + std::to_string(i), "",
                                             [] {}, {36.0f, 36.0f});
        GameObject& object = tint.gameObject();
        if (GameObject* label = object.FindChild("Text")) {
            GameObject::Destroy(*label);
        }
        // A step of 45 with chips of 36 leaves gaps of 9. The tenth has its middle at -26 - 405 =
        // -431 and ends at -449, inside the panel's 470. An eleventh would stick out, so the
        // height has to grow with the list.
        UiBuilder::Place(object, {0.5f, 1.0f}, {0.0f, -26.0f - 45.0f * static_cast<float>(i)},
                         {36.0f, 36.0f}, glm::vec2(0.5f, 0.5f));
        Image* image = object.GetComponent<Image>();
        image->color = colour;
        // The handler passes the image and not a number, so the colour set on the image above is
        // what ChangeColor has to work with.
        tint.onClick.AddListener(On(paint, [target = Handle<Image>(image)](PaintCar& p) {
            if (target) {
                p.ChangeColor(*target);
            }
        }));
    }
    paint.colorsPanel_Rect = &rect;
}

void AddDecalTools(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    TexturePainter& painter = *parts.painter;
    Image& panel = UiBuilder::Card(shop, "DecalTools", kBottom, {-120.0f, -28.4f}, {620.0f, 60.0f});
    Centred(panel);
    RectTransform& rect = *panel.gameObject().GetComponent<RectTransform>();
    // The pivot is on the lower edge: at y = -28.4 and 60 high, the bar reaches from 28.4 below
    // the foot of the screen to 31.6 above it. PaintCar gets the rect and can raise it.
    rect.pivot = {0.5f, 0.0f};
    struct Tool {
        const char* name;
        const char* label;
        std::function<void(TexturePainter&)> action;
    };
    const Tool tools[] = {
        {"FlipX", "Flip H", [](TexturePainter& t) { t.Flip(true); }},
        {"FlipY", "Flip V", [](TexturePainter& t) { t.Flip(false); }},
        {"BringForward", "Front", [](TexturePainter& t) { t.BringForward(); }},
        {"SendBackward", "Back", [](TexturePainter& t) { t.SendBackward(); }},
        {"DeleteDecal", "Delete", [](TexturePainter& t) { t.RemoveSelectedDecal(true); }},
        {"DecalDone", "Done", [](TexturePainter& t) { t.ConfirmDecal(true); }},
    };
    // Six tools 94 wide at a step of 102 have their middles from -255 to 255 and cover -302 to
    // 302, just inside the panel's 620. A seventh needs a wider panel and a new start.
    float x = -255.0f;
    for (const Tool& tool : tools) {
        Button& button = PlacedButton(panel.gameObject(), tool.name, tool.label,
                                      On(painter, tool.action), kCentre, {x, 0.0f}, {94.0f, 46.0f});
        GameObject& object = button.gameObject();
        // Pressing a tool must not select the decal under it.
        auto& press = object.AddComponent<EventTrigger>();
        // A std::string, so that the comparison in the handler is of the text; with the plain
        // pointer it would compare addresses.
        const std::string name = tool.name;
        // Each tool thus makes two calls, one on the press and one on the click. Delete calls
        // RemoveSelectedDecal(false) and then RemoveSelectedDecal(true); Flip H calls
        // ConfirmDecal(false) and then Flip(true). The press comes first, so the action must still
        // work after it.
        press.onPointerDown.AddListener(
            [target = Handle<TexturePainter>(&painter), name](const PointerEventData&) {
                if (!target) {
                    return;
                }
                if (name == "DeleteDecal") {
                    target->RemoveSelectedDecal(false);
                } else {
                    target->ConfirmDecal(false);
                }
            });
        x += 102.0f;
    }
    paint.decalsPanel_Rect = &rect;

    // The controller drawn over the selected decal: a ring with the size and rotation handle
    // (first child) at its corner and the move handle in its middle.
    GameObject& layer = shop.CreateChild("ControllerLayer");
    UiBuilder::Fill(layer);
    Image& ring = UiBuilder::Icon(layer, "DecalController", "LoadingCircle", glm::vec4(1.0f),
                                  {120.0f, 120.0f});
    GameObject& controller = ring.gameObject();
    Image& sizeRot =
        UiBuilder::Icon(controller, "SizeRotHandle", "Disc", UiTheme::kAccent, {40.0f, 40.0f});
    UiBuilder::Place(sizeRot.gameObject(), kCentre, {60.0f, 60.0f}, {40.0f, 40.0f},
                     glm::vec2(0.5f, 0.5f));
    // Set explicitly because the EventTrigger on this handle depends on the pointer hitting its
    // image. The move handle needs the same.
    sizeRot.raycastTarget = true;
    auto& turn = sizeRot.gameObject().AddComponent<EventTrigger>();
    // The flag is false while the handle is held and true on release, so a press and its release
    // have to come in pairs.
    turn.onPointerDown.AddListener(
        [target = Handle<TexturePainter>(&painter)](const PointerEventData&) {
            if (target) {
                target->BrushRotSizeControl(false);
            }
        });
    turn.onPointerUp.AddListener(
        [target = Handle<TexturePainter>(&painter)](const PointerEventData&) {
            if (target) {
                target->BrushRotSizeControl(true);
            }
        });
    Image& move = UiBuilder::Icon(controller, "MoveHandle", "Disc",
                                  glm::vec4(1.0f, 1.0f, 1.0f, 0.85f), {44.0f, 44.0f});
    UiBuilder::Place(move.gameObject(), kCentre, {0.0f, 0.0f}, {44.0f, 44.0f},
                     glm::vec2(0.5f, 0.5f));
    move.raycastTarget = true;
    auto& drag = move.gameObject().AddComponent<EventTrigger>();
    // Only the press is wired here. Unlike the size handle, this one does not tell the painter
    // about the release.
    drag.onPointerDown.AddListener(
        [target = Handle<TexturePainter>(&painter)](const PointerEventData&) {
            if (target) {
                target->BrushPosControl();
            }
        });
    // The painter gets the ring and the move handle by pointer, but not the size handle, which has
    // to be found as the ring's first child. Adding another child before it would break that.
    painter.controllerSizeRotUI = &controller;
    painter.controlPosButton = &move.gameObject();
}

void AddDecalBuyPanel(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    Image& shade = UiBuilder::Panel(shop, "DecalBuyBackground", UiTheme::kDim);
    // The dim background and the card are siblings, so hiding one does not hide the other. Both
    // start inactive, and PaintCar gets both in order to switch them together.
    shade.gameObject().SetActive(false);
    paint.decalBuyBackground = &shade.gameObject();
    Image& card = UiBuilder::Card(shop, "DecalBuyPanel", kCentre, {0.0f, 0.0f}, {560.0f, 360.0f});
    Centred(card);
    GameObject& body = card.gameObject();
    paint.decalBuyTitle_Text = &PlacedLabel(body, "DecalBuyTitle", "", UiTheme::kHeadingSize,
                                            {0.5f, 1.0f}, {0.0f, -34.0f}, {500.0f, 40.0f});
    for (int row = 0; row < 2; ++row) {
        for (int n = 0; n < PaintCar::kPreviewCount; ++n) {
            // Columns are 100 apart from -200, so n = 2 is in the middle; the plain row is at y =
            // 70 and the mirrored one at -20. The sprites are empty until PaintCar sets them for a
            // category.
            Image& preview = UiBuilder::Icon(
                body, (row == 0 ? "Preview" : "PreviewMirrored") + std::to_string(n + 1), "",
                glm::vec4(1.0f), {75.0f, 75.0f});
            UiBuilder::Place(preview.gameObject(), kCentre,
                             {-200.0f + 100.0f * n, row == 0 ? 70.0f : -20.0f}, {75.0f, 75.0f},
                             glm::vec2(0.5f, 0.5f));
            if (row == 1) {
                // The mirror image comes from a negative x scale, so it can use the same sprite as
                // the one above it. The same n indexes both arrays, which keeps each pair
                // together.
                preview.gameObject().transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                preview.color.a = 0.55f;
                paint.mirroredPreviewImages[n] = &preview;
            } else {
                paint.previewImages[n] = &preview;
            }
        }
    }
    Text& count = PlacedLabel(body, "DecalBuyCount", "", UiTheme::kSmallSize, kCentre,
                              {-120.0f, -90.0f}, {220.0f, 30.0f});
    count.color = UiTheme::kTextDim;
    paint.decalBuyCount_Text = &count;
    Text& price = PlacedLabel(body, "DecalBuyPrice", "", UiTheme::kHeadingSize, kCentre,
                              {120.0f, -90.0f}, {200.0f, 40.0f});
    price.color = UiTheme::kGold;
    paint.decalBuyPrice_Text = &price;
    // Both buttons of this panel call the same method; true stands for buying and false for
    // closing.
    Button& buy = PlacedButton(body, "BuyDecals", "Buy",
                               On(paint, [](PaintCar& p) { p.DecalBuyButtonsFunctions(true); }),
                               {0.5f, 0.0f}, {-90.0f, 40.0f}, {160.0f, 54.0f});
    UiBuilder::Accent(buy);
    PlacedButton(body, "CloseDecalBuy", "Not now",
                 On(paint, [](PaintCar& p) { p.DecalBuyButtonsFunctions(false); }), {0.5f, 0.0f},
                 {90.0f, 40.0f}, {160.0f, 54.0f});
    body.SetActive(false);
    paint.decalBuyPanel = &body;
}

// One dialog serves two questions, clearing the decals and leaving the screen. The card is a child
// of the dim background, so a single SetActive on the holder shows or hides the whole, unlike the
// decal purchase panel.
void AddBackPanel(GameObject& shop, ShopParts& parts) {
    PaintCar& paint = *parts.paint;
    TexturePainter& painter = *parts.painter;
    Image& shade = UiBuilder::Panel(shop, "BackPanel", UiTheme::kDim);
    GameObject& holder = shade.gameObject();
    Image& card = UiBuilder::Card(holder, "BackPanelCard", kCentre, {0.0f, 0.0f}, {460.0f, 220.0f});
    Centred(card);
    paint.backPanelTitle_Text =
        &PlacedLabel(card.gameObject(), "BackPanelTitle", "", UiTheme::kHeadingSize, {0.5f, 1.0f},
                     {0.0f, -44.0f}, {400.0f, 40.0f});
    Button& removeAll = PlacedButton(
        card.gameObject(), "YesRemoveAll", "Remove",
        [paintHandle = Handle<PaintCar>(&paint), target = Handle<TexturePainter>(&painter)] {
            // The decals are removed before the dialog closes. Closing goes through
            // BackConfirmPanel, the same path as Cancel, so PaintCar knows about it.
            if (target) {
                target->RemoveAll(false);
            }
            if (paintHandle) {
                paintHandle->BackConfirmPanel("ClosePanel");
            }
        },
        {0.5f, 0.0f}, {-100.0f, 50.0f}, {170.0f, 56.0f});
    UiBuilder::Accent(removeAll);
    // Lies in exactly the same place as YesRemoveAll, so the two must not be visible together.
    // PaintCar gets both objects below and can choose between them.
    Button& exit =
        PlacedButton(card.gameObject(), "YesPaintExit", "Leave",
                     [paintHandle = Handle<PaintCar>(&paint),
                      target = Handle<TexturePainter>(&painter), menu = Handle<Menu>(parts.menu)] {
                         // Leaving discards the decals, closes the dialog and only then tells the
                         // menu to go back. Each step has its own test, so a missing component
                         // does not stop the later ones.
                         if (target) {
                             target->RemoveAll(false);
                         }
                         if (paintHandle) {
                             paintHandle->BackConfirmPanel("ClosePanel");
                         }
                         if (menu) {
                             menu->PaintBack();
                         }
                     },
                     {0.5f, 0.0f}, {-100.0f, 50.0f}, {170.0f, 56.0f});
    UiBuilder::Accent(exit);
    PlacedButton(card.gameObject(), "NoBackPanel", "Cancel",
                 On(paint, [](PaintCar& p) { p.BackConfirmPanel("ClosePanel"); }), {0.5f, 0.0f},
                 {100.0f, 50.0f}, {170.0f, 56.0f});
    holder.SetActive(false);
    paint.backPanel_Obj = &holder;
    paint.backPanel_YesRemoveAll = &removeAll.gameObject();
    paint.backPanel_YesPaintExit = &exit.gameObject();
}

}  // namespace

// Called once the canvas and the other screens exist. It returns the hidden root of the paint
// screen, and showing it is left to the caller.
GameObject& PaintShop::Add(Scene& scene, GameObject& canvas, Menu& menu) {
    // Comes first because the decal buttons load their templates and name their icons by path
    // while the panels are being built.
    DecalArt::Register();
    ShopParts parts;
    parts.menu = &menu;
    // PaintCar sits on the canvas and not on the paint screen, so it stays active while the screen
    // is switched off.
    parts.paint = &canvas.AddComponent<PaintCar>();
    parts.options = &scene.CreateObject("BodyPaintOptions").AddComponent<BodyPaintOptions>();
    AddRig(scene, parts);
    PaintCar& paint = *parts.paint;
    // The fields below copy what AddRig has just put into parts, so they cannot be set any
    // earlier.
    paint.texturePainter = parts.painter;
    paint.bodyPaintOptions = parts.options;
    paint.xmlSaveLoad = parts.layout;
    paint.paintTex = parts.painter->canvasTexture;
    parts.options->texturePainter = parts.painter;

    GameObject& pivot = AddCarView(scene);
    paint.CarCameraPivot = &pivot;
    paint.carView = pivot.GetComponent<ModelViewControls>();
    paint.MainCamera = scene.FindWithTag(Camera::kMainTag);
    // The name must match the child made in AddCarView, since the result is used without a test.
    // The scene view and the painting then share this one camera.
    parts.painter->sceneCamera = pivot.FindChild("CarCamera")->GetComponent<Camera>();
    parts.painter->paintCamera = parts.painter->sceneCamera;

    GameObject& shop = canvas.CreateChild("CarPaint");
    UiBuilder::Fill(shop);
    // The calls also fix the order of the children under the shop. The two dialogs with dim
    // backgrounds are added last, so that they come after the panels they are meant to cover.
    AddCarDecalList(shop, parts);
    AddDecalPanels(shop, parts);
    AddFinishPanels(shop, parts);
    AddTints(shop, parts);
    AddDecalTools(shop, parts);
    AddTopBar(shop, parts);
    AddDecalBuyPanel(shop, parts);
    AddBackPanel(shop, parts);
    menu.paintCar = &paint;
    for (const char* name : {"LevelPanel", "Balances", "LevelRewardPanel", "ShopPanel",
                             "RewardVideoOpen", "TitlePlate", "CloseCar", "SelectCar", "Paint"}) {
        // A name that is not in the scene is skipped, so the list may mention panels that some
        // scenes lack. The search runs once, here, so a panel created after this call is not
        // hidden during painting.
        if (GameObject* panel = scene.Find(name, true)) {
            paint.hiddenWhilePainting.emplace_back(panel);
        }
    }
    // Switched off after everything is built, which is why the columns above were laid out by
    // hand.
    shop.SetActive(false);
    return shop;
}

}  // namespace lurno
