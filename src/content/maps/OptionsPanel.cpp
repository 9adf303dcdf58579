#include "content/maps/OptionsPanel.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "content/MusicTracks.h"
#include "content/UiBuilder.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/Options.h"

namespace lurno {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kPanelSize{620.0f, 520.0f};

// A white icon of `size` texels: coverage of the shape, 4 x 4 samples per texel.
TextureRef Icon(const std::function<bool(glm::vec2)>& inside) {
    constexpr int kSize = 96;
    constexpr int kSamples = 4;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // -1..1 across the icon, y up.
                    const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f,
                                      (y + (sy + 0.5f) / kSamples) / kSize * 2.0f - 1.0f};
                    hits += inside(p) ? 1 : 0;
                }
            }
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, hits / float(kSamples * kSamples)});
        }
    }
    texture->Apply();
    return texture;
}

bool InBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p - centre);
    return d.x <= half.x && d.y <= half.y;
}

// A phone tipped to one side, with a curved arrow over it: steering by tilting.
bool Tilt(glm::vec2 p) {
    const float a = 0.35f;
    const glm::vec2 r{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
    const bool body =
        InBox(r, {0.0f, -0.1f}, {0.32f, 0.62f}) && !InBox(r, {0.0f, -0.08f}, {0.24f, 0.48f});
    const float d = glm::length(p - glm::vec2(0.0f, -0.2f));
    const bool arc = d > 0.86f && d < 0.98f && p.y > 0.35f;
    return body || arc;
}

// A steering wheel: rim, hub and three spokes.
bool Wheel(glm::vec2 p) {
    const float d = glm::length(p);
    if (d > 0.74f && d < 0.94f) {
        return true;
    }
    if (d < 0.2f) {
        return true;
    }
    const bool horizontal = std::abs(p.y) < 0.09f && d < 0.8f;
    const bool down = std::abs(p.x) < 0.09f && p.y < 0.0f && d < 0.8f;
    return horizontal || down;
}

// Two arrows pointing apart: the left and right buttons.
bool Buttons(glm::vec2 p) {
    const float x = std::abs(p.x);
    const bool head = x > 0.45f && x < 0.95f && std::abs(p.y) < (0.95f - x) * 0.9f;
    const bool shaft = x > 0.12f && x <= 0.5f && std::abs(p.y) < 0.14f;
    return head || shaft;
}

Text& Caption(GameObject& parent, std::string name, std::string_view text, glm::vec2 at) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, UiTheme::kBodySize);
    UiBuilder::Place(label.gameObject(), {0.5f, 1.0f}, at, {520.0f, 36.0f});
    label.color = UiTheme::kTextDim;
    return label;
}

// A click handler that reaches the canvas's Options when it runs: the component is added after
// the parts it finds when it wakes.
std::function<void()> Call(GameObject& canvas, std::function<void(Options&)> action) {
    return [&canvas, action = std::move(action)] {
        if (Options* options = canvas.GetComponent<Options>()) {
            action(*options);
        }
    };
}

Slider& VolumeSlider(GameObject& canvas, GameObject& panel, std::string name,
                     std::string_view caption, float y, void (Options::*handler)(const Slider&)) {
    Caption(panel, name + "Label", caption, {0.0f, y});
    Slider& slider = UiBuilder::MakeSlider(panel, std::move(name), 0.0f, 1.0f, {480.0f, 16.0f});
    UiBuilder::Place(slider.gameObject(), {0.5f, 1.0f}, {0.0f, y - 40.0f}, {480.0f, 16.0f});
    slider.interactable = true;
    // The track takes the finger for the slider above it.
    slider.gameObject().FindChild("Background")->GetComponent<Image>()->raycastTarget = true;
    const auto changed =
        Call(canvas, [&slider, handler](Options& options) { (options.*handler)(slider); });
    slider.onValueChanged.AddListener([changed](float) { changed(); });
    return slider;
}

}  // namespace

void OptionsPanel::RegisterIcons() {
    static const bool registered = [] {
        SpriteLibrary::Register(std::string(Options::kInputIcons[0]), Icon(Tilt));
        SpriteLibrary::Register(std::string(Options::kInputIcons[1]), Icon(Wheel));
        SpriteLibrary::Register(std::string(Options::kInputIcons[2]), Icon(Buttons));
        return true;
    }();
    (void)registered;
}

void OptionsPanel::Add(Scene& scene, GameObject& canvas) {
    RegisterIcons();
    if (scene.Find(Options::kMusicObjectName, true) == nullptr) {
        MusicTracks::AddPlayer(scene);
    }
    // Left of the driving interface's camera button in the upper right corner, right of the
    // dashboard's button bar.
    const glm::vec2 buttonSize{140.0f, 56.0f};
    constexpr float kCameraButtonRoom = 110.0f;
    Button& open = UiBuilder::MakeButton(
        canvas, "Options", "Options",
        Call(canvas, [](Options& options) { options.Options_Button(); }), buttonSize);
    UiBuilder::Place(open.gameObject(), {1.0f, 1.0f}, {-kCameraButtonRoom, -UiTheme::kMargin},
                     buttonSize, glm::vec2(1.0f, 1.0f));

    // The panel dims the map behind it and takes every tap outside its card.
    GameObject& panel = canvas.CreateChild(std::string(Options::kPanelName));
    UiBuilder::Fill(panel);
    UiBuilder::Panel(panel, "Dim", UiTheme::kDim);
    Image& card = UiBuilder::Card(panel, "Card", kCentre, {0.0f, 0.0f}, kPanelSize);
    GameObject& body = card.gameObject();
    Text& title = UiBuilder::Label(body, "Title", "Options", UiTheme::kHeadingSize);
    UiBuilder::Place(title.gameObject(), {0.5f, 1.0f}, {0.0f, -40.0f}, {400.0f, 44.0f});

    VolumeSlider(canvas, body, std::string(Options::kGlobalSliderName), "Master volume", -90.0f,
                 &Options::Global_VolumeChange);
    VolumeSlider(canvas, body, std::string(Options::kMusicSliderName), "Music volume", -170.0f,
                 &Options::MUSIC_VolumeChange);

    Caption(body, "InputLabel", "Steering", {0.0f, -255.0f});
    Image& icon = UiBuilder::Icon(body, std::string(Options::kInputSelectName),
                                  Options::kInputIcons[Options::kButtonsMode], UiTheme::kText,
                                  {84.0f, 84.0f});
    UiBuilder::Place(icon.gameObject(), {0.5f, 1.0f}, {0.0f, -320.0f}, {84.0f, 84.0f});
    const glm::vec2 arrowSize{70.0f, 56.0f};
    for (std::string_view name : {Options::kInputLeftName, Options::kInputRightName}) {
        const bool left = name == Options::kInputLeftName;
        Button& arrow = UiBuilder::MakeButton(
            body, std::string(name), left ? "<" : ">",
            Call(canvas,
                 [side = std::string(name)](Options& options) { options.InputChange(side); }),
            arrowSize);
        UiBuilder::Place(arrow.gameObject(), {0.5f, 1.0f}, {left ? -120.0f : 120.0f, -320.0f},
                         arrowSize);
    }

    struct Action {
        const char* name;
        const char* label;
        void (Options::*handler)();
        float x;
    };
    constexpr Action kActions[] = {
        {"RefreshCar", "Reset car", &Options::RefreshCar, -200.0f},
        {"Restart", "Restart", &Options::Restart, 0.0f},
        {"Options_BackMenu", "Garage", &Options::Options_BackMenu, 200.0f},
    };
    const glm::vec2 actionSize{180.0f, 56.0f};
    for (const Action& action : kActions) {
        Button& button = UiBuilder::MakeButton(
            body, action.name, action.label,
            Call(canvas, [handler = action.handler](Options& options) { (options.*handler)(); }),
            actionSize);
        UiBuilder::Place(button.gameObject(), {0.5f, 0.0f}, {action.x, 48.0f}, actionSize);
    }
    Button& close = UiBuilder::MakeButton(
        body, "Options_Close", "X",
        Call(canvas, [](Options& options) { options.Options_Button(); }), {48.0f, 48.0f});
    UiBuilder::Place(close.gameObject(), {1.0f, 1.0f}, {-16.0f, -16.0f}, {48.0f, 48.0f},
                     glm::vec2(1.0f, 1.0f));
    UiBuilder::Accent(open);
    canvas.AddComponent<Options>();
}

}  // namespace lurno
