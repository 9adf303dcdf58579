#include "app/ScriptStates.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/car/WaterDriving.h"
#include "game/modes/ModeManager.h"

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
        {"surf-mode", "true|false", [] { return Word(ModeManager::surfMode); }},
        {"portal-mode", "true|false", [] { return Word(ModeManager::portalMode); }},
        {"in-water", "true|false", [] { return Word(WaterDriving::isCarInWater); }},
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
