#include "game/avatar/Characters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/Menu.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

void Characters::SetTag() {
    GameObject* avatar = human.Get();
    if (avatar == nullptr) {
        Log::Warning("Characters: no avatar to make the player");
        return;
    }
    Menu::player = avatar;
    avatar->SetTag(kPlayerTag);
    avatar->SetActive(true);
}

void Characters::AllHumanJump() {
    PrefsStore::SetInt(ProfileKeys::kQuestJumpCount,
                       PrefsStore::GetInt(ProfileKeys::kQuestJumpCount) + 1);
}

}  // namespace lurno
