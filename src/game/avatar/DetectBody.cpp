/*
 * Waking climbs from the trigger volume to the top of the vehicle and gathers the matching parts
 * below it into `childs`, which FindPart then searches by name. A trigger entry is tested for the
 * finish, then a star, then a race volume, and the first match ends the handling. When a vehicle
 * is cloned, the list is rebound through the clone map.
 */
#include "game/avatar/DetectBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/flow/CarSpawn.h"
#include "game/modes/ParkingFlags.h"
#include "game/profile/StarSystem.h"

namespace lurno {
namespace {

bool IsPartName(std::string_view name) {
    return std::find(VehicleParts::kAll.begin(), VehicleParts::kAll.end(), name) !=
           VehicleParts::kAll.end();
}

}  // namespace

bool DetectBody::IsBodyVolume(std::string_view name) {
    return name == kCarBody || name == kCarBodyClone || name == kBikeBody;
}

GameObject& DetectBody::vehicleRoot() const {
    GameObject* root = &gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root;
}

GameObject* DetectBody::FindPart(std::string_view name) const {
    for (const Handle<GameObject>& part : childs) {
        // A part destroyed since the list was made is skipped, and of two parts with one name the
        // first collected wins.
        if (part && part->name() == name) {
            return part.Get();
        }
    }
    return nullptr;
}

void DetectBody::CollectChilds() {
    // Emptying the list first lets CollectChilds run again without listing a part twice.
    childs.clear();
    GameObject& root = vehicleRoot();
    const auto visit = [this](GameObject& object) {
        if (IsPartName(object.name()) || object.CompareTag(CarSpawn::kPlayerCarTag) ||
            object.CompareTag(kPlayerBikeTag)) {
            childs.emplace_back(object);
        }
    };
    root.ForEachDescendant(visit);
}

void DetectBody::Awake() {
    CollectChilds();
}

void DetectBody::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (object.name() == kFinish) {
        ParkingFlags::isFinished = true;
        return;
    }
    if (object.CompareTag(StarSystem::kStarTag)) {
        StarSystem::PickUp(object, gameObject(), SceneManager::ActiveSceneName());
        return;
    }
    if (object.name() == kRaceCheckpoint || object.name() == kRaceStart) {
        OnRaceTrigger.Invoke(*this, object);
    }
}

void DetectBody::RemapReferences(const CloneMap& map) {
    // Without this a cloned vehicle's list would still refer to the source vehicle's parts.
    for (Handle<GameObject>& part : childs) {
        map.Remap(part);
    }
}

}  // namespace lurno
