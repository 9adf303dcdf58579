/*
 * Makes the linked avatar the current player, and counts jumps towards the quest total.
 */
#include "game/avatar/Characters.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/Menu.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {

void Characters::SetTag() {
    // The handle is resolved once and checked before the shared Menu::player is replaced.
    GameObject* avatar = human.Get();
    LURNO_FAIL_IF(avatar == nullptr, "Characters: no avatar to make the player");
    Menu::player = avatar;
    avatar->SetTag(kPlayerTag);
    avatar->SetActive(true);
}

void Characters::AllHumanJump() {
    Wallet::Add(ProfileKeys::kQuestJumpCount, 1);
}

}  // namespace lurno
