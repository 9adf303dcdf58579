/*
 * Maps scene names to functions that build the scenes. Each builder receives a SceneBuilder and
 * queues its work on it as ordered steps, so a later step can rely on what an earlier one made.
 * The boot and map scenes are put together here, while the character and garage scenes come from
 * their own classes. A map's steps hand their results on through one shared MapLayout, which the
 * place step fills and the later steps read.
 */
#include "content/GameScenes.h"

#include <cctype>
#include <memory>
#include <string>

#include "content/CanvasOrder.h"
#include "content/InterfaceSounds.h"
#include "content/MapProgression.h"
#include "content/PhonePanels.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/characters/AvatarControllers.h"
#include "content/characters/CharacterScene.h"
#include "content/garages/GarageScenes.h"
#include "content/maps/MapAvatar.h"
#include "content/maps/MapMinimap.h"
#include "content/maps/MapModes.h"
#include "content/maps/MapWorld.h"
#include "content/maps/OptionsPanel.h"
#include "content/parking/ParkingArea.h"
#include "content/vehiclecamera/VehicleCameraRig.h"
#include "content/vehicleui/VehicleCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameClassState.h"
#include "game/flow/DefaultScene.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SceneCanvas.h"
#include "game/phone/HiResScreenShots.h"
#include "game/phone/Phone.h"
#include "game/profile/CrashReporting.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/PushNotifications.h"

namespace lurno {
namespace {

// The push service's application identifier for this build.
constexpr const char* kPushServiceKey = "lurno-desktop";

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The percent label and the slider are made before the DefaultScene component because it is handed
// pointers to both.
void BuildBoot(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        GameObject& canvas = SceneKit::AddMenuCanvas(scene);
        Text& logo = UiBuilder::Label(canvas, "Logo", "LURNO", UiTheme::kDisplaySize);
        UiBuilder::Place(logo.gameObject(), kCentre, {0.0f, 60.0f},
                         {800.0f, UiTheme::kDisplaySize * 1.3f});
        logo.color = UiTheme::kAccent;
        Text& tagline =
            UiBuilder::Label(canvas, "Tagline", "open roads, your cars", UiTheme::kHeadingSize);
        UiBuilder::Place(tagline.gameObject(), kCentre, {0.0f, -30.0f}, {800.0f, 44.0f});
        tagline.color = UiTheme::kTextDim;

        // Both loading widgets hang from the bottom edge, so their offsets count upwards from it:
        // the bar at 88 and the label at 112, just above the bar.
        const glm::vec2 bottom{0.5f, 0.0f};
        Text& percent = UiBuilder::Label(canvas, "percentLoaded", "0%", UiTheme::kBodySize);
        UiBuilder::Place(percent.gameObject(), bottom, {0.0f, 112.0f}, {200.0f, 36.0f});
        percent.color = UiTheme::kTextDim;
        // The range is 0 to 100, the same scale as the "0%" label, so values written to this
        // slider are percentages and not fractions.
        Slider& slider =
            UiBuilder::MakeSlider(canvas, "LoadingSlider", 0.0f, 100.0f, {640.0f, 10.0f});
        UiBuilder::Place(slider.gameObject(), bottom, {0.0f, 88.0f}, {640.0f, 10.0f});

        DefaultScene& boot = scene.CreateObject("Boot").AddComponent<DefaultScene>();
        boot.percentLoaded = &percent;
        boot.LoadingSlider = &slider;
        // The key is assigned after AddComponent returns, so nothing that runs inside AddComponent
        // can read it yet.
        GameObject& services = scene.CreateObject("Services");
        services.AddComponent<CrashReporting>();
        services.AddComponent<PushNotifications>().settings.pushServiceKey = kPushServiceKey;
    });
}

// A map: the place itself, its canvas with the options and the stars, the driving interface,
// the car camera, the car spawner, which places the garage's chosen car, and the avatar on foot
// beside it. The navigation mesh builds on worker threads while the rest of the scene is made.
void BuildMap(SceneBuilder& builder, std::string_view name) {
    // Shared ownership keeps the layout alive for as long as a queued step still holds it, even
    // after this function has returned. It stays empty until the place step assigns it, so no
    // earlier step may read it.
    auto layout = std::make_shared<MapLayout>();
    // The common objects carry no colliders: RegisterNavigationBake builds the same place.
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    // The name is copied into a string because the view's text need not outlive this call, while
    // the step may run later.
    builder.Step([name = std::string(name), layout](Scene& scene) {
        *layout = MapWorld::Build(scene, name);
        // This has to follow MapWorld::Build, which supplies `navigation`. Colliders added to the
        // scene before this line would make its geometry differ from that of the bake scene.
        layout->navigation->BuildInBackground();
    });
    builder.Step([layout](Scene& scene) {
        GameObject& canvas =
            UiBuilder::Canvas(scene, std::string(SceneCanvas::kName), CanvasOrder::kScene);
        // The phone's button joins the canvas first, so that the options open over it.
        MapMinimap::Add(canvas);
        Phone& phone = MapProgression::Add(scene);
        OptionsPanel::Add(scene, canvas);
        GameObject& driving = VehicleCanvas::Add(scene);
        GameObject& rig = VehicleCameraRig::Add(scene);
        // Nothing is drawn past the fog, so the view ends a little beyond it.
        if (Camera* camera = rig.GetComponentInChildren<Camera>(true)) {
            // Fog ending at 600 gives a far plane at 700. The distance is read once, so fog
            // changed later does not move the plane.
            camera->farClipPlane = RenderSettings::Current().fogEndDistance + 100.0f;
            // "k" writes a large screenshot of the view for the developers.
            camera->gameObject().AddComponent<HiResScreenShots>();
        }
        // The car spawner and the avatar take the same position and heading from the layout, so
        // moving a map's spawn point moves both.
        VehicleCameraRig::AddCarSpawn(scene, layout->spawnPosition, layout->spawnYawDegrees);
        MapModes::Add(scene, canvas, driving, layout->water);
        MapAvatar::Add(scene, canvas, driving, rig, layout->spawnPosition, layout->spawnYawDegrees);
        ParkingArea::Add(scene, canvas, driving, rig, layout->parking);
        PhonePanels::CoverDrivingControls(phone, driving);
    });
    // Waiting is a step of its own at the end, so the interface and the car are made while the
    // mesh builds, yet the last step does not finish before the mesh does.
    builder.Step([layout](Scene&) { layout->navigation->WaitUntilBuilt(); });
}

}  // namespace

// Only the place is built: this scene neither adds the common objects nor starts the mesh itself.
// The map name is copied twice, once for the builder and once for its step, so neither depends on
// the caller's text.
void GameScenes::RegisterNavigationBake(std::string_view map) {
    SceneManager::Register(std::string(kNavigationBakeScene),
                           [map = std::string(map)](SceneBuilder& builder) {
                               builder.Step([map](Scene& scene) { MapWorld::Build(scene, map); });
                           });
}

// The map builders capture the name as a view, so the text behind MapNames() must stay alive for
// as long as the scenes are registered. Both garages share one builder and differ only in its
// flag.
void GameScenes::Register() {
    GameClassState::Register();
    InterfaceSounds::Register();
    UiSprites::Register();
    AvatarControllers::Register();
    GroundFrictionTable::Register();
    SceneManager::Register(std::string(kBootScene), BuildBoot);
    SceneManager::Register("Characters", CharacterScene::Build);
    SceneManager::Register("GarageMenu", GarageScenes::BuildGarageMenu);
    SceneManager::Register("Garage", [](SceneBuilder& b) { GarageScenes::BuildGarage(b, false); });
    SceneManager::Register("Garage2", [](SceneBuilder& b) { GarageScenes::BuildGarage(b, true); });
    for (std::string_view map : ProfileKeys::MapNames()) {
        SceneManager::Register(std::string(map), [map](SceneBuilder& b) { BuildMap(b, map); });
    }
}

}  // namespace lurno
