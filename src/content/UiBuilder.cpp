#include "content/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lurno {

GameObject& UiBuilder::Canvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& canvas = scene.CreateObject(std::move(name));
    canvas.AddComponent<lurno::Canvas>().sortingOrder = sortingOrder;
    canvas.AddComponent<CanvasGroup>();
    return canvas;
}

Text& UiBuilder::Label(GameObject& parent, std::string name, std::string_view text,
                       float fontSize) {
    Text& label = parent.CreateChild(std::move(name)).AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

Image& UiBuilder::Panel(GameObject& parent, std::string name, glm::vec4 color) {
    Image& image = parent.CreateChild(std::move(name)).AddComponent<Image>();
    image.color = color;
    return image;
}

Button& UiBuilder::MakeButton(GameObject& parent, std::string name, std::string_view label,
                              std::function<void()> onClick) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<Image>().color = {0.12f, 0.14f, 0.18f, 0.9f};
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    Label(object, "Text", label, 28.0f);
    return button;
}

Slider& UiBuilder::MakeSlider(GameObject& parent, std::string name, float min, float max) {
    GameObject& object = parent.CreateChild(std::move(name));
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.interactable = false;
    Panel(object, "Background", {0.1f, 0.1f, 0.1f, 0.8f});
    Image& fill = Panel(object, "Fill", {0.95f, 0.55f, 0.1f, 1.0f});
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.0f;
    return slider;
}

}  // namespace lurno
