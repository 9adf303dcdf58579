// The garage's paint shop, built into a garage scene: the screen "CarPaint" (finishes and
// their swatches, decal categories and their decals, the car's decal list, the tint column,
// the decal tools and controller, the purchase and confirm panels, the gold balance and its
// advert), the painter's rig (the canvas, the brush container, the car view camera that orbits
// the car looked at) and the layout reader and writer.
//
// Object names scripts use are listed in docs/automation.md ("Paint shop").
#pragma once

namespace lurno {

class GameObject;
class Menu;
class Scene;

class PaintShop {
public:
    static constexpr int kCanvasSize = 1024;

    // Adds the shop under `canvas` (the garage's "Canvas", which also receives the shop's
    // advert reward) and wires it to `menu`. Returns the screen, hidden.
    static GameObject& Add(Scene& scene, GameObject& canvas, Menu& menu);
};

}  // namespace lurno
