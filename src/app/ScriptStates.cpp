#include "app/ScriptStates.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PrefsStore.h"
#include "game/avatar/AICharacterControl.h"
#include "game/bike/RiderAnimation.h"
#include "game/custom/ClothChange.h"
#include "game/flow/CarSpawn.h"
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

// The dressed model of the scene (the walking man, or the character scene's model), or null.
const ClothChange* Wardrobe() {
    const ClothChange* found = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&found](GameObject& object) {
            if (found == nullptr) {
                found = object.GetComponent<ClothChange>();
            }
        });
    }
    return found;
}

// Names joined by commas, or "none".
std::string List(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : ",") + name;
    }
    return out.empty() ? std::string("none") : out;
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

// The map's parking mission, or null where there is none.
const ParkingSystem* Parking() {
    GameObject* canvas = SceneManager::Find(SceneCanvas::kName);
    return canvas != nullptr ? canvas->GetComponent<ParkingSystem>() : nullptr;
}

std::string Word(bool value) {
    return value ? "true" : "false";
}

const std::vector<ScriptState>& Table() {
    static const std::vector<ScriptState> table{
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
        {"outfit", "Category=index,...",
         [] {
             std::vector<std::string> worn;
             for (const std::string_view category : ProfileKeys::ClothCategories()) {
                 worn.push_back(std::string(category) + "=" +
                                std::to_string(PrefsStore::GetInt(category)));
             }
             return List(worn);
         }},
        {"shown-items", "Name,...|none",
         [] {
             const ClothChange* wardrobe = Wardrobe();
             return wardrobe != nullptr ? List(wardrobe->ShownItems()) : std::string("none");
         }},
        {"avatar-meshes", "count",
         [] {
             const ClothChange* wardrobe = Wardrobe();
             std::vector<MeshRenderer*> renderers;
             if (wardrobe != nullptr) {
                 wardrobe->gameObject().GetComponentsInChildren(renderers);
             }
             return std::to_string(renderers.size());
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
        {"parking", "true|false", [] { return Word(ParkingFlags::isInParking); }},
        {"crashed", "true|false",
         [] {
             const ParkingSystem* parking = Parking();
             return Word(parking != nullptr && parking->crashMenuShown());
         }},
        {"park-level", "the number",
         [] { return std::to_string(PrefsStore::GetInt(ProfileKeys::kParkLevel)); }},
    };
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
