// Builds the "SnowyMountains" map under its root object; see MapWorld.
#pragma once

#include "content/maps/MapOverview.h"
#include "content/maps/MapWorld.h"

namespace lurno {

class GameObject;

class SnowyMountainsMap {
public:
    static MapLayout Build(GameObject& root);
    // The map from above, for its card (MapOverview).
    static MapOverview Overview();
};

}  // namespace lurno
