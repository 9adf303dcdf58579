/*
 * Counts the quests that have something to claim and keeps two badges in step with the number.
 * Start collects the panels once, so a quest added under the panel later is not counted; from then
 * on the repeating RefreshBell asks each collected panel's hasTierToClaim. A flag per quest in the
 * profile keeps the bell from ringing again for the same quest.
 */
#include "game/profile/PhoneNotification.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/Achievement.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

void ShowBadge(Handle<GameObject>& badge, Handle<Text>& number, int count) {
    if (badge) {
        badge->SetActive(count > 0);
    }
    // At zero the old number stays in the text; only the badge object is switched off.
    if (number && count > 0) {
        number->text = std::to_string(count);
    }
}

bool SoundEffectPlaying() {
    // No audio source counts as silence, so the bell is not held back.
    const AudioSource* source = SoundEffects::source.Get();
    return source != nullptr && source->isSounding();
}

}  // namespace

void PhoneNotification::Start() {
    achievements_.clear();
    if (!achievementPanel) {
        Log::Warning("PhoneNotification: \"{}\" has no quest panel", gameObject().name());
    } else {
        for (const auto& child : achievementPanel->children()) {
            if (auto* achievement = child->GetComponent<Achievement>()) {
                achievements_.emplace_back(achievement);
                achievement->checkQuest();
            }
        }
    }
    InvokeRepeating([this] { RefreshBell(); }, 0.0f, kRefreshSeconds);
}

int PhoneNotification::RefreshBell() {
    int count = 0;
    for (const auto& handle : achievements_) {
        // Asked of the tiers, not of the panel's slider: once a tier is reached the panel shows
        // the next goal, so a quest already claimable when the phone starts, or when its list
        // was last opened, would never count.
        const Achievement* achievement = handle.Get();
        if (achievement == nullptr || !achievement->hasTierToClaim()) {
            continue;
        }
        const std::string& quest = achievement->questSavingName;
        ++count;
        const std::string rung = ProfileKeys::QuestRungKey(quest);
        // While another effect sounds the flag stays unset, so the ring is put off to a later
        // recount, provided the quest still has a tier to claim then. The quest is counted either
        // way.
        if (!BoolPrefs::GetBool(rung) && !SoundEffectPlaying()) {
            SoundEffects::PlaySound("Dingaling");
            DeviceServices::Current().Vibrate();
            BoolPrefs::SetBool(rung, true);
        }
    }
    ShowBadge(notificationBell, notificationNumber, count);
    ShowBadge(notificationBell2, notificationNumber2, count);
    return count;
}

}  // namespace lurno
