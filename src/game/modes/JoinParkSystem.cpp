/*
 * Fills the parking offer's texts from the saved progress when the zone is enabled, and fades its
 * panel as the player's car enters and leaves. Both trigger handlers pass the same hull test and
 * share one fade sequence, so the panel follows the latest crossing.
 */
#include "game/modes/JoinParkSystem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/CarSpawn.h"
#include "game/modes/ModeManager.h"
#include "game/modes/ZoneFade.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

bool JoinParkSystem::IsPlayerCarHull(const Collider& other) {
    if (dynamic_cast<const MeshCollider*>(&other) == nullptr) {
        return false;
    }
    // The tag is looked for on the topmost ancestor, so the hull may sit at any depth in the car.
    const GameObject* root = &other.gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root->CompareTag(CarSpawn::kPlayerCarTag);
}

void JoinParkSystem::OnEnable() {
    // The modes are tested on the first enabling only; later ones go straight to the texts.
    if (!modesChecked_) {
        modesChecked_ = true;
        if (ModeManager::surfMode || ModeManager::portalMode) {
            gameObject().SetActive(false);
            return;
        }
    }
    // The saved level counts from 0: a value of 2 shows "Level: 3" and 46000 money. An extra
    // reward of 3 shows 150 gold.
    const int parkLevel = PrefsStore::GetInt(ProfileKeys::kParkLevel);
    if (levelText) {
        levelText->text = std::string(kLevelPrefix) + std::to_string(parkLevel + 1);
    }
    if (rewardText) {
        rewardText->text = std::to_string(OfferedMoney(parkLevel));
    }
    if (extraRewardText) {
        extraRewardText->text =
            std::to_string(OfferedGold(PrefsStore::GetInt(ProfileKeys::kExtraRewardParking)));
    }
}

void JoinParkSystem::OnTriggerEnter(Collider& other) {
    if (IsPlayerCarHull(other)) {
        StartFade(true);
    }
}

void JoinParkSystem::OnTriggerExit(Collider& other) {
    if (IsPlayerCarHull(other)) {
        StartFade(false);
    }
}

void JoinParkSystem::StartFade(bool fadeIn) {
    // Stops a fade still running, or a quick drive through would have two sequences setting the
    // same panel.
    StopSequence(fade_);
    fade_ = StartSequence(ZoneFade::Fade(joinPark_Panel, fadeIn));
}

}  // namespace lurno
