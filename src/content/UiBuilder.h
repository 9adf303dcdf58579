// Small helpers the scene builders use to put interface elements together in the game's one
// style (UiTheme). Every element gets a rectangle: canvases scale from the 1280 x 720 layout,
// panels fill their parent, labels are sized to their text, buttons and sliders take a fixed
// size that the caller may move with Place. Rounded panels use sprites drawn to their size.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/UiTheme.h"

namespace lurno {

class Button;
class GameObject;
class Image;
class LayoutGroup;
class RectTransform;
class Scene;
class Slider;
class Text;

class UiBuilder {
public:
    static GameObject& Canvas(Scene& scene, std::string name, int sortingOrder);

    // Gives the object a fixed-size rectangle: both anchors at `anchor` (fractions of the
    // parent, 0,0 lower-left), the pivot (the anchor itself when not given) `position` units
    // from it.
    static RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size, std::optional<glm::vec2> pivot = {});
    // Stretches the object over its parent, `inset` units in from every edge.
    static RectTransform& Fill(GameObject& object, float inset = 0.0f);

    // A label centred in its parent, exactly as large as its text (wider texts are set later
    // by Place). The text does not catch pointers.
    static Text& Label(GameObject& parent, std::string name, std::string_view text,
                       float fontSize = UiTheme::kBodySize);
    // The size `text` takes at `fontSize`, wrapped to `maxWidth` when it is above zero; an
    // estimate when no font can be loaded.
    static glm::vec2 Measure(std::string_view text, float fontSize, float maxWidth = 0.0f);

    // A plain image that fills its parent.
    static Image& Panel(GameObject& parent, std::string name, glm::vec4 color);
    // A rounded panel of a fixed size.
    static Image& Card(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, glm::vec4 color = UiTheme::kSurface);
    // A sprite image (an icon) of a fixed size that does not catch pointers.
    static Image& Icon(GameObject& parent, std::string name, std::string_view sprite,
                       glm::vec4 color, glm::vec2 size);
    // Gives the image rounded corners for the size its rectangle has now.
    static void Round(Image& image, float radius = UiTheme::kRadius);

    // A button object of that name with a rounded background and a child "Text" label,
    // centred in its parent until placed.
    static Button& MakeButton(GameObject& parent, std::string name, std::string_view label,
                              std::function<void()> onClick, glm::vec2 size = UiTheme::kButtonSize);
    // The accent look, for the one action a screen leads to.
    static void Accent(Button& button);
    // A read-only bar: a rounded "Background" track, a "Fill" that the value stretches and a
    // round "Handle" at the value.
    static Slider& MakeSlider(GameObject& parent, std::string name, float min, float max,
                              glm::vec2 size = {360.0f, 14.0f});

    // An element that lists its children from the top (or from the left), `spacing` apart.
    static LayoutGroup& Column(GameObject& object, float spacing = UiTheme::kGap);
    static LayoutGroup& Row(GameObject& object, float spacing = UiTheme::kGap);
};

}  // namespace lurno
