/*
 * Creates the objects that scenes share, so that each scene need not set them up itself. AddCommon
 * brings the services: input checking, sounds, notices, the loading screen and music. For the
 * view, a scene takes either AddMenuCanvas, which adds its own camera, or AddStage, which adds a
 * camera, a sun and a floor. Both paths create a "Main Camera" with the main tag and overwrite the
 * global RenderSettings, so using both in one scene would give it two main cameras and leave the
 * settings of the later call.
 */
#include "content/SceneKit.h"

#include <memory>

#include "content/CanvasOrder.h"
#include "content/MusicTracks.h"
#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/EventSystemChecker.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SceneCanvas.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"

namespace lurno {
namespace {

// Alternating tiles, so that the floor reads as a floor and not as a flat colour.
TextureRef Tiles(glm::vec4 a, glm::vec4 b) {
    // The texture holds two by two squares of 32 pixels. Pixel (40, 10) gives 1 + 0, which is odd,
    // so it takes b; (40, 40) gives 1 + 1, so it takes a. With an even number of squares on each
    // side the pattern carries on unbroken where the texture repeats.
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            texture->SetPixel(x, y, ((x / 32 + y / 32) % 2) == 0 ? a : b);
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

void SceneKit::AddCommon(Scene& scene) {
    scene.CreateObject("EventSystemChecker").AddComponent<EventSystemChecker>();
    // The source sits on the same object as the player that uses it, so the two live and die
    // together.
    GameObject& sounds = scene.CreateObject("SoundEffects");
    SoundEffects& player = sounds.AddComponent<SoundEffects>();
    player.audioSource = &sounds.AddComponent<AudioSource>();
    AddNotice(scene);
    AddLoadingCanvas(scene);
    MusicTracks::AddPlayer(scene);
}

// LoadScreen is given no handles here. The parts carry the names that LoadScreen itself declares,
// so a name has to be changed there and not in this function.
void SceneKit::AddLoadingCanvas(Scene& scene) {
    GameObject& canvas = UiBuilder::Canvas(scene, "LoadScreenCanvas", CanvasOrder::kLoading);
    canvas.AddComponent<LoadScreen>();
    GameObject& panel = canvas.CreateChild(std::string(LoadScreen::kPanelName));
    UiBuilder::Fill(panel);
    // Drawn first, so the title, circle and percentage show over the black. The loading screen
    // lets taps through while a scene fades in and stops them while one fades out.
    Image& black = UiBuilder::Panel(panel, std::string(LoadScreen::kBlackTransitionName),
                                    {0.0f, 0.0f, 0.0f, 0.0f});
    black.raycastTarget = false;
    Text& title = UiBuilder::Label(panel, std::string(LoadScreen::kTitleTextName), "LOADING",
                                   UiTheme::kTitleSize);
    UiBuilder::Place(title.gameObject(), {0.5f, 0.5f}, {0.0f, 120.0f},
                     {600.0f, UiTheme::kTitleSize * 1.4f});
    Image& circle = UiBuilder::Icon(panel, std::string(LoadScreen::kCircleName), "LoadingCircle",
                                    UiTheme::kAccent, {120.0f, 120.0f});
    // The fill settings apply to the Filled type; 0.75 of a full turn draws 270 degrees and leaves
    // a quarter open.
    circle.type = Image::Type::Filled;
    circle.fillMethod = Image::FillMethod::Radial360;
    circle.fillAmount = 0.75f;
    Text& percent =
        UiBuilder::Label(panel, std::string(LoadScreen::kPercentName), "0%", UiTheme::kHeadingSize);
    UiBuilder::Place(percent.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 50.0f});
    percent.color = UiTheme::kTextDim;
    // Only the panel is hidden. The canvas stays active, and with it the LoadScreen component that
    // sits on it.
    panel.SetActive(false);
}

// The object stays active with an empty text, so nothing is seen until a message is written.
// TextNote shares the object with the Text.
void SceneKit::AddNotice(Scene& scene) {
    GameObject& canvas = UiBuilder::Canvas(scene, "NoticeCanvas", CanvasOrder::kNotice);
    Text& text = UiBuilder::Label(canvas, "TextNote", "", UiTheme::kHeadingSize);
    UiBuilder::Place(text.gameObject(), {0.5f, 0.0f}, {0.0f, 150.0f}, {1000.0f, 90.0f});
    text.gameObject().AddComponent<TextNote>();
}

GameObject& SceneKit::AddMenuCanvas(Scene& scene) {
    AddMenuCamera(scene);
    GameObject& canvas =
        UiBuilder::Canvas(scene, std::string(SceneCanvas::kName), CanvasOrder::kScene);
    // White leaves the sprite's own colours unchanged. The backdrop is the first child, so
    // whatever the caller adds to the returned canvas is drawn over it, and it takes no taps.
    Image& backdrop = UiBuilder::Panel(canvas, "Background", {1.0f, 1.0f, 1.0f, 1.0f});
    backdrop.sprite = "Backdrop";
    backdrop.raycastTarget = false;
    return canvas;
}

void SceneKit::AddMenuCamera(Scene& scene) {
    // Render settings outlive a scene, so without this the fog and dark sky of a garage could
    // carry over into a menu.
    RenderSettings::Reset();
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag(Camera::kMainTag);
    Camera& camera = object.AddComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = UiTheme::kBackground;
}

void SceneKit::AddStage(Scene& scene, Stage stage) {
    const bool garage = stage == Stage::Garage;
    RenderSettings& settings = RenderSettings::Current();
    // Written through the reference, this puts the global settings back to their defaults first.
    // The outdoor branch below depends on it: it sets no sky colours and reads the default horizon
    // for its fog.
    settings = RenderSettings{};
    settings.fog = true;
    if (garage) {
        // A hall at dusk: the floor fades into the dark well before the horizon.
        settings.skyTopColor = {0.03f, 0.035f, 0.05f};
        settings.skyHorizonColor = {0.09f, 0.1f, 0.13f};
        // Must follow the horizon colour set just above. With fog and horizon alike, the distant
        // floor melts into the sky instead of ending in a visible edge.
        settings.fogColor = settings.skyHorizonColor;
        settings.fogStartDistance = 12.0f;
        settings.fogEndDistance = 45.0f;
        settings.ambientColor = {0.22f, 0.24f, 0.3f};
    } else {
        settings.fogColor = settings.skyHorizonColor;
        settings.fogStartDistance = 40.0f;
        settings.fogEndDistance = 220.0f;
    }

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55.0f;
    // Lies beyond the farthest fog end, 220, so geometry is cut off only where the fog has already
    // covered it.
    camera.farClipPlane = 400.0f;
    cameraObject.transform().SetPosition({0.0f, 4.0f, -12.0f});
    cameraObject.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});

    GameObject& sun = scene.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.intensity = garage ? 1.1f : 1.5f;
    sun.transform().SetEulerAngles({50.0f, 140.0f, 0.0f});

    GameObject& floor = scene.CreateObject("Floor");
    // The base colour is white so that the tile colours come through untinted. The material holds
    // the texture, which keeps it alive after this function returns.
    auto material = MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, garage ? 0.55f : 0.1f);
    material->mainTexture = garage ? Tiles({0.2f, 0.21f, 0.24f, 1.0f}, {0.17f, 0.18f, 0.21f, 1.0f})
                                   : Tiles({0.42f, 0.5f, 0.36f, 1.0f}, {0.39f, 0.47f, 0.33f, 1.0f});
    floor.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Plane({400.0f, 400.0f}, 100.0f));
    floor.AddComponent<MeshRenderer>().materials = {material};
}

}  // namespace lurno
