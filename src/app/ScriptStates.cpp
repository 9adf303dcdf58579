#include "app/ScriptStates.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/avatar/AICharacterControl.h"
#include "game/flow/SceneCanvas.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/ParkingSystem.h"
#include "game/profile/ProfileKeys.h"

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

// The map's parking mission, or null where there is none.
const ParkingSystem* Parking() {
    GameObject* canvas = SceneManager::Find(SceneCanvas::kName);
    return canvas != nullptr ? canvas->GetComponent<ParkingSystem>() : nullptr;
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
        {"parking", "true|false", [] { return Word(ParkingFlags::isInParking); }},
        {"crashed", "true|false",
         [] {
             const ParkingSystem* parking = Parking();
             return Word(parking != nullptr && parking->crashMenuShown());
         }},
        {"park-level", "the number",
         [] { return std::to_string(PrefsStore::GetInt(ProfileKeys::kParkLevel)); }},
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
