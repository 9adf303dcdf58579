/*
 * Shows by the markers which cars are still locked. Start runs LockControl, which turns each
 * marker's name into a car name, looks that up in the profile and hides or tints the marker's
 * renderers; PassiveActiveLockObj goes the other way, from a car name to its marker.
 */
#include "game/flow/LockSystem.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/avatar/HumanController.h"
#include "game/profile/BoolPrefs.h"

namespace lurno {

void LockSystem::Start() {
    LockControl();
}

void LockSystem::LockControl() {
    for (const auto& marker : gameObject().children()) {
        const std::string& name = marker->name();
        if (!name.ends_with(kLockSuffix)) {
            Log::Warning("LockSystem: the marker \"{}\" is not named after a car", name);
            continue;
        }
        // "SkylineLock" loses its last four characters, and "Skyline" plus the car suffix is the
        // key under which ownership is kept.
        const std::string car = name.substr(0, name.size() - kLockSuffix.size()) +
                                std::string(HumanController::kCarSuffix);
        const bool owned = BoolPrefs::GetBool(car);
        std::vector<MeshRenderer*> renderers;
        marker->GetComponentsInChildren(renderers, true);
        for (MeshRenderer* renderer : renderers) {
            // Only the renderers go off; the marker object stays active and can still be switched
            // by PassiveActiveLockObj.
            if (owned) {
                renderer->SetEnabled(false);
            } else if (Material* material = renderer->material()) {
                material->color = close;
            }
        }
    }
}

void LockSystem::PassiveActiveLockObj(std::string_view carName, bool shown) {
    const std::string marker = HumanController::BaseName(carName) + std::string(kLockSuffix);
    if (GameObject* found = gameObject().FindChild(marker)) {
        found->SetActive(shown);
    } else {
        Log::Warning("LockSystem: no lock marker \"{}\"", marker);
    }
}

}  // namespace lurno
