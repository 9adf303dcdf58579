// Builds the two desert maps under their root objects: "Desert", dunes crossed by long roads,
// and "Desert2", a loop through a canyon between mesas; see MapWorld.
#pragma once

#include "content/maps/MapOverview.h"
#include "content/maps/MapWorld.h"

namespace lurno {

class GameObject;

class DesertMap {
public:
    static MapLayout BuildDunes(GameObject& root);
    static MapLayout BuildCanyon(GameObject& root);
    // The maps from above, for their cards (MapOverview).
    static MapOverview DunesOverview();
    static MapOverview CanyonOverview();
};

}  // namespace lurno
