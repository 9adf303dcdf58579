// The minimap of a map: the ground around the player's car seen from above (roads light, tracks
// tan, open ground green, buildings dark), the car as an arrow at its centre and an icon for
// every marked place in view (MinimapMarker: the stars not yet collected, zones). North is up,
// or, after a tap, the car's heading is.
//
// The picture is made by looking straight down at the world (physics rays, a few rows a frame)
// over `pictureMetres` around the car, and made again, the same way, once the car has driven
// half of that from where it was made; it is never drawn in one frame. A map without a seated car
// shows the picture of where the minimap last saw one.
//
// Parts, set by the scene: `roads` (an Image the picture is shown on, a child of the masked
// frame), `car` (the arrow, pointing up when unrotated), `markerIcons` (shown for the markers in
// view, nearest first, hidden otherwise) and `kindSprites` (each marker kind's icon).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/controls/MinimapMarker.h"

namespace lurno {

class GameObject;
class Image;
class RectTransform;
class Texture2D;

class Minimap : public Component {
    LURNO_COMPONENT(Minimap)
public:
    // Metres of the world across the minimap's frame.
    float metresAcross = 320.0f;
    // Metres of the world across the picture, and its texels per side.
    float pictureMetres = 640.0f;
    int pictureTexels = 128;
    int rowsPerFrame = 8;
    // Rays start this high and reach this far down.
    float rayTop = 400.0f;
    bool headingUp = false;

    Handle<Image> roads;
    Handle<RectTransform> car;
    std::vector<Handle<Image>> markerIcons;
    std::array<std::string, MinimapMarker::kKinds> kindSprites;

    // Flips between north up and heading up.
    void ToggleHeadingUp() { headingUp = !headingUp; }

    // Where a world point shows, in canvas units from the frame's centre (+y up on the screen),
    // for the car's pose now. The car is at (0, 0).
    glm::vec2 ToFrame(glm::vec3 world) const;
    // The car's pose the minimap shows: position and heading (degrees about +y, 0 facing +z).
    glm::vec3 carPosition() const { return carPosition_; }
    float carHeading() const { return carHeading_; }
    bool hasPicture() const { return pictureReady_; }

    // The colour the minimap shows for the ground at (x, z), looking down from `rayTop`.
    static glm::vec4 GroundColour(glm::vec3 at, float rayTop);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FindCar();
    void PaintRows();
    void Show();
    void ShowMarkers(float width);

    Handle<GameObject> followed_;
    glm::vec3 carPosition_{0.0f};
    float carHeading_ = 0.0f;
    std::shared_ptr<Texture2D> texture_;
    std::string spriteName_;
    std::vector<glm::vec4> painting_;
    glm::vec2 paintingCentre_{0.0f};
    int nextRow_ = 0;
    bool paintingActive_ = false;
    glm::vec2 pictureCentre_{0.0f};
    bool pictureReady_ = false;
};

}  // namespace lurno
