/*
 * On first enabling, the avatar lists the spawner's cars, uncovers the one saved for this garage
 * and hides the garage buttons. After that, trigger entries choose the current car: both a cover
 * and a bare body lead to the same class-wide fields, with the car's place in `carNames` as its
 * index. Leaving a volume only hides a button. Covers are expected to hold their car as child 0.
 */
#include "game/avatar/HumanController.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "game/custom/BodyTexture.h"
#include "game/flow/LockSystem.h"
#include "game/flow/TextNote.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

MaterialRef SharedBodyMaterial(const GameObject& body) {
    const MeshRenderer* renderer = body.GetComponent<MeshRenderer>();
    // The first material slot stands for the body's paint; null means there is no renderer or it
    // has no materials.
    return renderer != nullptr && !renderer->materials.empty() ? renderer->materials.front()
                                                               : nullptr;
}

}  // namespace

void HumanController::ResetClassState() {
    SelectedCar = 0;
    LookingCloth.Reset();
    bodyMaterial.reset();
    carBody.Reset();
    lastEnteredCloth.Reset();
    lastEnteredLock.Reset();
}

std::string HumanController::BaseName(std::string_view carName) {
    if (carName.ends_with(kCarSuffix)) {
        carName.remove_suffix(kCarSuffix.size());
    }
    return std::string(carName);
}

void HumanController::RestoreBodyTexture(GameObject& body) {
    LURNO_FAIL_IF(body.parent() == nullptr, "HumanController: the body \"{}\" is not under a car",
                  body.name());
    // The saved paint is looked up by the parent's name, so the body must sit directly under its
    // car.
    BodyTexture::ApplySavedPaint(body, body.parent()->name(), true);
}

void HumanController::SelectBike() {
    TextNote::TextNotification("The motorcycle will be put in the trunk of your car.", 1.0f);
}

void HumanController::Awake() {
    // The reset belongs here and not in OnEnable after the uncovering, where it would wipe the
    // last entered cover and lock just recorded.
    ResetClassState();
}

void HumanController::OnEnable() {
    // Later enablings change nothing, so the car is not uncovered again and the buttons keep their
    // state.
    if (started_) {
        return;
    }
    started_ = true;
    carNames.clear();
    if (GameObject* spawner = carSpawn.Get()) {
        // The order of the children is what a saved car index refers to, so reordering them makes
        // old indices name other cars.
        for (const auto& car : spawner->children()) {
            carNames.push_back(car->name());
        }
    } else {
        Log::Warning("HumanController: no car spawner, so no car can be looked at");
    }
    // This needs `carNames` already filled, because the saved index is checked against it.
    UncoverLastCar();
    for (const Handle<GameObject>* button :
         {&SelectCar_Button, &Paint_Button, &SelectBike_Button, &LookCar_Button, &CloseCar_Button,
          &BuyCar_Button, &carValue}) {
        SetShown(*button, false);
    }
}

void HumanController::UncoverLastCar() {
    Scene* scene = gameObject().scene();
    // Without a scene the name is empty, matches neither garage and returns below before `scene`
    // is used.
    const std::string sceneName = scene != nullptr ? scene->name() : "";
    std::string key;
    if (sceneName == "Garage" && PrefsStore::GetInt(ProfileKeys::kIsEverEnterCarInGarage) == 1) {
        key = ProfileKeys::GarageSelectedCarKey(1);
    } else if (sceneName == "Garage2" &&
               PrefsStore::GetInt(ProfileKeys::kIsEverEnterCarInGarage2) == 1) {
        key = ProfileKeys::GarageSelectedCarKey(2);
    } else {
        return;
    }
    const int32_t index = PrefsStore::GetInt(key);
    // With three cars only 0 to 2 pass; with an empty list every index is refused.
    LURNO_FAIL_IF(index < 0 || index >= static_cast<int32_t>(carNames.size()),
                  "HumanController: {} = {} is not a car of the list", key, index);
    // "Skyline_withDoor" gives the stem "Skyline", so the cover sought is "SkylineCloth". A
    // missing cover stops the work here, while a missing lock is tolerated.
    const std::string base = BaseName(carNames[index]);
    GameObject* cloth = scene->Find(base + std::string(kClothSuffix), true);
    GameObject* lock = scene->Find(base + std::string(LockSystem::kLockSuffix), true);
    LURNO_FAIL_IF(cloth == nullptr || cloth->childCount() == 0,
                  "HumanController: the last car {} has no cover in {}", base, sceneName);
    lastEnteredCloth = cloth;
    lastEnteredLock = lock;
    GameObject& car = *cloth->GetChild(0);
    car.SetActive(true);
    // The car is a child of its cover, so deactivating the cover would hide the car too. Only the
    // cover's renderer and collider are switched off.
    if (auto* renderer = cloth->GetComponent<MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
    if (auto* collider = cloth->GetComponent<BoxCollider>()) {
        collider->SetEnabled(false);
    }
    if (lock != nullptr) {
        lock->SetActive(false);
    }
    if (GameObject* body = car.FindChild(kBodyName)) {
        RestoreBodyTexture(*body);
    }
}

void HumanController::SelectCarNamed(std::string_view carName) {
    const auto found = std::find(carNames.begin(), carNames.end(), carName);
    LURNO_FAIL_IF(found == carNames.end(), "HumanController: {} is not in the car list", carName);
    SelectedCar = static_cast<int32_t>(found - carNames.begin());
}

void HumanController::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    // A cover without a car clears the body and material but leaves SelectedCar as it was.
    if (object.CompareTag(kClothTag)) {
        SetShown(LookCar_Button, true);
        LookingCloth = object;
        GameObject* car = object.childCount() > 0 ? object.GetChild(0) : nullptr;
        GameObject* body = car != nullptr ? car->FindChild(kBodyName) : nullptr;
        carBody = body;
        bodyMaterial = body != nullptr ? SharedBodyMaterial(*body) : nullptr;
        if (car != nullptr) {
            SelectCarNamed(car->name());
        }
    } else if (object.name() == kBodyName) {
        SetShown(LookCar_Button, true);
        // The body, or the car's enter volume deeper down: the car is the cloth's child.
        GameObject* car = object.parent();
        // The climb stops at the object directly under a cover. For cover > car > door > body it
        // starts at the door, whose parent is not tagged, and ends at the car. If no cover is
        // found it ends at the topmost object, and LookingCloth becomes null.
        while (car != nullptr && car->parent() != nullptr &&
               !car->parent()->CompareTag(kClothTag)) {
            car = car->parent();
        }
        LookingCloth = car != nullptr ? car->parent() : nullptr;
        GameObject* body = car != nullptr ? car->FindChild(kBodyName) : nullptr;
        // Falling back to the touched object keeps `carBody` set, so the next line can dereference
        // it.
        carBody = body != nullptr ? body : &object;
        bodyMaterial = SharedBodyMaterial(*carBody);
        if (car != nullptr) {
            SelectCarNamed(car->name());
        }
    }
}

void HumanController::OnTriggerExit(Collider& other) {
    GameObject& object = other.gameObject();
    // The current car, its body and its material stay selected after the avatar steps away.
    if (object.CompareTag(kClothTag) || object.name() == kBodyName) {
        SetShown(LookCar_Button, false);
    } else if (object.name().find("BodyBike") != std::string::npos) {
        SetShown(SelectBike_Button, false);
    }
}

}  // namespace lurno
