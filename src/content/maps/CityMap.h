// Builds the "City" map under its root object; see MapWorld.
#pragma once

#include <glm/vec2.hpp>

#include "content/maps/MapOverview.h"
#include "content/maps/MapWorld.h"

namespace lurno {

class GameObject;

class CityMap {
public:
    static MapLayout Build(GameObject& root);
    // The map from above, for its card (MapOverview).
    static MapOverview Overview();

    // The kerb the car park's west side stands on (the street runs along it): its x, and the
    // z of its middle. Cars cross it eastwards, onto the car park's flat pavement.
    static glm::vec2 CarParkWestKerb();
};

}  // namespace lurno
