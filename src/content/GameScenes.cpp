#include "content/GameScenes.h"

#include <cctype>
#include <string>

#include "content/CloudSavePanel.h"
#include "content/GaragePanels.h"
#include "content/InterfaceSounds.h"
#include "content/MapProgression.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "content/cars/GroundFrictionTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/DefaultScene.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LoadScreen.h"
#include "game/profile/CrashReporting.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/PushNotifications.h"

namespace lurno {
namespace {

// The push service's application identifier for this build.
constexpr const char* kPushServiceKey = "lurno-desktop";

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// "SnowyMountains" reads "Snowy Mountains", "Desert2" reads "Desert 2".
std::string DisplayName(std::string_view sceneName) {
    std::string shown;
    for (char c : sceneName) {
        const bool breaks = (std::isupper(static_cast<unsigned char>(c)) != 0 ||
                             std::isdigit(static_cast<unsigned char>(c)) != 0);
        if (breaks && !shown.empty() && shown.back() != ' ') {
            shown += ' ';
        }
        shown += c;
    }
    return shown;
}

// The heading of a screen, centred at the top, with a short accent bar under it.
void AddTitle(GameObject& canvas, std::string_view title) {
    Text& text = UiBuilder::Label(canvas, "Title", title, UiTheme::kTitleSize);
    UiBuilder::Place(text.gameObject(), kTop, {0.0f, -40.0f},
                     {1000.0f, UiTheme::kTitleSize * 1.3f});
    Image& bar = UiBuilder::Icon(canvas, "TitleBar", "", UiTheme::kAccent, {72.0f, 5.0f});
    UiBuilder::Place(bar.gameObject(), kTop, {0.0f, -40.0f - UiTheme::kTitleSize * 1.4f},
                     {72.0f, 5.0f});
}

// The canvas of a screen that is all interface: the dark backdrop under everything.
GameObject& MenuCanvas(Scene& scene, std::string_view title) {
    SceneKit::AddMenuCamera(scene);
    GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
    Image& backdrop = UiBuilder::Panel(canvas, "Background", {1.0f, 1.0f, 1.0f, 1.0f});
    backdrop.sprite = "Backdrop";
    backdrop.raycastTarget = false;
    if (!title.empty()) {
        AddTitle(canvas, title);
    }
    return canvas;
}

// The canvas over a garage's or a map's floor: no backdrop, so the place shows through.
GameObject& StageCanvas(Scene& scene, SceneKit::Stage stage, std::string_view title) {
    SceneKit::AddStage(scene, stage);
    GameObject& canvas = UiBuilder::Canvas(scene, "Canvas", 0);
    Image& plate =
        UiBuilder::Card(canvas, "TitlePlate", kTop, {0.0f, -UiTheme::kMargin}, {280.0f, 64.0f});
    plate.raycastTarget = false;
    Text& text = UiBuilder::Label(plate.gameObject(), "Title", title, UiTheme::kHeadingSize);
    UiBuilder::Fill(text.gameObject());
    return canvas;
}

Button& LoadThroughScreen(GameObject& parent, std::string_view target, std::string_view label,
                          glm::vec2 size = UiTheme::kButtonSize) {
    return UiBuilder::MakeButton(
        parent, std::string(target), label,
        [name = std::string(target)] { LoadScreen::LoadScene(name); }, size);
}

void BuildBoot(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, "");
        Text& logo = UiBuilder::Label(canvas, "Logo", "LURNO", UiTheme::kDisplaySize);
        UiBuilder::Place(logo.gameObject(), kCentre, {0.0f, 60.0f},
                         {800.0f, UiTheme::kDisplaySize * 1.3f});
        logo.color = UiTheme::kAccent;
        Text& tagline =
            UiBuilder::Label(canvas, "Tagline", "open roads, your cars", UiTheme::kHeadingSize);
        UiBuilder::Place(tagline.gameObject(), kCentre, {0.0f, -30.0f}, {800.0f, 44.0f});
        tagline.color = UiTheme::kTextDim;

        const glm::vec2 bottom{0.5f, 0.0f};
        Text& percent = UiBuilder::Label(canvas, "percentLoaded", "0%", UiTheme::kBodySize);
        UiBuilder::Place(percent.gameObject(), bottom, {0.0f, 112.0f}, {200.0f, 36.0f});
        percent.color = UiTheme::kTextDim;
        Slider& slider =
            UiBuilder::MakeSlider(canvas, "LoadingSlider", 0.0f, 100.0f, {640.0f, 10.0f});
        UiBuilder::Place(slider.gameObject(), bottom, {0.0f, 88.0f}, {640.0f, 10.0f});

        DefaultScene& boot = scene.CreateObject("Boot").AddComponent<DefaultScene>();
        boot.percentLoaded = &percent;
        boot.LoadingSlider = &slider;
        GameObject& services = scene.CreateObject("Services");
        services.AddComponent<CrashReporting>();
        services.AddComponent<PushNotifications>().settings.pushServiceKey = kPushServiceKey;
    });
}

// A portrait of the driver on a card: a head and shoulders in the accent colour.
void AddDriverCard(GameObject& canvas) {
    Image& card = UiBuilder::Card(canvas, "DriverCard", kCentre, {0.0f, 20.0f}, {380.0f, 400.0f});
    card.raycastTarget = false;
    GameObject& object = card.gameObject();
    Image& shoulders = UiBuilder::Card(object, "Shoulders", kTop, {0.0f, -200.0f}, {200.0f, 110.0f},
                                       UiTheme::kAccent);
    shoulders.raycastTarget = false;
    Image& head = UiBuilder::Icon(object, "Head", "Disc", UiTheme::kAccent, {110.0f, 110.0f});
    UiBuilder::Place(head.gameObject(), kTop, {0.0f, -60.0f}, {110.0f, 110.0f});
    Text& name = UiBuilder::Label(object, "DriverName", "Street driver", UiTheme::kHeadingSize);
    UiBuilder::Place(name.gameObject(), {0.5f, 0.0f}, {0.0f, 56.0f}, {340.0f, 40.0f});
    Text& note = UiBuilder::Label(object, "DriverNote", "More outfits come with the wardrobe",
                                  UiTheme::kSmallSize);
    UiBuilder::Place(note.gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f}, {364.0f, 28.0f});
    note.color = UiTheme::kTextDim;
}

void BuildCharacters(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, "Choose your driver");
        AddDriverCard(canvas);
        Button& play = LoadThroughScreen(canvas, "Garage", "Play", {320.0f, 64.0f});
        UiBuilder::Place(play.gameObject(), kCentre, {0.0f, -248.0f}, {320.0f, 64.0f});
        UiBuilder::Accent(play);
    });
}

void BuildGarageMenu(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = MenuCanvas(scene, "Choose a garage");
        LevelLoader& loader = canvas.AddComponent<LevelLoader>();
        struct Choice {
            const char* scene;
            const char* number;
            const char* label;
            float x;
        };
        constexpr Choice kChoices[] = {{"Garage", "1", "First garage", -220.0f},
                                       {"Garage2", "2", "Second garage", 220.0f}};
        const glm::vec2 size{400.0f, 280.0f};
        for (const Choice& choice : kChoices) {
            Button& button = UiBuilder::MakeButton(
                canvas, choice.scene, choice.label,
                [&loader, name = std::string(choice.scene)] { loader.LoadLevel(name); }, size);
            UiBuilder::Place(button.gameObject(), kCentre, {choice.x, 0.0f}, size);
            GameObject& label = *button.gameObject().FindDeepChild("Text");
            UiBuilder::Place(label, {0.5f, 0.0f}, {0.0f, 28.0f}, {360.0f, 40.0f});
            label.GetComponent<Text>()->fontSize = UiTheme::kHeadingSize;
            Text& number = UiBuilder::Label(button.gameObject(), "Number", choice.number, 120.0f);
            UiBuilder::Place(number.gameObject(), kCentre, {0.0f, 30.0f}, {200.0f, 150.0f});
            number.color = UiTheme::kAccent;
        }
        Text& hint =
            UiBuilder::Label(canvas, "Hint", "Your cars wait for you in both", UiTheme::kBodySize);
        UiBuilder::Place(hint.gameObject(), {0.5f, 0.0f}, {0.0f, 90.0f}, {800.0f, 36.0f});
        hint.color = UiTheme::kTextDim;
    });
}

void BuildGarage(SceneBuilder& builder, std::string_view title) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([title = std::string(title)](Scene& scene) {
        GameObject& canvas = StageCanvas(scene, SceneKit::Stage::Garage, title);
        GameObject& maps = canvas.CreateChild("MapList");
        for (std::string_view map : ProfileKeys::MapNames()) {
            LoadThroughScreen(maps, map, DisplayName(map));
        }
        const glm::vec2 navigation{190.0f, 56.0f};
        const glm::vec2 lowerLeft{0.0f, 0.0f};
        Button& garages = LoadThroughScreen(canvas, "GarageMenu", "Garages", navigation);
        UiBuilder::Place(garages.gameObject(), lowerLeft, glm::vec2(UiTheme::kMargin), navigation);
        Button& driver = LoadThroughScreen(canvas, "Characters", "Driver", navigation);
        UiBuilder::Place(driver.gameObject(), lowerLeft,
                         {UiTheme::kMargin + navigation.x + UiTheme::kGap, UiTheme::kMargin},
                         navigation);
        // The cloud question is asked beside the garage's menus, not over them; the panels
        // that open on a tap come after it, so that they cover it while they are open.
        CloudSavePanel::Add(scene, canvas);
        GaragePanels::Add(scene, canvas, maps);
    });
}

void BuildMap(SceneBuilder& builder, std::string_view name) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([name = std::string(name)](Scene& scene) {
        GameObject& canvas = StageCanvas(scene, SceneKit::Stage::Map, DisplayName(name));
        const glm::vec2 size{240.0f, 60.0f};
        Button& back = UiBuilder::MakeButton(
            canvas, "BackToGarage", "Back to garage",
            [] {
                const std::string garage = PrefsStore::GetString("SelectedGarageName");
                LoadScreen::LoadScene(garage.empty() ? "Garage" : garage);
            },
            size);
        UiBuilder::Place(back.gameObject(), {0.0f, 1.0f}, {UiTheme::kMargin, -UiTheme::kMargin},
                         size);
        MapProgression::Add(scene);
    });
}

}  // namespace

void GameScenes::Register() {
    InterfaceSounds::Register();
    UiSprites::Register();
    GroundFrictionTable::Register();
    SceneManager::Register(std::string(kBootScene), BuildBoot);
    SceneManager::Register("Characters", BuildCharacters);
    SceneManager::Register("GarageMenu", BuildGarageMenu);
    SceneManager::Register("Garage", [](SceneBuilder& b) { BuildGarage(b, "Garage"); });
    SceneManager::Register("Garage2", [](SceneBuilder& b) { BuildGarage(b, "Second garage"); });
    for (std::string_view map : ProfileKeys::MapNames()) {
        SceneManager::Register(std::string(map), [map](SceneBuilder& b) { BuildMap(b, map); });
    }
}

}  // namespace lurno
