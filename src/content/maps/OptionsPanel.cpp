/*
 * Builds the options button and the panel it belongs to: a card with four tabbed pages for game,
 * display, keys and gamepad. Small helpers place labels, buttons, sliders and steppers on shared
 * rows, and the page builders hand the texts and buttons that change to SettingsPanel. Click
 * handlers hold the canvas and look up Options or SettingsPanel on it at the moment of the click.
 * This matters because Add attaches SettingsPanel before the pages, which fill it, and Options
 * after everything else. The steering icons are drawn in code from shape tests and registered
 * before the game page asks for one.
 */
#include "content/maps/OptionsPanel.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/KeyBindings.h"
#include "game/flow/Options.h"
#include "game/flow/SettingsPanel.h"

namespace lurno {

namespace {

// Anchors and pivots as fractions of a rectangle, y up. From kTop, x counts from the middle line
// and a y of -180 lies 180 units below the top edge.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kPanelSize{980.0f, 590.0f};

// A white icon of `size` texels: coverage of the shape, 4 x 4 samples per texel.
TextureRef Icon(const std::function<bool(glm::vec2)>& inside) {
    // Each icon calls its shape test 96 x 96 x 16 = 147,456 times, which is why RegisterIcons
    // draws them once and keeps them.
    constexpr int kSize = 96;
    constexpr int kSamples = 4;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, false);
    // Keeps filtering at one edge from picking up texels of the opposite edge.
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
            // The colour stays white and the coverage goes into alpha, so a tint shows unchanged
            // and edges come out smooth: 8 hits of 16 give alpha 0.5.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, hits / float(kSamples * kSamples)});
        }
    }
    texture->Apply();
    return texture;
}

// `half` is half the box's width and height; points on the border count as inside.
bool InBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p - centre);
    return d.x <= half.x && d.y <= half.y;
}

// A phone tipped to one side, with a curved arrow over it: steering by tilting.
bool Tilt(glm::vec2 p) {
    // Turns the sampled point rather than the shape: turning the point anticlockwise by 0.35
    // radians, about 20 degrees, makes the phone lean to the right.
    const float a = 0.35f;
    const glm::vec2 r{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
    // The outer box less the inner one leaves a frame: 0.08 thick at the sides, 0.12 at the top
    // and 0.16 at the bottom, as the inner box sits a little higher.
    const bool body =
        InBox(r, {0.0f, -0.1f}, {0.32f, 0.62f}) && !InBox(r, {0.0f, -0.08f}, {0.24f, 0.48f});
    // Measured from p, not r, so the arc stays upright while the phone leans. It is a ring round a
    // point below the middle, cut off under y = 0.35.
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
    // One bar across the middle makes two of the spokes. They run on to 0.8, past the rim's inner
    // edge at 0.74, so that no gap shows between spoke and rim.
    const bool horizontal = std::abs(p.y) < 0.09f && d < 0.8f;
    const bool down = std::abs(p.x) < 0.09f && p.y < 0.0f && d < 0.8f;
    return horizontal || down;
}

// Two arrows pointing apart: the left and right buttons.
bool Buttons(glm::vec2 p) {
    // Taking the absolute value mirrors the right arrow to the left, so one arrow is described and
    // two are drawn.
    const float x = std::abs(p.x);
    // The head narrows towards its tip: half its height is 0.45 at x = 0.45 and 0 at x = 0.95. The
    // shaft reaches in to 0.5, so the two overlap.
    const bool head = x > 0.45f && x < 0.95f && std::abs(p.y) < (0.95f - x) * 0.9f;
    const bool shaft = x > 0.12f && x <= 0.5f && std::abs(p.y) < 0.14f;
    return head || shaft;
}

constexpr float kTouch = UiTheme::kTouchSize;
// Rows of the pages, their centres down from the card's top edge; the header row above them
// holds the tabs and the close button.
constexpr float kHeaderY = -24.0f - kTouch * 0.5f;
// Rows lie 104 apart. The last centre is 98 above the bottom edge of the 590 high card, which
// leaves room for the note lines there.
constexpr std::array<float, 4> kRowY{-180.0f, -284.0f, -388.0f, -492.0f};
// Labels are 300 wide, so they span -440 to -140, clear of the 440 wide sliders, which span -70 to
// 370.
constexpr float kLabelX = -290.0f;
constexpr float kControlX = 150.0f;
// The header row: the tabs from the left, a page's "Defaults" between them and the close button.
constexpr float kTabWidth = 150.0f;
// A 180 wide button here spans 180 to 360; the last tab ends at 164. A wider tab or a fifth one
// would run into it.
constexpr float kDefaultsX = 270.0f;

Text& RowLabel(GameObject& page, std::string name, std::string_view text, float y) {
    Text& label = UiBuilder::Label(page, std::move(name), text, UiTheme::kBodySize);
    UiBuilder::Place(label.gameObject(), kTop, {kLabelX, y}, {300.0f, 40.0f}, kCentre);
    label.color = UiTheme::kTextDim;
    return label;
}

// A click handler that reaches the canvas's Options when it runs: the component is added after
// the parts it finds when it wakes.
std::function<void()> Call(GameObject& canvas, std::function<void(Options&)> action) {
    // Holds the canvas by reference, so the canvas must outlive the button. A click while there is
    // no Options on it does nothing.
    return [&canvas, action = std::move(action)] {
        if (Options* options = canvas.GetComponent<Options>()) {
            action(*options);
        }
    };
}

// The same late lookup for SettingsPanel, so the handlers keep no pointer to the component.
std::function<void()> Settings(GameObject& canvas, std::function<void(SettingsPanel&)> action) {
    return [&canvas, action = std::move(action)] {
        if (SettingsPanel* settings = canvas.GetComponent<SettingsPanel>()) {
            action(*settings);
        }
    };
}

Button& PlacedButton(GameObject& parent, std::string name, std::string_view label,
                     std::function<void()> onClick, glm::vec2 at, glm::vec2 size) {
    Button& button =
        UiBuilder::MakeButton(parent, std::move(name), label, std::move(onClick), size);
    // `at` is where the button's centre goes, measured from the middle of the parent's top edge.
    UiBuilder::Place(button.gameObject(), kTop, at, size, kCentre);
    return button;
}

// A slider a finger can take anywhere along its row, drawn as a thin track.
Slider& VolumeSlider(GameObject& canvas, GameObject& page, std::string name,
                     std::string_view caption, float y, void (Options::*handler)(const Slider&)) {
    // Must come before the slider is made, because `name` is moved away there.
    RowLabel(page, name + "Label", caption, y);
    constexpr glm::vec2 kTrack{440.0f, 16.0f};
    Slider& slider = UiBuilder::MakeSlider(page, std::move(name), 0.0f, 1.0f, kTrack);
    // The slider's rectangle becomes kTouch high to widen the area a finger can hit; the loop
    // below holds the visible parts to the 16 unit track.
    UiBuilder::Place(slider.gameObject(), kTop, {kControlX, y}, {kTrack.x, kTouch}, kCentre);
    // These names must match the parts MakeSlider creates, as the result is used without a check.
    for (const char* part : {"Background", "Fill"}) {
        auto* rect = slider.gameObject().FindChild(part)->GetComponent<RectTransform>();
        // With both anchors on the middle line, sizeDelta.y is the height itself and no longer a
        // difference from the parent's height.
        rect->anchorMin.y = rect->anchorMax.y = 0.5f;
        rect->sizeDelta.y = kTrack.y;
    }
    slider.interactable = true;
    // The whole row takes the finger for the slider.
    Image& area = slider.gameObject().AddComponent<Image>();
    // Fully transparent: the image is there to be hit, not seen.
    area.color = glm::vec4(0.0f);
    const auto changed =
        Call(canvas, [&slider, handler](Options& options) { (options.*handler)(slider); });
    // The new value is dropped here because the handler gets the slider itself and can read it
    // from there.
    slider.onValueChanged.AddListener([changed](float) { changed(); });
    return slider;
}

// "<", a value, ">" on one row: the value text is returned.
Text& Stepper(GameObject& page, std::string_view stem, float y, std::function<void()> down,
              std::function<void()> up) {
    const glm::vec2 arrow{kTouch, kTouch};
    // The arrows sit 130 either side of kControlX, at 20 and 280, with the 160 wide value between
    // them from 70 to 230.
    PlacedButton(page, std::string(stem) + "Left", "<", std::move(down), {kControlX - 130.0f, y},
                 arrow);
    PlacedButton(page, std::string(stem) + "Right", ">", std::move(up), {kControlX + 130.0f, y},
                 arrow);
    Text& value = UiBuilder::Label(page, std::string(stem) + "Text", "", UiTheme::kBodySize);
    UiBuilder::Place(value.gameObject(), kTop, {kControlX, y}, {160.0f, 40.0f}, kCentre);
    return value;
}

// A button's text, renamed so that a script can read it ("Key0Text").
Text& ScriptedText(Button& button, std::string name) {
    // Finds the label by the name "Text" and then renames it, so a second call on the same button
    // would no longer find it by that name.
    GameObject& label = *button.gameObject().FindDeepChild("Text");
    label.SetName(std::move(name));
    return *label.GetComponent<Text>();
}

// The pages all fill the same card and lie on top of one another; the tabs in Add decide which one
// is active.
GameObject& Page(GameObject& card, std::string name) {
    GameObject& page = card.CreateChild(std::move(name));
    UiBuilder::Fill(page);
    return page;
}

void BuildGamePage(GameObject& canvas, GameObject& page) {
    // The object names come from Options, which finds its parts when it wakes, so they have to
    // stay the same on both sides.
    VolumeSlider(canvas, page, std::string(Options::kGlobalSliderName), "Master volume", kRowY[0],
                 &Options::Global_VolumeChange);
    VolumeSlider(canvas, page, std::string(Options::kMusicSliderName), "Music volume", kRowY[1],
                 &Options::MUSIC_VolumeChange);

    RowLabel(page, "InputLabel", "Steering", kRowY[2]);
    // Starts with the icon of the buttons mode. Add has registered the icons by the time this
    // runs.
    Image& icon = UiBuilder::Icon(page, std::string(Options::kInputSelectName),
                                  Options::kInputIcons[Options::kButtonsMode], UiTheme::kText,
                                  {84.0f, 84.0f});
    UiBuilder::Place(icon.gameObject(), kTop, {kControlX, kRowY[2]}, {84.0f, 84.0f}, kCentre);
    for (std::string_view name : {Options::kInputLeftName, Options::kInputRightName}) {
        const bool left = name == Options::kInputLeftName;
        PlacedButton(page, std::string(name), left ? "<" : ">",
                     Call(canvas, [side = std::string(name)](
                                      Options& options) { options.InputChange(side); }),
                     {kControlX + (left ? -130.0f : 130.0f), kRowY[2]}, {kTouch, kTouch});
    }

    struct Action {
        const char* name;
        const char* label;
        void (Options::*handler)();
        float x;
    };
    // Buttons 220 wide with centres 250 apart leave gaps of 30 and span -360 to 360.
    constexpr Action kActions[] = {
        {"RefreshCar", "Reset car", &Options::RefreshCar, -250.0f},
        {"Restart", "Restart", &Options::Restart, 0.0f},
        {"Options_BackMenu", "Garage", &Options::Options_BackMenu, 250.0f},
    };
    for (const Action& action : kActions) {
        PlacedButton(
            page, action.name, action.label,
            Call(canvas, [handler = action.handler](Options& options) { (options.*handler)(); }),
            {action.x, kRowY[3]}, {220.0f, kTouch});
    }
}

void BuildDisplayPage(GameObject& canvas, GameObject& page, SettingsPanel& settings) {
    RowLabel(page, "QualityLabel", "Graphics", kRowY[0]);
    // The stepper's text starts out empty and is handed to `settings`, whose ChangeQuality the two
    // arrows call with -1 and 1.
    settings.qualityText = Stepper(page, "Quality", kRowY[0],
                                   Settings(canvas, [](SettingsPanel& s) { s.ChangeQuality(-1); }),
                                   Settings(canvas, [](SettingsPanel& s) { s.ChangeQuality(1); }));
    RowLabel(page, "FullscreenLabel", "Fullscreen", kRowY[1]);
    Button& fullscreen = PlacedButton(
        page, "Fullscreen", "Off", Settings(canvas, [](SettingsPanel& s) { s.ToggleFullscreen(); }),
        {kControlX, kRowY[1]}, {220.0f, kTouch});
    // This label keeps the plain name "Text", since `settings` is given it directly and need not
    // search for it.
    settings.fullscreenText = *fullscreen.gameObject().FindDeepChild("Text")->GetComponent<Text>();
    RowLabel(page, "ScaleLabel", "Resolution", kRowY[2]);
    settings.scaleText = Stepper(page, "Scale", kRowY[2],
                                 Settings(canvas, [](SettingsPanel& s) { s.ChangeScale(-1); }),
                                 Settings(canvas, [](SettingsPanel& s) { s.ChangeScale(1); }));
}

void BuildKeysPage(GameObject& canvas, GameObject& page, SettingsPanel& settings) {
    using Set = KeyBindings::Set;
    // Both set buttons share row 0 with the page stepper: they span -425 to -235 and -225 to -35,
    // left of the stepper's first arrow at 20.
    PlacedButton(page, "KeysDriving", "Driving",
                 Settings(canvas, [](SettingsPanel& s) { s.ShowSet(Set::Driving); }),
                 {-330.0f, kRowY[0]}, {190.0f, kTouch});
    PlacedButton(page, "KeysWalking", "Walking",
                 Settings(canvas, [](SettingsPanel& s) { s.ShowSet(Set::Walking); }),
                 {-130.0f, kRowY[0]}, {190.0f, kTouch});
    settings.pageText = Stepper(page, "KeysPage", kRowY[0],
                                Settings(canvas, [](SettingsPanel& s) { s.ChangePage(-1); }),
                                Settings(canvas, [](SettingsPanel& s) { s.ChangePage(1); }));
    for (int row = 0; row < SettingsPanel::kRows; ++row) {
        // Row 0 of the card is taken by the buttons above, so the key rows start at index 1. kRowY
        // has four entries, which limits kRows to 3.
        const float y = kRowY[static_cast<size_t>(row) + 1];
        settings.keyLabels[static_cast<size_t>(row)] =
            RowLabel(page, fmt::format("KeyLabel{}", row), "", y);
        // The handler passes on the row, not a key, and both label and button start empty: what a
        // row stands for can change with the set and page chosen.
        Button& key = PlacedButton(page, fmt::format("Key{}", row), "",
                                   Settings(canvas, [row](SettingsPanel& s) { s.ChooseKey(row); }),
                                   {kControlX, y}, {360.0f, kTouch});
        settings.keyButtons[static_cast<size_t>(row)] =
            ScriptedText(key, fmt::format("Key{}Text", row));
    }
    Text& note = UiBuilder::Label(page, "KeysNote", "", UiTheme::kSmallSize);
    // Anchored to the page's bottom edge instead of the top, in the space under the last row.
    UiBuilder::Place(note.gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f}, {800.0f, 28.0f});
    note.color = UiTheme::kGold;
    settings.keysNote = note;
    // Stands in the header row but belongs to this page, so it comes and goes with the tab.
    PlacedButton(page, "ResetKeys", "Defaults",
                 Settings(canvas, [](SettingsPanel& s) { s.ResetKeys(); }), {kDefaultsX, kHeaderY},
                 {180.0f, kTouch});
}

void BuildPadPage(GameObject& canvas, GameObject& page, SettingsPanel& settings) {
    // Laid out like the keys page, but with no sets to choose from, so a title takes the place of
    // the two set buttons.
    RowLabel(page, "PadTitle", "Gamepad buttons", kRowY[0]);
    settings.padPageText = Stepper(page, "PadPage", kRowY[0],
                                   Settings(canvas, [](SettingsPanel& s) { s.ChangePadPage(-1); }),
                                   Settings(canvas, [](SettingsPanel& s) { s.ChangePadPage(1); }));
    for (int row = 0; row < SettingsPanel::kRows; ++row) {
        const float y = kRowY[static_cast<size_t>(row) + 1];
        // `settings` keeps these rows apart from the key rows, as both pages exist at once even
        // though one is shown. The limit of three rows holds here too.
        settings.padLabels[static_cast<size_t>(row)] =
            RowLabel(page, fmt::format("PadLabel{}", row), "", y);
        Button& pad = PlacedButton(page, fmt::format("Pad{}", row), "",
                                   Settings(canvas, [row](SettingsPanel& s) { s.ChoosePad(row); }),
                                   {kControlX, y}, {360.0f, kTouch});
        settings.padButtons[static_cast<size_t>(row)] =
            ScriptedText(pad, fmt::format("Pad{}Text", row));
    }
    Text& note = UiBuilder::Label(page, "PadNote", "", UiTheme::kSmallSize);
    UiBuilder::Place(note.gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f}, {800.0f, 28.0f});
    note.color = UiTheme::kGold;
    settings.padNote = note;
    PlacedButton(page, "ResetPad", "Defaults",
                 Settings(canvas, [](SettingsPanel& s) { s.ResetPad(); }), {kDefaultsX, kHeaderY},
                 {180.0f, kTouch});
}

}  // namespace

void OptionsPanel::RegisterIcons() {
    // The initialiser of a static local runs on the first call and not again, so building another
    // panel later does not redraw the icons.
    static const bool registered = [] {
        // The position in kInputIcons ties each drawing to a name; changing the order there means
        // changing it here as well.
        SpriteLibrary::Register(std::string(Options::kInputIcons[0]), Icon(Tilt));
        SpriteLibrary::Register(std::string(Options::kInputIcons[1]), Icon(Wheel));
        SpriteLibrary::Register(std::string(Options::kInputIcons[2]), Icon(Buttons));
        return true;
    }();
    (void)registered;
}

void OptionsPanel::Add(Scene& scene, GameObject& canvas) {
    RegisterIcons();
    // A scene that already has an object of this name keeps it, so two players do not sound
    // together.
    if (scene.Find(Options::kMusicObjectName, true) == nullptr) {
        MusicTracks::AddPlayer(scene);
    }
    // Left of the driving interface's camera button in the upper right corner, above its aids.
    const glm::vec2 buttonSize{UiTheme::kTouchSize, UiTheme::kTouchSize};
    // The button hangs by its upper right corner, so this is the width left free at the canvas's
    // edge: the margin, one button and a gap.
    const float cameraButtonRoom = UiTheme::kMargin + UiTheme::kTouchSize + UiTheme::kGap;
    Button& open = UiBuilder::MakeButton(
        canvas, "Options", "Options",
        Call(canvas, [](Options& options) { options.Options_Button(); }), buttonSize);
    open.gameObject().FindDeepChild("Text")->GetComponent<Text>()->fontSize = UiTheme::kSmallSize;
    UiBuilder::Place(open.gameObject(), {1.0f, 1.0f}, {-cameraButtonRoom, -UiTheme::kMargin},
                     buttonSize, glm::vec2(1.0f, 1.0f));

    // The panel dims the map behind it and takes every tap outside its card. Its pages open
    // from the tabs along the top.
    GameObject& panel = canvas.CreateChild(std::string(Options::kPanelName));
    UiBuilder::Fill(panel);
    UiBuilder::Panel(panel, "Dim", UiTheme::kDim);
    Image& card = UiBuilder::Card(panel, "Card", kCentre, {0.0f, 0.0f}, kPanelSize);
    GameObject& body = card.gameObject();
    // Added before the pages are built, because their builders store texts and buttons in it.
    SettingsPanel& settings = canvas.AddComponent<SettingsPanel>();

    GameObject& game = Page(body, "GamePage");
    GameObject& display = Page(body, "DisplayPage");
    GameObject& keys = Page(body, "KeysPage");
    GameObject& pad = Page(body, "PadPage");
    BuildGamePage(canvas, game);
    BuildDisplayPage(canvas, display, settings);
    BuildKeysPage(canvas, keys, settings);
    BuildPadPage(canvas, pad, settings);
    struct Tab {
        const char* name;
        const char* label;
        GameObject* page;
    };
    // The order here is the order of the tabs from left to right, and the first is the page shown
    // at the start.
    const Tab tabs[] = {{"OptionsTabGame", "Game", &game},
                        {"OptionsTabDisplay", "Display", &display},
                        {"OptionsTabKeys", "Keys", &keys},
                        {"OptionsTabPad", "Gamepad", &pad}};
    // Each tab shows its page and wears the accent while it is open.
    struct Opened {
        // Handles, because the tab handlers live on after this function; `show` skips a page or
        // button whose handle gives null.
        Handle<GameObject> page;
        Handle<Button> tab;
    };
    // Shared because each tab's handler is made while the list is still being filled. Copies of
    // `show` all point at this one list; a plain captured copy would miss the tabs added later.
    auto opened = std::make_shared<std::vector<Opened>>();
    auto show = [opened](size_t chosen) {
        for (size_t i = 0; i < opened->size(); ++i) {
            if (GameObject* page = (*opened)[i].page.Get()) {
                page->SetActive(i == chosen);
            }
            if (Button* tab = (*opened)[i].tab.Get()) {
                tab->gameObject().GetComponent<Image>()->color =
                    i == chosen ? UiTheme::kAccent : UiTheme::kSurfaceRaised;
                tab->gameObject().FindDeepChild("Text")->GetComponent<Text>()->color =
                    i == chosen ? UiTheme::kTextOnAccent : UiTheme::kText;
            }
        }
    };
    // The first tab's centre: -490 + 24 + 75 = -391. Each step adds 160, which gives -231, -71 and
    // 89 for the rest.
    float x = -kPanelSize.x * 0.5f + 24.0f + kTabWidth * 0.5f;
    for (const Tab& tab : tabs) {
        // Read before the push below, so it is the place this tab is about to take in the list.
        const size_t index = opened->size();
        Button& button = PlacedButton(body, tab.name, tab.label, [show, index] { show(index); },
                                      {x, kHeaderY}, {kTabWidth, kTouch});
        opened->push_back({Handle<GameObject>(*tab.page), Handle<Button>(button)});
        x += kTabWidth + 10.0f;
    }
    // Has to wait until the list is complete, or pages added afterwards would stay open on top of
    // the first.
    show(0);

    // A child of the card, not of a page, so it stays in view on every tab. It calls the same
    // Options method as the button that opens the panel.
    Button& close = UiBuilder::MakeButton(
        body, "Options_Close", "X",
        Call(canvas, [](Options& options) { options.Options_Button(); }), {kTouch, kTouch});
    // Hung by its upper right corner 24 in from the card's, which puts its centre at the height of
    // kHeaderY, level with the tabs.
    UiBuilder::Place(close.gameObject(), {1.0f, 1.0f}, {-24.0f, -24.0f}, {kTouch, kTouch},
                     glm::vec2(1.0f, 1.0f));
    UiBuilder::Accent(open);
    // Comes last, once the parts it looks for exist. Handlers made by Call have an effect from
    // here on.
    settings.options = canvas.AddComponent<Options>();
}

}  // namespace lurno
