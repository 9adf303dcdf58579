// Small helpers the scene builders use to put interface elements together.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace lurno {

class Button;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;

class UiBuilder {
public:
    static GameObject& Canvas(Scene& scene, std::string name, int sortingOrder);
    static Text& Label(GameObject& parent, std::string name, std::string_view text,
                       float fontSize = 32.0f);
    static Image& Panel(GameObject& parent, std::string name, glm::vec4 color);
    // A button object of that name with a background image and a child "Text" label.
    static Button& MakeButton(GameObject& parent, std::string name, std::string_view label,
                              std::function<void()> onClick);
    static Slider& MakeSlider(GameObject& parent, std::string name, float min, float max);
};

}  // namespace lurno
