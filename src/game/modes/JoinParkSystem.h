// The parking zone ("ParkingZone") in a map. While it is active it offers the next course on
// its panel: "Level: " and the course number, the money shown for it (ParkLevel x 3000 +
// 40000) and the gold (ExtraRewardParking x 50). The player's car driving in fades the panel
// in, driving out fades it out; only the car's hull counts (a mesh collider under an object
// tagged "PlayerCar"), so wheels and the car's other volumes neither open nor close it. In surf
// or portal mode the zone takes itself away for the whole visit.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class CanvasGroup;
class Text;

class JoinParkSystem : public Component {
    LURNO_COMPONENT(JoinParkSystem)
public:
    static constexpr std::string_view kZoneName = "ParkingZone";
    static constexpr std::string_view kLevelPrefix = "Level: ";

    Handle<CanvasGroup> joinPark_Panel;
    Handle<Text> levelText;
    Handle<Text> rewardText;
    Handle<Text> extraRewardText;

    static int OfferedMoney(int parkLevel) { return parkLevel * 3000 + 40000; }
    static int OfferedGold(int extraRewardParking) { return extraRewardParking * 50; }
    // Whether `other` is the player's car hull.
    static bool IsPlayerCarHull(const Collider& other);

protected:
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StartFade(bool fadeIn);

    bool modesChecked_ = false;
    SequenceHandle fade_;
};

}  // namespace lurno
