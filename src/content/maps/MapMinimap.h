// The minimap of a map, in the upper left corner of its canvas:
//   "Minimap"          the masked frame (Minimap); a tap switches north up / heading up
//     "MinimapRoads"   the picture of the ground around the car
//     "MinimapMarker0".. an icon for each marked place in view (MinimapMarker): stars, zones
//     "MinimapCar"     the car's arrow at the centre
#pragma once

namespace lurno {

class GameObject;

class MapMinimap {
public:
    static constexpr int kMarkerIcons = 12;

    static GameObject& Add(GameObject& canvas);
};

}  // namespace lurno
