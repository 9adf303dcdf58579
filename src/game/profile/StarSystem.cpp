/*
 * Spawns copies of a star template at randomly drawn points of one spawn group, and turns a car's
 * touch of a star into stored counts. Start picks the number and group from the static mode flags
 * and hands them to PlaceStars, which uses up the spawn holder. PickUp raises the per-map count
 * that PlaceStars checks against the cap and CountLabel formats, so the three are linked only
 * through the profile store.
 */
#include "game/profile/StarSystem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/SoundEffects.h"
#include "game/modes/ModeManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {

StarSystem::Placement StarSystem::PlacementFor(bool surfMode, bool portalMode) {
    if (portalMode) {
        return {7, 2};
    }
    if (surfMode) {
        return {2, 1};
    }
    return {3, 0};
}

void StarSystem::Start() {
    PlaceStars(PlacementFor(ModeManager::surfMode, ModeManager::portalMode),
               gameObject().scene()->name());
}

void StarSystem::PlaceStars(Placement placement, std::string_view map) {
    GameObject* holder = starTransforms.Get();
    GameObject* group = holder != nullptr ? holder->GetChild(placement.group) : nullptr;
    if (group == nullptr || !starTemplate || !stars) {
        Log::Warning("StarSystem: {} has no spawn group {}, template or parent; no stars placed",
                     map, placement.group);
    } else {
        starOrders.clear();
        for (int i = 0; i < static_cast<int>(group->childCount()); ++i) {
            starOrders.push_back(i);
        }
        const std::string countKey = ProfileKeys::StarCountKey(map);
        for (int i = 0; i < placement.count; ++i) {
            if (starOrders.empty()) {
                Log::Warning("StarSystem: {} group {} has only {} spawn points for {} stars", map,
                             placement.group, group->childCount(), placement.count);
                break;
            }
            // The count is read before each star but only pick-ups raise it, so a map one short
            // of the cap still gets all its stars.
            const int drawn = Random::Range(0, static_cast<int>(starOrders.size()));
            // Compared without adding one, so that a damaged count at the integer limit
            // cannot wrap.
            if (PrefsStore::GetInt(countKey) >= kStarCap) {
                continue;
            }
            const int spawn = starOrders[drawn];
            starOrders.erase(starOrders.begin() + drawn);
            GameObject& star = GameObject::Instantiate(*starTemplate, stars.Get());
            star.transform().SetPosition(group->GetChild(spawn)->transform().position());
            star.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            star.SetActive(true);
        }
    }
    // Also reached after the warnings above, so the holder goes even when no star was placed. It
    // has to come last, because the spawn positions are read from its children.
    if (holder != nullptr) {
        GameObject::Destroy(*holder);
    }
}

bool StarSystem::PickUp(GameObject& star, const GameObject& body, std::string_view map) {
    if (!star.CompareTag(kStarTag) || star.isDestroyRequested()) {
        return false;
    }
    // The touching body may be any part of the car, while the tag is looked for on the topmost
    // parent only.
    const GameObject* root = &body;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (!root->CompareTag(CarSpawn::kPlayerCarTag)) {
        return false;
    }
    Wallet::Add(ProfileKeys::StarCountKey(map), 1);
    Wallet::Add(ProfileKeys::kTotalStarCount, 1);
    SoundEffects::PlaySound("CollectStar");
    GameObject::Destroy(star);
    return true;
}

std::string StarSystem::CountLabel(std::string_view map) {
    const std::string key = ProfileKeys::StarCountKey(map);
    int count = PrefsStore::GetInt(key);
    // A negative count is only shown as 0 and stays stored, whereas one past the cap is rewritten.
    // A count of 7 gives "07/25", and 30 gives "25/25".
    if (count < 0) {
        Log::Warning("StarSystem: {} holds {}; shown as 0", key, count);
        count = 0;
    }
    if (count > kStarCap) {
        count = kStarCap;
        PrefsStore::SetInt(key, count);
    }
    return fmt::format("{:02}/{}", count, kStarCap);
}

}  // namespace lurno
