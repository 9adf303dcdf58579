// The fun modes' toggles in a garage's map list: "Portal" and "Surf", side by side, each with
// its status text as child 0 ("PortalStatus", "SurfStatus": "Passive" in red until switched
// on), and the scene's
// "ModeManager", which clears both modes when the garage is made.
#pragma once

#include <glm/vec2.hpp>

namespace lurno {

class GameObject;
class Scene;

class ModeToggles {
public:
    // The row's upper-left corner at `corner` of `parent` (anchored to its upper left), `width`
    // across.
    static void Add(Scene& scene, GameObject& parent, glm::vec2 corner, float width);
};

}  // namespace lurno
