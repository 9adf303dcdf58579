/*
 * Assembles interface elements from a child object, a rectangle and the components that draw or
 * react, and returns the main one for the caller to adjust. Place and Fill do all the positioning:
 * the first gives a fixed size at an anchor, the second follows the parent. The larger helpers
 * build on the smaller ones, so a button contains a Label and a slider is made of Panels and an
 * Icon. Rounded corners come from sprites drawn for one exact size, so an element needs its size
 * before it is rounded. No state is kept here between calls.
 */
#include "content/UiBuilder.h"

#include <algorithm>

#include "content/UiSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lurno {
namespace {

// Reuses the rectangle an object already has, so Place and Fill can be called on it again and
// again. MakeButton relies on this when it fills a label that has just been placed.
RectTransform& RectOf(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

}  // namespace

GameObject& UiBuilder::Canvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& canvas = scene.CreateObject(std::move(name));
    // The namespace is needed because inside this class the plain name Canvas means the method.
    canvas.AddComponent<lurno::Canvas>().sortingOrder = sortingOrder;
    canvas.AddComponent<RectTransform>();
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.referenceResolution = UiTheme::kReference;
    // Between width and height, so that a taller or wider window neither crops nor shrinks
    // the layout much.
    scaler.matchWidthOrHeight = 0.5f;
    // Lets a caller fade the whole canvas through one alpha.
    canvas.AddComponent<CanvasGroup>();
    return canvas;
}

RectTransform& UiBuilder::Place(GameObject& object, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size, std::optional<glm::vec2> pivot) {
    RectTransform& rect = RectOf(object);
    rect.SetAnchor(anchor);
    // With the anchor as pivot, a corner of the element is measured from the same corner of the
    // parent: anchor (1, 1) and position (-20, -20) leave 20 units free at the top and at the
    // right.
    rect.pivot = pivot.value_or(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& UiBuilder::Fill(GameObject& object, float inset) {
    RectTransform& rect = RectOf(object);
    rect.Stretch();
    // On a stretched rectangle sizeDelta is the difference from the parent's size, so the inset
    // counts twice per axis. An inset of 6 gives -12: in a parent 200 wide the object is 188 wide.
    rect.sizeDelta = glm::vec2(-2.0f * inset);
    return rect;
}

glm::vec2 UiBuilder::Measure(std::string_view text, float fontSize, float maxWidth) {
    if (Font* font = Font::Default()) {
        return TextLayout::Measure(*font, text, fontSize, maxWidth);
    }
    // Without a font nothing is drawn; an average glyph keeps the layout sensible.
    return {0.55f * fontSize * static_cast<float>(text.size()), 1.2f * fontSize};
}

// The size is measured once, from the text given here. Putting a longer text in later doesn't
// enlarge the rectangle; the caller has to place it again.
Text& UiBuilder::Label(GameObject& parent, std::string name, std::string_view text,
                       float fontSize) {
    GameObject& object = parent.CreateChild(std::move(name));
    // A little slack, so that the last glyph never wraps onto a line of its own.
    const glm::vec2 size = Measure(text, fontSize) + glm::vec2(4.0f, 2.0f);
    Place(object, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Text& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.color = UiTheme::kText;
    label.raycastTarget = false;
    return label;
}

Image& UiBuilder::Panel(GameObject& parent, std::string name, glm::vec4 color) {
    GameObject& object = parent.CreateChild(std::move(name));
    Fill(object);
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

Image& UiBuilder::Card(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, glm::vec4 color) {
    GameObject& object = parent.CreateChild(std::move(name));
    // The size must be set before Round, which reads it from the rectangle to choose the sprite.
    Place(object, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    image.color = color;
    Round(image);
    return image;
}

Image& UiBuilder::Icon(GameObject& parent, std::string name, std::string_view sprite,
                       glm::vec4 color, glm::vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    Place(object, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Image& image = object.AddComponent<Image>();
    image.sprite = std::string(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

void UiBuilder::Round(Image& image, float radius) {
    const auto* rect = image.gameObject().GetComponent<RectTransform>();
    // Only when both anchors coincide is sizeDelta the real size. On a stretched rectangle it is
    // just an offset, such as 0 or -12, so such an image is left as it is. Nothing updates the
    // sprite after a later resize; call this again then.
    if (rect != nullptr && rect->anchorMin == rect->anchorMax) {
        image.sprite = UiSprites::Rounded(rect->sizeDelta, radius);
    }
}

Button& UiBuilder::MakeButton(GameObject& parent, std::string name, std::string_view label,
                              std::function<void()> onClick, glm::vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    Place(object, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Image& background = object.AddComponent<Image>();
    background.color = UiTheme::kSurfaceRaised;
    // The radius is held to half the height, so a low button ends in half circles.
    Round(background, std::min(UiTheme::kRadius, size.y * 0.5f));
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    // Accent finds the label by the name "Text", so the two must stay the same.
    Text& text = Label(object, "Text", label, UiTheme::kBodySize);
    // Replaces the text-sized rectangle Label made, so that the label follows the button when it
    // is placed at another size.
    Fill(text.gameObject(), 6.0f);
    return button;
}

// Expects a button as MakeButton builds it: the Image on the button's own object is required,
// while a missing "Text" child is passed over.
void UiBuilder::Accent(Button& button) {
    GameObject& object = button.gameObject();
    object.GetComponent<Image>()->color = UiTheme::kAccent;
    if (GameObject* label = object.FindDeepChild("Text")) {
        label->GetComponent<Text>()->color = UiTheme::kTextOnAccent;
    }
}

Slider& UiBuilder::MakeSlider(GameObject& parent, std::string name, float min, float max,
                              glm::vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    Place(object, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    // The bar only shows a value. Its parts also let the pointer through, so that it doesn't block
    // what lies beneath.
    slider.interactable = false;
    // Panel stretches the track, and Round skips stretched images, so the sprite is asked for
    // directly. Half the height as radius gives round ends: 7 for the default 360 x 14.
    Image& track = Panel(object, "Background", UiTheme::kTrack);
    track.raycastTarget = false;
    // The track is placed by stretching; its rounded sprite is made for the slider's size.
    track.sprite = UiSprites::Rounded(size, size.y * 0.5f);
    Image& fill = Panel(object, "Fill", UiTheme::kAccent);
    fill.raycastTarget = false;
    slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
    // A knob at the value's end, so that even a nearly empty bar shows where it stands.
    const float knob = size.y * 2.0f;
    // At the default height of 14 the knob is 28 across and stands out 7 units above and below the
    // bar.
    Image& handle = Icon(object, "Handle", "Disc", UiTheme::kText, {knob, knob});
    RectTransform& handleRect = *handle.gameObject().GetComponent<RectTransform>();
    // Icon anchors to the centre. The anchor moves to the middle of the left edge, where the range
    // starts, and the pivot stays in the knob's centre, so that its middle marks the value.
    handleRect.SetAnchor({0.0f, 0.5f});
    slider.handleRect = &handleRect;
    // Starts at the low end without calling any listeners.
    slider.SetValueWithoutNotify(min);
    return slider;
}

LayoutGroup& UiBuilder::Column(GameObject& object, float spacing) {
    // A layout group needs a rectangle to arrange its children in; one that is already placed
    // keeps its position and size. Row does the same.
    RectOf(object);
    LayoutGroup& group = object.AddComponent<VerticalLayoutGroup>();
    group.spacing = spacing;
    group.childAlignment = LayoutGroup::Alignment::UpperCenter;
    return group;
}

LayoutGroup& UiBuilder::Row(GameObject& object, float spacing) {
    RectOf(object);
    LayoutGroup& group = object.AddComponent<HorizontalLayoutGroup>();
    group.spacing = spacing;
    group.childAlignment = LayoutGroup::Alignment::MiddleCenter;
    return group;
}

}  // namespace lurno
