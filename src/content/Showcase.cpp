/*
 * Builds a demonstration scene from fixed positions and colours and registers it together with the
 * one sprite it needs. Registration hands the scene two build steps: the world with its cameras,
 * lights, cars and effects, and then the canvas over it. Small helpers create an object, attach
 * its component and return a reference, so that the builders can go on adjusting what they made.
 * The sun and the shadow probe read the same angles, and the pillar and the probe the same
 * position, so the probe follows when those constants change. Both steps use the sprite by name,
 * so Register has to run before the scene is built.
 */
#include "content/Showcase.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lurno {

namespace {

// Shared by the light in BuildWorld and by SunDirection; an angle typed into only one of them
// would part the drawn shadow from the probe.
const glm::vec3 kSunEuler{45.0f, 120.0f, 0.0f};
const glm::vec3 kPillarSize{1.5f, 3.0f, 1.5f};
// The y of 1.5 is half the pillar's height of 3, which stands its foot on the ground at y = 0.
// ShadowProbe also takes this y as the height of the pillar's middle.
const glm::vec3 kPillarPosition{-9.0f, 1.5f, -3.0f};

// Carries the trail round in a circle so that it has something to leave behind.
class ShowcaseOrbit : public Component {
    LURNO_COMPONENT(ShowcaseOrbit)
    glm::vec3 centre{0.0f};
    float radius = 1.5f;
    float speed = 2.0f;  // radians per second

protected:
    void Update() override {
        // The angle comes from the absolute time instead of being added up per frame, so the path
        // doesn't depend on the frame rate. At 2 radians per second one round takes about 3.14
        // seconds.
        const float angle = Time::time() * speed;
        // Overwrites the world position on every update, so the place the object was given before
        // has no effect; move the circle through centre.
        transform().SetPosition(centre +
                                glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
    }
};

// The direction the sunlight travels in, not the direction towards the sun: the light's local +z
// axis turned by its angles.
glm::vec3 SunDirection() {
    return Transform::Euler(kSunEuler) * glm::vec3(0, 0, 1);
}

// Creates an object that draws one mesh with one material. The position is local: under a parent
// it is an offset from it, without one it is the place in the scene.
GameObject& Solid(Scene& scene, std::string name, const MeshRef& mesh, const MaterialRef& material,
                  const glm::vec3& position, GameObject* parent = nullptr) {
    GameObject& object =
        parent != nullptr ? parent->CreateChild(std::move(name)) : scene.CreateObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<MeshRenderer>().materials = {material};
    object.transform().SetLocalPosition(position);
    return object;
}

// A car-sized shape: a body with a cabin on top, both in one finish.
void Car(Scene& scene, std::string name, const glm::vec3& position, const MaterialRef& paint) {
    // The meshes and the tyre material are built on the first call and shared by every car after
    // that, so a change made to one of them through a single car would show on all.
    static const MeshRef body = Shapes::Box({1.9f, 0.75f, 4.4f});
    static const MeshRef cabin = Shapes::Box({1.6f, 0.6f, 2.2f});
    static const MeshRef wheel = Shapes::Box({0.3f, 0.7f, 0.7f});
    static const MaterialRef tyre = MakeMaterial({0.05f, 0.05f, 0.05f, 1.0f}, 0.0f, 0.2f);
    // The body is the parent and its centre sits 0.75 above the given position, so callers pass a
    // point on the ground. Cabin and wheels are placed relative to that centre.
    GameObject& car = Solid(scene, name, body, paint, position + glm::vec3(0, 0.75f, 0));
    // The cabin's underside is at 0.75 + 0.65 - 0.3 = 1.1 and the body's top at 0.75 + 0.375 =
    // 1.125, so the two overlap slightly and leave no gap.
    Solid(scene, "Cabin", cabin, paint, {0, 0.65f, -0.3f}, &car);
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.4f, 1.4f}) {
            // A wheel's centre is at 0.75 - 0.4 = 0.35, half its height of 0.7, so it just touches
            // the ground. Its outer side reaches 0.9 + 0.15 = 1.05, a little beyond the body's
            // 0.95.
            Solid(scene, "Wheel", wheel, tyre, {x, -0.4f, z}, &car);
        }
    }
}

TextureRef Checker(glm::vec4 a, glm::vec4 b) {
    auto texture = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Integer division groups the texels into squares of 16, four to a side. Texel (20, 5)
            // gives 1 + 0, which is odd, and takes colour b; (20, 20) gives 1 + 1 and takes a.
            texture->SetPixel(x, y, ((x / 16 + y / 16) % 2) == 0 ? a : b);
        }
    }
    texture->Apply();
    return texture;
}

// Creates a child with a fixed-size rectangle whose pivot lies `position` away from the anchor.
// The default pivot is the upper-left corner, so elements anchored elsewhere pass their own; with
// y pointing up, a negative y moves down from a top anchor.
GameObject& Element(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, glm::vec2 pivot = {0.0f, 1.0f}) {
    GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Image& AddImage(GameObject& object, glm::vec4 color) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AddText(GameObject& object, std::string text, float size, TextAlignment alignment) {
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    // Labels lie on top of buttons and panels; without this a label could take the pointer from
    // the button beneath it.
    label.raycastTarget = false;
    return label;
}

void BuildWorld(Scene& scene) {
    RenderSettings& settings = RenderSettings::Current();
    // The settings are shared state that outlives a scene, so they go back to their defaults
    // first; otherwise values left by an earlier scene would show through here.
    settings = RenderSettings{};
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 18.0f;
    settings.fogEndDistance = 75.0f;
    settings.fogColor = {0.72f, 0.78f, 0.86f};
    // The sky meets the ground in the fog's own colour, so the far end of the plane fades out
    // without a visible edge.
    settings.skyHorizonColor = settings.fogColor;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 300.0f;
    cameraObject.transform().SetPosition({0.0f, 5.0f, -13.0f});
    cameraObject.transform().SetEulerAngles({16.0f, 0.0f, 0.0f});

    // A second view from above, in its own corner of the window: a mirror or a map.
    GameObject& aboveObject = scene.CreateObject("Above Camera");
    Camera& above = aboveObject.AddComponent<Camera>();
    above.orthographic = true;
    above.orthographicSize = 9.0f;
    above.depth = 1.0f;
    above.rect = {0.74f, 0.2f, 0.24f, 0.24f};
    above.clearFlags = Camera::ClearFlags::SolidColor;
    above.backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
    aboveObject.transform().SetPosition({0.0f, 30.0f, 2.0f});
    // Pitched straight down from a height of 30, well above everything built here.
    aboveObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});

    GameObject& sun = scene.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.6f;
    sun.transform().SetEulerAngles(kSunEuler);

    // The material comes from a lambda called on the spot, because its texture can only be set
    // once the material exists. The lamp below does the same for its glow.
    Solid(scene, "Ground", Shapes::Plane({200.0f, 200.0f}, 40.0f),
          [] {
              auto ground = MakeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0.1f);
              ground->mainTexture = Checker({0.55f, 0.58f, 0.52f, 1}, {0.5f, 0.53f, 0.47f, 1});
              return ground;
          }(),
          {0.0f, 0.0f, 0.0f});
    Solid(scene, "Pillar", Shapes::Box(kPillarSize), MakeMaterial({0.8f, 0.8f, 0.82f, 1.0f}),
          kPillarPosition);

    // The paint finishes, by (metallic, smoothness), beside a plain matte and a chrome mirror.
    struct Finish {
        const char* name;
        glm::vec4 color;
        float metallic;
        float smoothness;
    };
    const Finish finishes[] = {
        {"Car_Flat", {0.85f, 0.15f, 0.12f, 1}, 0.0f, 0.15f},
        {"Car_GLOSS", {0.85f, 0.15f, 0.12f, 1}, 0.95f, 0.8f},
        {"Car_MATTE", {0.2f, 0.45f, 0.85f, 1}, 0.85f, 0.7f},
        {"Car_METALLIC", {0.2f, 0.7f, 0.35f, 1}, 1.0f, 0.825f},
        {"Car_CANDY", {0.75f, 0.2f, 0.7f, 1}, 1.0f, 0.855f},
        {"Car_Chrome", {0.9f, 0.9f, 0.92f, 1}, 1.0f, 0.98f},
    };
    // Six cars spaced 4.4 apart run from -11 to 11 and so stay centred on x = 0. With another
    // finish in the list the start has to move too: n cars need -2.2 * (n - 1).
    float x = -11.0f;
    for (const Finish& finish : finishes) {
        Car(scene, finish.name, {x, 0.0f, 4.0f},
            MakeMaterial(finish.color, finish.metallic, finish.smoothness));
        x += 4.4f;
    }

    // A glowing sphere with a point light: brake lights and lamps.
    GameObject& lamp = Solid(scene, "Lamp", Shapes::Sphere(0.3f),
                             [] {
                                 auto glow = MakeMaterial({1.0f, 0.5f, 0.1f, 1.0f});
                                 glow->emission = true;
                                 glow->emissionColor = {1.0f, 0.5f, 0.1f};
                                 return glow;
                             }(),
                             {3.0f, 0.6f, -2.0f});
    // The light is added to the sphere's own object, so the two share one position. Its range of 5
    // reaches the row of cars, whose near ends at z = 1.8 are 3.8 away from the lamp.
    Light& point = lamp.AddComponent<Light>();
    point.type = Light::Type::Point;
    point.color = {1.0f, 0.55f, 0.2f};
    point.intensity = 2.0f;
    point.range = 5.0f;

    GameObject& smoke = scene.CreateObject("Smoke");
    smoke.transform().SetPosition({-3.0f, 0.2f, -1.0f});
    // The opposite pitch to the camera above: the local +z axis points straight up.
    smoke.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSystem& particles = smoke.AddComponent<ParticleSystem>();
    // Over its life a particle grows from 0.3 to 1.4 while its alpha falls from 0.8 to 0, so it
    // thins out instead of vanishing at full strength. The blend mode set below is what lets that
    // alpha show.
    particles.startColor = {0.95f, 0.95f, 0.95f, 0.8f};
    particles.endColor = {0.6f, 0.6f, 0.65f, 0.0f};
    particles.startSize = 0.3f;
    particles.endSize = 1.4f;
    particles.rateOverTime = 30.0f;
    // Positive y makes this a lift rather than a fall, and x adds a sideways drift.
    particles.gravity = {0.3f, 0.2f, 0.0f};
    particles.material = MakeMaterial({1, 1, 1, 1});
    particles.material->blendMode = BlendMode::Transparent;

    GameObject& streak = scene.CreateObject("Streak");
    ShowcaseOrbit& orbit = streak.AddComponent<ShowcaseOrbit>();
    orbit.centre = {6.0f, 0.6f, -3.0f};
    TrailRenderer& trail = streak.AddComponent<TrailRenderer>();
    trail.startColor = {0.2f, 0.9f, 1.0f, 1.0f};
    trail.endColor = {0.2f, 0.4f, 1.0f, 0.0f};
    trail.startWidth = 0.35f;
    // At the orbit's 2 radians per second, 1.2 seconds cover 2.4 radians, or 3.6 units of a circle
    // of radius 1.5. That is well short of a full round, so the head doesn't run into its own
    // tail.
    trail.time = 1.2f;
    trail.material = MakeMaterial({1, 1, 1, 1});
    trail.material->blendMode = BlendMode::Additive;

    GameObject& guide = scene.CreateObject("RaceLine");
    LineRenderer& line = guide.AddComponent<LineRenderer>();
    // The points lie 0.05 above the ground; at y = 0 the line would share the plane's depth and
    // flicker against it.
    line.positions = {
        {-6.0f, 0.05f, -6.0f}, {-2.0f, 0.05f, -4.5f}, {2.0f, 0.05f, -6.0f}, {6.0f, 0.05f, -4.5f}};
    line.startWidth = line.endWidth = 0.25f;
    line.startColor = {1.0f, 0.85f, 0.1f, 1.0f};
    line.endColor = {1.0f, 0.3f, 0.1f, 1.0f};

    GameObject& sign = scene.CreateObject("Sign");
    sign.transform().SetPosition({9.5f, 2.0f, -2.0f});
    sign.transform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    SpriteRenderer& sprite = sign.AddComponent<SpriteRenderer>();
    sprite.sprite = SpriteLibrary::Find("ShowcaseChecker");
    sprite.size = {2.0f, 2.0f};
}

void BuildInterface(Scene& scene) {
    GameObject& canvas = scene.CreateObject("ShowcaseCanvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    // At a window of exactly this size one layout unit is one pixel, which is what lets
    // Showcase::kRedPanel be given in window pixels.
    canvas.AddComponent<CanvasScaler>().referenceResolution = {1280.0f, 720.0f};
    const glm::vec2 topLeft{0.0f, 1.0f};
    const glm::vec2 topRight{1.0f, 1.0f};

    // Only x and the size come from kRedPanel. The -20 is its y written from the top edge: 600 +
    // 100 - 720. If the constant's y or height changes, this number has to follow, or checks of
    // the panel look in the wrong place.
    AddImage(Element(canvas, "RedPanel", topLeft, {Showcase::kRedPanel.min.x, -20.0f},
                     Showcase::kRedPanel.size),
             {1.0f, 0.0f, 0.0f, 1.0f});

    AddText(Element(canvas, "Title", topLeft, {240.0f, -20.0f}, {800.0f, 50.0f}),
            "Lurno showcase: Ææ Øø Åå Ññ Üü €", 34.0f, TextAlignment::UpperLeft)
        .color = {1, 1, 1, 1};
    AddText(Element(canvas, "Wrapped", topLeft, {240.0f, -70.0f}, {420.0f, 60.0f}),
            "Long text wraps between words and aligns to the right edge of its box.", 20.0f,
            TextAlignment::UpperRight)
        .color = {0.1f, 0.1f, 0.15f, 1};

    GameObject& button = Element(canvas, "ShowcaseButton", topRight, {-20.0f, -20.0f},
                                 {200.0f, 56.0f}, {1.0f, 1.0f});
    AddImage(button, {0.12f, 0.14f, 0.18f, 0.9f});
    button.AddComponent<Button>();
    // The rectangle starts at zero size, and Stretch then spreads it over the parent. Stretch must
    // come after Element, which ties both anchors to a single point.
    GameObject& buttonLabel = Element(button, "Text", {0, 0}, {0, 0}, {0, 0});
    buttonLabel.GetComponent<RectTransform>()->Stretch();
    AddText(buttonLabel, "Button", 26.0f, TextAlignment::MiddleCenter).color = {1, 1, 1, 1};

    // The right-hand column is stacked by hand with gaps of 20: the button ends at -20 - 56 = -76,
    // so the slider starts at -96, ends at -120, and the scrollbar starts at -140. A new height
    // for one moves those below it.
    GameObject& sliderObject =
        Element(canvas, "Slider", topRight, {-20.0f, -96.0f}, {200.0f, 24.0f}, {1.0f, 1.0f});
    AddImage(sliderObject, {0.2f, 0.2f, 0.25f, 0.9f});
    GameObject& fill = Element(sliderObject, "Fill", {0, 0}, {0, 0}, {0, 0});
    fill.GetComponent<RectTransform>()->Stretch();
    AddImage(fill, {0.2f, 0.8f, 0.3f, 1.0f});
    GameObject& handle = Element(sliderObject, "Handle", {0, 0.5f}, {0, 0}, {20, 32}, {0.5f, 0.5f});
    AddImage(handle, {1.0f, 1.0f, 1.0f, 1.0f});
    // The slider gets its fill and handle before its value, so that both parts are there when the
    // value is applied.
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetValue(0.65f);

    GameObject& track =
        Element(canvas, "Scrollbar", topRight, {-20.0f, -140.0f}, {24.0f, 200.0f}, {1.0f, 1.0f});
    AddImage(track, {0.2f, 0.2f, 0.25f, 0.9f});
    GameObject& bar = Element(track, "Handle", {0, 0}, {0, 0}, {0, 0});
    bar.GetComponent<RectTransform>()->Stretch();
    AddImage(bar, {0.85f, 0.85f, 0.9f, 1.0f});
    Scrollbar& scrollbar = track.AddComponent<Scrollbar>();
    scrollbar.direction = Scrollbar::Direction::BottomToTop;
    scrollbar.handleRect = bar.GetComponent<RectTransform>();
    scrollbar.SetSize(0.3f);
    scrollbar.SetValue(0.7f);

    // Fill methods, side by side along the bottom edge.
    const glm::vec2 bottomLeft{0.0f, 0.0f};
    struct Fill {
        const char* name;
        Image::FillMethod method;
        float amount;
    };
    const Fill fills[] = {{"FillHorizontal", Image::FillMethod::Horizontal, 0.6f},
                          {"FillVertical", Image::FillMethod::Vertical, 0.4f},
                          {"FillRadial", Image::FillMethod::Radial360, 0.7f}};
    // Each tile is 90 wide with a gap of 20, hence the step of 110: the three stand at 20, 130 and
    // 240. The loop leaves `left` at 350, and the elements after it carry on from there.
    float left = 20.0f;
    for (const Fill& f : fills) {
        // The dark back stays at full size behind the filled image, so the part that isn't filled
        // remains visible.
        GameObject& back = Element(canvas, std::string(f.name) + "Back", bottomLeft, {left, 20.0f},
                                   {90.0f, 90.0f}, {0.0f, 0.0f});
        AddImage(back, {0.1f, 0.1f, 0.1f, 0.6f});
        Image& image =
            AddImage(Element(back, f.name, {0, 0}, {0, 0}, {0, 0}), {1.0f, 0.8f, 0.1f, 1});
        image.gameObject().GetComponent<RectTransform>()->Stretch();
        image.type = Image::Type::Filled;
        image.fillMethod = f.method;
        image.fillAmount = f.amount;
        left += 110.0f;
    }
    AddImage(Element(canvas, "SpriteImage", bottomLeft, {left, 20.0f}, {90.0f, 90.0f}, {0, 0}),
             {1, 1, 1, 1})
        .sprite = "ShowcaseChecker";

    // A canvas group at half alpha fades everything in it.
    GameObject& faded =
        Element(canvas, "FadedGroup", bottomLeft, {left + 110.0f, 20.0f}, {220.0f, 90.0f}, {0, 0});
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage(faded, {0.1f, 0.6f, 0.2f, 1.0f});
    GameObject& fadedText = Element(faded, "Text", {0, 0}, {0, 0}, {0, 0});
    fadedText.GetComponent<RectTransform>()->Stretch();
    AddText(fadedText, "Group alpha 0.5", 22.0f, TextAlignment::MiddleCenter).color = {1, 1, 1, 1};
}

}  // namespace

void Showcase::Register() {
    // Registered here and not in a build step, because the sign looks the sprite up while the
    // world is being built.
    SpriteLibrary::Register("ShowcaseChecker",
                            Checker({1.0f, 1.0f, 1.0f, 1.0f}, {0.15f, 0.2f, 0.6f, 1.0f}));
    SceneManager::Register(std::string(kSceneName), [](SceneBuilder& builder) {
        builder.Step(BuildWorld);
        builder.Step(BuildInterface);
    });
}

glm::vec3 Showcase::ShadowProbe() {
    // Where the sun ray through the pillar's middle meets the ground.
    const glm::vec3 dir = SunDirection();
    // Solves height + t * dir.y = 0 for t and follows the ray that far. With the sun pitched at 45
    // degrees the point moves sideways as far as it drops, 1.5 units, which clears the pillar's
    // own footprint. The sun must point below the horizon, since dir.y is the divisor.
    glm::vec3 ground = kPillarPosition + dir * (kPillarPosition.y / -dir.y);
    // Removes the rounding left over from the division, so the point lies exactly on the ground.
    ground.y = 0.0f;
    return ground;
}

// Chosen by hand, not derived from the sun. It is about 7.2 units from the pillar's axis, while at
// 45 degrees a pillar 3 high shades at most about 4.1 units around it. A lower sun or a moved
// pillar calls for a new look at this point.
glm::vec3 Showcase::LitProbe() {
    return {-3.0f, 0.0f, -7.0f};
}

}  // namespace lurno
