// Stars to collect in a map. When the map starts, a few stars are placed at random free spawn
// points of the group that fits the game mode, as long as the map's count stays within the cap;
// the vehicle's body trigger then picks them up through PickUp. The garage shows each map's
// count through CountLabel.
//
// Content faults (a missing holder, a group with too few spawn points) log one line naming the
// map and place fewer stars; they never stop the map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class StarSystem : public Component {
    LURNO_COMPONENT(StarSystem)
public:
    static constexpr int kStarCap = 25;
    static constexpr std::string_view kStarTag = "Star";

    // Children of starTransforms: group 0 normal play, 1 surf mode, 2 portal mode; each group's
    // children are its spawn points.
    Handle<GameObject> starTransforms;
    // Parent of the placed stars.
    Handle<GameObject> stars;
    Handle<GameObject> starTemplate;
    // Spawn point indexes of the group still free.
    std::vector<int> starOrders;

    struct Placement {
        int count = 0;
        int group = 0;
    };
    // Normal play: 3 stars from group 0; surf: 2 from group 1; portal (wins over surf): 7 from
    // group 2.
    static Placement PlacementFor(bool surfMode, bool portalMode);

    // Places the stars of `placement` in `map`, then removes the spawn point holder.
    void PlaceStars(Placement placement, std::string_view map);

    // The rule of the vehicle's body trigger: a "Star" entered by a body whose root is the
    // "PlayerCar" counts for the map and the total, plays "CollectStar" and is removed. Returns
    // whether it counted; a star already taken this frame does not count twice.
    static bool PickUp(GameObject& star, const GameObject& body, std::string_view map);

    // The garage's text for a map: its count with two digits and "/25". A count past the cap is
    // first written back as the cap ("TotalStarCount" is left alone).
    static std::string CountLabel(std::string_view map);

protected:
    void Start() override;
};

}  // namespace lurno
