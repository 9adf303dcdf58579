/*
 * Turns what is going on in the running game into short words that a script can compare or print.
 * One static table pairs a name and a hint of its values with a function that does the reading.
 * These functions look their objects up anew at every read, so no row holds a pointer across a
 * scene change. They draw on components in the loaded scenes, static flags, the minigame's manager
 * handles, stored profile values and the data folder. Where the object is missing, a row answers
 * with a fallback such as "none", "false", "0" or an empty text.
 */
#include "app/ScriptStates.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/bike/RiderAnimation.h"
#include "game/car/WaterDriving.h"
#include "game/custom/ClothChange.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/SceneCanvas.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameStates.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"
#include "game/modes/ModeManager.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/ParkingSystem.h"
#include "game/phone/Phone.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// The map's avatar, or null outside the maps.
const AICharacterControl* Avatar() {
    // An object of the right name without the component does not end the search; the next loaded
    // scene is tried.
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
        // The walk is not cut short at a match, so the null test keeps the first wardrobe found
        // and makes the later visits, in this scene and the following ones, do nothing.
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
        // The comma goes in front of every name but the first: "A" and "B" give "A", then "A,B".
        // Order is kept as given, so a caller that wants it sorted must sort first.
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
    // A canvas without a parking mission gives null just as a missing canvas does, so callers need
    // one check.
    return canvas != nullptr ? canvas->GetComponent<ParkingSystem>() : nullptr;
}

// The active scene's phone, or null where there is none.
const Phone* ScenePhone() {
    GameObject* system = SceneManager::Find(AdvertManager::kPhoneSystemName);
    // The phone is taken from the system object's first child by position, not by name; the child
    // count is checked before indexing. Putting another child in front of it would make this row
    // read "none".
    GameObject* root =
        system != nullptr && system->childCount() > 0 ? system->children()[0].get() : nullptr;
    return root != nullptr ? root->GetComponent<Phone>() : nullptr;
}

// Keeps the order it is given: 3 and 1 become "3,1". An empty list reads "none", so a script has a
// word to expect.
std::string Joined(std::vector<int32_t> numbers) {
    if (numbers.empty()) {
        return "none";
    }
    std::string joined;
    for (const int32_t number : numbers) {
        joined += joined.empty() ? "" : ",";
        joined += std::to_string(number);
    }
    return joined;
}

// The numbers n of the "Photo<n>.png" files in the data folder, lowest first.
std::vector<int32_t> PhotoFiles() {
    std::vector<int32_t> numbers;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, and the result is then an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Root(), error)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view kPrefix = "Photo";
        constexpr std::string_view kSuffix = ".png";
        // At least one character must stand between prefix and suffix: "Photo.png" has 9
        // characters, exactly 5 + 4, and is skipped, while "Photo7.png" has 10 and goes on. This
        // also keeps the length passed to substr below above zero.
        if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
            !name.ends_with(kSuffix)) {
            continue;
        }
        const std::string digits =
            name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        // Digits alone are accepted, which keeps out signs and letters, and at most eight of them,
        // so the largest value, 99999999, fits an int and std::stoi cannot throw. Leading zeros
        // are dropped: "Photo007.png" counts as 7.
        if (std::all_of(digits.begin(), digits.end(),
                        [](char c) { return c >= '0' && c <= '9'; }) &&
            digits.size() < 9) {
            numbers.push_back(std::stoi(digits));
        }
    }
    // Directory iteration has no promised order, so without the sort the same files could read
    // differently from one run to the next.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string Word(bool value) {
    return value ? "true" : "false";
}

// Built on the first call and kept until the program ends, so the spans and row pointers handed
// out stay valid. Only the rows are fixed here; their values are worked out when `read` is called.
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
             // currentVehicle is static and says nothing about whether anyone is seated, so
             // inVehicle has to be tested first.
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
             // Reads the stored choice, not the model, so this row answers even in a scene without
             // a dressed character and can differ from shown-items.
             for (const std::string_view category : ProfileKeys::ClothCategories()) {
                 worn.push_back(std::string(category) + "=" +
                                std::to_string(PrefsStore::GetInt(category)));
             }
             return List(worn);
         }},
        {"shown-items", "Name,...|none",
         [] {
             const ClothChange* wardrobe = Wardrobe();
             // A model that shows nothing also reads "none", because List gives that word for an
             // empty list.
             return wardrobe != nullptr ? List(wardrobe->ShownItems()) : std::string("none");
         }},
        {"avatar-meshes", "count",
         [] {
             const ClothChange* wardrobe = Wardrobe();
             std::vector<MeshRenderer*> renderers;
             // Without a model the list stays empty and the count is 0.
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
             // Cuts an instance suffix: "Bike2(Clone)" becomes "Bike2". Without a bracket, find
             // returns npos and substr keeps the whole name.
             return name.substr(0, name.find('('));
         }},
        {"bike-travel", "metres",
         [] {
             const CarSpawn* spawn = Spawner();
             const GameObject* bike = spawn != nullptr ? spawn->spawnedBike() : nullptr;
             if (bike == nullptr) {
                 return std::string("0");
             }
             // This is the straight distance from the spawn place, not the length ridden, so
             // coming back brings it down again. Height is dropped first, and the floor turns 3.9
             // metres into "3".
             glm::vec3 way = bike->transform().position() - spawn->BikePosition();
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
        {"phone", "open|shut|sliding|none",
         [] {
             const Phone* phone = ScenePhone();
             if (phone == nullptr) {
                 return std::string("none");
             }
             // The animation is tested first, so a moving phone reads "sliding" whatever phoneOpen
             // already says. A script should wait for "open" or "shut" before relying on either.
             return std::string(phone->isAnimating ? "sliding"
                                : phone->phoneOpen ? "open"
                                                   : "shut");
         }},
        {"photos", "none|N,N,...",
         [] {
             const Phone* phone = ScenePhone();
             // This is the phone's own list in its own order, while photo-files looks at the disk
             // and sorts; the two can differ.
             return Joined(phone != nullptr ? phone->photoNumbers : std::vector<int32_t>());
         }},
        {"photo-files", "none|N,N,...", [] { return Joined(PhotoFiles()); }},
        {"search-url", "the address",
         [] {
             const Phone* phone = ScenePhone();
             return phone != nullptr ? phone->searchUrl : std::string();
         }},
        {"duolane", "menu|play|over|none",
         [] {
             const GameManager* game = Managers::game.Get();
             const StateBase* state = game != nullptr ? game->currentState() : nullptr;
             // A dynamic_cast of a null pointer gives null, so a missing game or state falls
             // through both tests to "none". A state that is neither play nor over reads "menu".
             if (dynamic_cast<const GamePlayState*>(state) != nullptr) {
                 return std::string("play");
             }
             if (dynamic_cast<const GameOverState*>(state) != nullptr) {
                 return std::string("over");
             }
             return std::string(state != nullptr ? "menu" : "none");
         }},
        {"duolane-score", "N",
         [] { return std::to_string(Managers::score ? Managers::score->currentScore : 0); }},
        {"duolane-interval", "seconds",
         [] {
             // The number has three decimals, so 1.25 reads "1.250" and a script must expect that
             // exact text. Without the manager the text is empty, not "0.000".
             return Managers::difficulty
                        ? fmt::format("{:.3f}", Managers::difficulty->spawnInterval)
                        : std::string();
         }},
        {"duolane-games", "N",
         [] { return std::to_string(Managers::game ? Managers::game->stats.numberOfGames : 0); }},
        {"duolane-total", "N",
         [] { return std::to_string(Managers::game ? Managers::game->stats.totalScore : 0); }},
        {"surf-mode", "true|false", [] { return Word(ModeManager::surfMode); }},
        {"portal-mode", "true|false", [] { return Word(ModeManager::portalMode); }},
        {"in-water", "true|false", [] { return Word(WaterDriving::isCarInWater); }},
    };
    return table;
}

}  // namespace

std::span<const ScriptState> ScriptStates::All() {
    return Table();
}

// The match is exact, including case, and the first row wins if a name is entered twice. The
// returned row lives as long as the program, so the caller may keep the pointer.
const ScriptState* ScriptStates::Find(std::string_view name) {
    for (const ScriptState& state : Table()) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

}  // namespace lurno
