/*
 * Turns a trigger contact into a throw: the collider is traced up to its root, the root is checked
 * for the car's tag, and the linked portal is handed to PortalSystem, which moves the car.
 */
#include "game/modes/Teleport.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/SceneCanvas.h"
#include "game/modes/PortalSystem.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {

void Teleport::Start() {
    if (!portalSystem) {
        if (GameObject* canvas = SceneManager::Find(SceneCanvas::kName)) {
            portalSystem = canvas->GetComponent<PortalSystem>();
        }
    }
    // Static, so one started portal opens the way for them all.
    isCanTeleport = true;
}

void Teleport::OnTriggerEnter(Collider& other) {
    if (other.isTrigger || !isCanTeleport) {
        return;
    }
    // The tag is read on the root, so a collider on a child of the car counts too.
    const GameObject* root = &other.gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (!root->CompareTag(CarSpawn::kPlayerCarTag)) {
        return;
    }
    GameObject* linked = otherPortal.Get();
    PortalSystem* portals = portalSystem.Get();
    if (linked == nullptr || portals == nullptr || !gameObject().activeInHierarchy() ||
        !linked->activeInHierarchy()) {
        return;
    }
    portals->CalculateCarTransforms(*linked);
    Wallet::Add(ProfileKeys::kQuestUsePortalCount, 1);
}

}  // namespace lurno
