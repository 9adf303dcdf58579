// "Duolane" in the phone: the game's world far from the map (x = -10000: two cars on their
// lanes, the end line, the shape templates and "Obstacles" under a 2D physics world, with the
// eight managers on its root "Duolane") and its screens in the phone's "Games" app: the play
// area "DuolaneGame" (tap its left or right half, "DuolaneLeft" / "DuolaneRight") and the menus
// "DuolaneUI".
#pragma once

#include <string_view>

namespace lurno {

class GameObject;
class Phone;
class Scene;

class DuolanePanels {
public:
    static constexpr std::string_view kRootName = "Duolane";

    // Builds the game and its three panels on `screen` (the phone's screen area), listing the
    // panels on the phone.
    static void Add(Scene& scene, Phone& phone, GameObject& screen);
};

}  // namespace lurno
