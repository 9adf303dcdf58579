/*
 * Turns the stored garage choice into a live car at the spawn point and adds a random bike when
 * the mode allows one. Both vehicles go through `Place`, which prepares the copy before switching
 * it on. Start then stills the car, gives it to the vehicle camera and switches the camera's rig
 * off last.
 */
#include "game/flow/CarSpawn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/custom/BodyTexture.h"
#include "game/flow/Options.h"
#include "game/flow/SceneCanvas.h"
#include "game/modes/ModeManager.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

std::string CarSpawn::SelectedCarKey() {
    return ProfileKeys::GarageSelectedCarKey(PrefsStore::GetInt(ProfileKeys::kUsingGarage));
}

// Position, paint, rotation and tag are all set before the copy is activated, so parts that wake
// with it find the final values. An empty tag leaves the template's own tag in place.
GameObject& CarSpawn::Place(const GameObject& original, const glm::vec3& position,
                            std::string_view tag, bool playerPaint) {
    GameObject& copy = GameObject::Instantiate(original);
    copy.transform().SetPosition(position);
    // The player's car wears the paint job saved in the garage.
    if (playerPaint) {
        GameObject* body = copy.FindChild(BodyTexture::kCarBodyName);
        if (body == nullptr) {
            body = copy.FindChild(BodyTexture::kBodyName);
        }
        // A car without a body has no paint to wear.
        if (body != nullptr) {
            // The template's name identifies the car here, whatever the copy is called.
            body->AddComponent<BodyTexture>().carName = original.name();
        }
    }
    copy.transform().SetRotation(transform().rotation());
    // Before it wakes: its parts list the vehicle by its tag.
    if (!tag.empty()) {
        copy.SetTag(std::string(tag));
    }
    copy.SetActive(true);  // templates are kept inactive
    return copy;
}

void CarSpawn::Start() {
    GameObject* rig = SceneManager::Find(CarCamera::kRigName);
    CarCamera* camera = rig != nullptr ? rig->GetComponent<CarCamera>() : nullptr;
    if (camera == nullptr) {
        Log::Warning("CarSpawn: no '{}' with a Vexo_Camera in the scene", CarCamera::kRigName);
    }

    const std::string key = SelectedCarKey();
    int index = PrefsStore::GetInt(key);
    // The first template is checked before the index because it is the fallback: index 0 is then
    // known to be usable below.
    if (Cars.empty() || !Cars.front()) {
        Log::Warning("CarSpawn: '{}' has no car templates; no car placed", gameObject().name());
        // Returning here also skips the bike and leaves the camera rig switched on.
        return;
    }
    // With 3 templates, a stored -1 or 3 falls back to 0, and so does an index whose slot is
    // empty. The stored value itself is not corrected.
    if (index < 0 || index >= static_cast<int>(Cars.size()) || !Cars[index]) {
        Log::Warning("CarSpawn: '{}' = {} names no car of {}; placing '{}'", key, index,
                     Cars.size(), Cars.front()->name());
        index = 0;
    }
    GameObject& car = Place(*Cars[index], transform().position(), kPlayerCarTag, true);
    spawnedCar_ = car;
    // Nobody sits in it yet: the touch panel must not drive it, and it stands silent.
    if (auto* controller = car.GetComponent<CarController>()) {
        controller->canControl = false;
        controller->KillEngine();
    }

    if (!ModeManager::surfMode && !ModeManager::portalMode) {
        SpawnBike();
    }
    if (camera != nullptr) {
        camera->SetPlayerCar(car);
    }
    // The rig goes off even when it carries no CarCamera.
    if (rig != nullptr) {
        rig->SetActive(false);
    }
}

void CarSpawn::SpawnBike() {
    // Five bikes give 3 choices and two give 2; an empty list returns before the draw.
    const int choices = std::min(static_cast<int>(Bikes.size()), kBikeChoices);
    if (choices == 0) {
        return;
    }
    const Handle<GameObject>& bike = Bikes[Random::Range(0, choices)];
    if (!bike) {
        Log::Warning("CarSpawn: '{}' has an empty bike slot; no bike placed", gameObject().name());
        return;
    }
    spawnedBike_ = Place(*bike, BikePosition(), kPlayerBikeTag);
}

glm::vec3 CarSpawn::BikePosition() const {
    // Measured along the spawn point's own right axis; `Place` gives both vehicles the same
    // rotation, so they stand side by side at any heading.
    return transform().position() + transform().right() * kBikeOffset;
}

}  // namespace lurno
