#include "app/ScriptStates.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/bike/RiderAnimation.h"
#include "game/flow/CarSpawn.h"

namespace lurno {
namespace {

// The map's avatar, or null outside the maps.
const AICharacterControl* Avatar() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (GameObject* avatar = scene->Find(AICharacterControl::kName)) {
            if (const auto* control = avatar->GetComponent<AICharacterControl>()) {
                return control;
            }
        }
    }
    return nullptr;
}

// The map's car spawner, or null outside the maps.
const CarSpawn* Spawner() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (GameObject* spawner = scene->Find("CarSpawn")) {
            if (const auto* spawn = spawner->GetComponent<CarSpawn>()) {
                return spawn;
            }
        }
    }
    return nullptr;
}

std::string Word(bool value) {
    return value ? "true" : "false";
}

const std::array<ScriptState, 6>& Table() {
    static const std::array<ScriptState, 6> table{{
        {"in-vehicle", "true|false",
         [] {
             const AICharacterControl* avatar = Avatar();
             return Word(avatar != nullptr && avatar->inVehicle);
         }},
        {"vehicle", "car|bike|none",
         [] {
             const AICharacterControl* avatar = Avatar();
             if (avatar == nullptr || !avatar->inVehicle) {
                 return std::string("none");
             }
             return std::string(
                 AICharacterControl::currentVehicle == AICharacterControl::kBike ? "bike" : "car");
         }},
        {"button-usable", "true|false",
         [] {
             const AICharacterControl* avatar = Avatar();
             return Word(avatar != nullptr && avatar->isUseableButton);
         }},
        {"bike", "Bike1|Bike2|Bike3|none",
         [] {
             const CarSpawn* spawn = Spawner();
             const GameObject* bike = spawn != nullptr ? spawn->spawnedBike() : nullptr;
             if (bike == nullptr) {
                 return std::string("none");
             }
             const std::string& name = bike->name();
             return name.substr(0, name.find('('));
         }},
        {"bike-travel", "metres",
         [] {
             const CarSpawn* spawn = Spawner();
             const GameObject* bike = spawn != nullptr ? spawn->spawnedBike() : nullptr;
             if (bike == nullptr) {
                 return std::string("0");
             }
             glm::vec3 way = bike->transform().position() - spawn->transform().position() -
                             glm::vec3(CarSpawn::kBikeOffset, 0.0f, 0.0f);
             way.y = 0.0f;
             return std::to_string(static_cast<int>(std::floor(glm::length(way))));
         }},
        {"ragdoll", "true|false", [] { return Word(RiderAnimation::isRagdoll); }},
    }};
    return table;
}

}  // namespace

std::span<const ScriptState> ScriptStates::All() {
    return Table();
}

const ScriptState* ScriptStates::Find(std::string_view name) {
    for (const ScriptState& state : Table()) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

}  // namespace lurno
