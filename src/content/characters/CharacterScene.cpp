/*
 * Builds the wardrobe scene in three steps: the common objects, the studio with the model, then
 * the interface. The interface finds the model by name and gives CharacterMenu handles to it, so
 * it has to come after the model. Every button calls into that one menu through On(), and the menu
 * gets handles back to the category text, the confirm button and the yes/no panel. The canvas
 * layout and the camera's offset belong together, since the item row sits under the model.
 */
#include "content/characters/CharacterScene.h"

#include <functional>
#include <optional>
#include <string>

#include "content/CanvasOrder.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "content/characters/Avatar.h"
#include "content/characters/BodyMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/avatar/CharacterMenu.h"
#include "game/custom/ClothChange.h"
#include "game/flow/SceneCanvas.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

constexpr std::string_view kModelName = "MainMale";

// Wraps a menu call as a click callback. It keeps a handle rather than a reference, so a click
// that comes when the menu no longer exists does nothing instead of reaching a dead object.
template <typename F>
std::function<void()> On(CharacterMenu& menu, F handler) {
    return [target = Handle<CharacterMenu>(&menu), handler] {
        if (CharacterMenu* live = target.Get()) {
            handler(*live);
        }
    };
}

// A dark studio: a pale turntable under a warm key light, a cool rim light behind and a soft
// fill from the front, the camera at chest height looking at the model from along -x.
void BuildStudio(Scene& scene) {
    RenderSettings& settings = RenderSettings::Current();
    // Starts from the defaults, since these settings are shared and values set elsewhere would
    // otherwise carry over.
    settings = RenderSettings{};
    settings.skyTopColor = {0.05f, 0.055f, 0.075f};
    settings.skyHorizonColor = {0.12f, 0.13f, 0.17f};
    settings.fog = true;
    // With the fog in the horizon's colour the floor fades into the backdrop: its far edge is
    // about 34 units from the camera, past the fog's end at 22, while the model at about 4.3
    // stands before the fog's start at 6.
    settings.fogColor = settings.skyHorizonColor;
    settings.fogStartDistance = 6.0f;
    settings.fogEndDistance = 22.0f;
    settings.ambientColor = {0.3f, 0.31f, 0.36f};

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 34.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 60.0f;
    // Looks along +x. The 4 degrees of downward tilt over 4.3 units bring the view's centre to a
    // height of about 0.9 at the model, and the 0.5 offset in z puts the model beside the middle
    // of the picture, above the item row.
    cameraObject.transform().SetPosition({-4.3f, 1.2f, 0.5f});
    cameraObject.transform().SetEulerAngles({4.0f, 90.0f, 0.0f});

    GameObject& key = scene.CreateObject("KeyLight");
    Light& sun = key.AddComponent<Light>();
    sun.intensity = 1.25f;
    sun.color = {1.0f, 0.94f, 0.85f};
    key.transform().SetEulerAngles({38.0f, 60.0f, 0.0f});
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 color;
        float intensity;
    } points[] = {{"RimLight", {1.6f, 2.4f, -1.2f}, {0.55f, 0.7f, 1.0f}, 2.2f},
                  {"FillLight", {-2.4f, 1.6f, 1.4f}, {1.0f, 0.85f, 0.7f}, 1.1f}};
    for (const auto& point : points) {
        GameObject& object = scene.CreateObject(point.name);
        Light& light = object.AddComponent<Light>();
        // The key light keeps the default type and gets only a direction; these two need a
        // position and a range.
        light.type = Light::Type::Point;
        light.color = point.color;
        light.intensity = point.intensity;
        light.range = 7.0f;
        object.transform().SetPosition(point.position);
    }

    GameObject& floor = scene.CreateObject("Floor");
    floor.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Plane({60.0f, 60.0f}, 30.0f));
    floor.AddComponent<MeshRenderer>().materials = {
        MakeMaterial({0.11f, 0.115f, 0.14f, 1.0f}, 0.0f, 0.6f)};
    GameObject& turntable = scene.CreateObject("Turntable");
    // 48 segments rather than the default 18 keep the wide discs looking round. The top ring at
    // 0.06 is also the height the model is placed at, so change both together.
    turntable.AddComponent<MeshFilter>().SetSharedMesh(
        BodyMesh::Loft("Turntable",
                       {{{0.0f, 0.0f, 0.0f}, 0.85f, 0.85f},
                        {{0.0f, 0.05f, 0.0f}, 0.85f, 0.85f},
                        {{0.0f, 0.06f, 0.0f}, 0.82f, 0.82f}},
                       48));
    turntable.AddComponent<MeshRenderer>().materials = {
        MakeMaterial({0.62f, 0.63f, 0.66f, 1.0f}, 0.3f, 0.7f)};
    GameObject& ring = scene.CreateObject("TurntableRing");
    // Reaches 0.05 beyond the turntable but only half its height, so a glowing rim shows around
    // its foot.
    ring.AddComponent<MeshFilter>().SetSharedMesh(
        BodyMesh::Loft("TurntableRing",
                       {{{0.0f, 0.0f, 0.0f}, 0.9f, 0.9f}, {{0.0f, 0.03f, 0.0f}, 0.9f, 0.9f}}, 48));
    auto glow = MakeMaterial({1.0f, 0.56f, 0.12f, 1.0f});
    glow->emission = true;
    glow->emissionColor = {1.0f, 0.56f, 0.12f};
    ring.AddComponent<MeshRenderer>().materials = {glow};
}

Text& Label(GameObject& parent, std::string name, std::string_view text, float size,
            glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
            std::optional<glm::vec2> pivot = {}) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, size);
    UiBuilder::Place(label.gameObject(), anchor, position, box, pivot);
    return label;
}

Button& PlacedButton(GameObject& parent, std::string name, std::string_view text,
                     std::function<void()> onClick, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    Button& button = UiBuilder::MakeButton(parent, std::move(name), text, std::move(onClick), size);
    UiBuilder::Place(button.gameObject(), anchor, position, size, glm::vec2(0.5f));
    return button;
}

// The confirm button: its first child shows for the free first confirmation, its second the
// price.
GameObject& AddBuyButton(GameObject& canvas, CharacterMenu& menu) {
    constexpr glm::vec2 kSize{300.0f, 72.0f};
    GameObject& object = canvas.CreateChild("BuyButton");
    UiBuilder::Place(object, {1.0f, 0.0f}, {-180.0f, 66.0f}, kSize, glm::vec2(0.5f));
    Image& background = object.AddComponent<Image>();
    background.color = UiTheme::kAccent;
    UiBuilder::Round(background, UiTheme::kRadius);
    object.AddComponent<Button>().onClick.AddListener(
        On(menu, [](CharacterMenu& m) { m.BuyButton(); }));
    Text& free = UiBuilder::Label(object, "Free", "Confirm  ·  Free", UiTheme::kHeadingSize);
    UiBuilder::Fill(free.gameObject(), 6.0f);
    free.color = UiTheme::kTextOnAccent;
    GameObject& paid = object.CreateChild("Price");
    UiBuilder::Fill(paid);
    // The figure is made from the menu's own constant, so a new price needs no change here.
    Text& price =
        Label(paid, "PriceText", "Confirm  ·  " + std::to_string(CharacterMenu::kOutfitPrice),
              UiTheme::kHeadingSize, {0.5f, 0.5f}, {-14.0f, 0.0f}, {250.0f, 60.0f});
    price.color = UiTheme::kTextOnAccent;
    Image& gold = UiBuilder::Icon(paid, "PMoneyIcon", "Disc", UiTheme::kGold, {30.0f, 30.0f});
    UiBuilder::Place(gold.gameObject(), {1.0f, 0.5f}, {-26.0f, 0.0f}, {30.0f, 30.0f});
    return object;
}

GameObject& AddYesNoPanel(GameObject& canvas, CharacterMenu& menu) {
    Image& shade = UiBuilder::Panel(canvas, "YesNoPanel", {0.0f, 0.0f, 0.0f, 0.55f});
    // The shade is the panel's own object and all the rest hangs under it, so one SetActive shows
    // or hides the whole question. It starts hidden.
    GameObject& panel = shade.gameObject();
    UiBuilder::Card(panel, "YesNoCard", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 260.0f});
    Label(panel, "YesNoText", "Are you sure you want this look?", UiTheme::kHeadingSize,
          {0.5f, 0.5f}, {0.0f, 60.0f}, {520.0f, 50.0f});
    Button& yes =
        PlacedButton(panel, "Yes", "Yes", On(menu, [](CharacterMenu& m) { m.AreuSureYesNo(true); }),
                     {0.5f, 0.5f}, {-120.0f, -50.0f}, {200.0f, 64.0f});
    UiBuilder::Accent(yes);
    PlacedButton(panel, "No", "No", On(menu, [](CharacterMenu& m) { m.AreuSureYesNo(false); }),
                 {0.5f, 0.5f}, {120.0f, -50.0f}, {200.0f, 64.0f});
    panel.SetActive(false);
    return panel;
}

void BuildInterface(Scene& scene) {
    GameObject* model = scene.Find(kModelName);
    GameObject& canvas =
        UiBuilder::Canvas(scene, std::string(SceneCanvas::kName), CanvasOrder::kScene);
    Label(canvas, "Title", "Wardrobe", UiTheme::kTitleSize, {0.0f, 1.0f}, {270.0f, -50.0f},
          {400.0f, UiTheme::kTitleSize * 1.3f}, glm::vec2(0.5f))
        .color = UiTheme::kText;

    // Made before the buttons because each callback takes a handle to it. Without a model in the
    // scene its two model handles stay unset.
    CharacterMenu& menu = scene.CreateObject("CharacterMenu").AddComponent<CharacterMenu>();
    if (model != nullptr) {
        menu.mainMale = Handle<GameObject>(*model);
        menu.wardrobe = Handle<ClothChange>(model->GetComponent<ClothChange>());
    }

    GameObject& categories = canvas.CreateChild("Categories");
    UiBuilder::Place(categories, {0.0f, 0.5f}, {150.0f, -40.0f}, {240.0f, 620.0f}, glm::vec2(0.5f));
    const auto all = ProfileKeys::ClothCategories();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string_view category = all[i];
        // Rows are 62 apart and 54 high, leaving gaps of 8. The first centre is half a row down at
        // -31, and a tenth is at -589, ending at -616 inside the column's 620. The callback keeps
        // a string_view, so the category names must outlive the buttons.
        PlacedButton(categories, std::string(category), category,
                     On(menu, [category](CharacterMenu& m) { m.ChangeCategory(category); }),
                     {0.5f, 1.0f}, {0.0f, -31.0f - 62.0f * static_cast<float>(i)}, {230.0f, 54.0f});
    }

    // Under the model, which stands right of the middle, clear of the category column.
    Text& chosen = Label(canvas, "CategoryText", "", UiTheme::kHeadingSize, {0.5f, 0.0f},
                         {120.0f, 42.0f}, {240.0f, 50.0f}, glm::vec2(0.5f));
    chosen.color = UiTheme::kText;
    menu.categoryText = Handle<Text>(chosen);
    // The arrows sit 155 either side of the text's centre at 120. The text spans 0 to 240 and the
    // arrows' near edges are at -3 and 243, so the three do not overlap.
    PlacedButton(canvas, "ItemLeft", "<", On(menu, [](CharacterMenu& m) { m.PreviousItem(); }),
                 {0.5f, 0.0f}, {-35.0f, 42.0f}, {64.0f, 64.0f});
    PlacedButton(canvas, "ItemRight", ">", On(menu, [](CharacterMenu& m) { m.NextItem(); }),
                 {0.5f, 0.0f}, {275.0f, 42.0f}, {64.0f, 64.0f});

    menu.buyButton = Handle<GameObject>(AddBuyButton(canvas, menu));
    // The flag is read once, here, so it has to be set before this scene is built.
    Button& back =
        PlacedButton(canvas, "Back", "Back", On(menu, [](CharacterMenu& m) { m.Back(); }),
                     {0.0f, 1.0f}, {110.0f, -50.0f}, {180.0f, 60.0f});
    // Only a player sent here from a garage has one to go back to.
    back.gameObject().SetActive(CharacterMenu::isComeOtherScene);
    menu.yesNoPanel = Handle<GameObject>(AddYesNoPanel(canvas, menu));
}

}  // namespace

void CharacterScene::Build(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        BuildStudio(scene);
        // The model faces -x, towards the camera, and stands on the turntable's top. It needs its
        // ClothChange before the interface step, which takes a handle to it.
        GameObject& model = Avatar::BuildModel(scene, kModelName, {0.0f, 0.06f, 0.0f}, -90.0f);
        model.AddComponent<ClothChange>();
    });
    builder.Step([](Scene& scene) { BuildInterface(scene); });
}

}  // namespace lurno
