// The progression parts of every map: the stars ("StarSystem" with its spawn point holder
// "StarTransforms", the "Stars" parent and the inactive "StarTemplate": a spinning, glowing gold
// star with a trigger the car's body volume picks it up by), the phone (its button moved onto
// the map's "Canvas", right of the minimap) and the advert manager.
#pragma once

#include <string_view>

namespace lurno {

class Phone;
class Scene;

class MapProgression {
public:
    // Spawn points per group: normal play, surf mode, portal mode. Each group holds more than
    // the stars it places, so that where they appear changes from visit to visit.
    static constexpr int kSpawnPoints[3] = {8, 4, 10};
    // Metres from the star's middle to its points.
    static constexpr float kStarRadius = 0.6f;

    // Returns the map's phone.
    static Phone& Add(Scene& scene);
};

}  // namespace lurno
