// The body volume of a vehicle (the trigger "Body" or "Body(Clone)" of a car, "BodyBike" of a
// motorbike). When it wakes it lists the vehicle's named parts (`childs`), which the on-foot
// avatar binds when it gets in (AICharacterControl::BindVehicleParts). It also answers the
// trigger volumes the vehicle drives into:
//   "Finish"                 raises ParkingFlags::isFinished;
//   an object tagged "Star"  picked up when the vehicle is the player's car (StarSystem::PickUp);
//   "TouchCol", "RaceStart"  handed to the street race through OnRaceTrigger.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/avatar/VehicleParts.h"

namespace lurno {

class DetectBody : public Component {
    LURNO_COMPONENT(DetectBody)
public:
    static constexpr std::string_view kCarBody = VehicleParts::kBody;
    static constexpr std::string_view kCarBodyClone = VehicleParts::kBodyClone;
    static constexpr std::string_view kBikeBody = VehicleParts::kBodyBike;
    static constexpr std::string_view kFinish = "Finish";
    static constexpr std::string_view kRaceCheckpoint = "TouchCol";
    static constexpr std::string_view kRaceStart = "RaceStart";
    static constexpr std::string_view kPlayerBikeTag = "PlayerBike";

    // Every object of the vehicle (its root included) named in VehicleParts::kAll or tagged
    // "PlayerCar" / "PlayerBike", depth first from the root.
    std::vector<Handle<GameObject>> childs;

    // A race volume ("TouchCol", "RaceStart") met by this body; the race listens.
    static inline Event<DetectBody&, GameObject&> OnRaceTrigger;

    // Whether `name` names a body volume of a car or a motorbike.
    static bool IsBodyVolume(std::string_view name);
    // The vehicle's root: the topmost ancestor of the volume.
    GameObject& vehicleRoot() const;
    // The first listed part of that name, or null.
    GameObject* FindPart(std::string_view name) const;

    // Lists the parts again (a part added or renamed after the vehicle woke).
    void CollectChilds();

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace lurno
