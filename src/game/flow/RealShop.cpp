/*
 * Both buttons run one sequence, which opens the page, waits, and pays only if that page's flag is
 * still unset.
 */
#include "game/flow/RealShop.h"

#include "game/flow/OpenBrowser.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"
#include "game/profile/Wallet.h"

namespace lurno {

void RealShop::INSTAGRAM() {
    StartSequence(FollowReward(instagramAddress, std::string(ProfileKeys::kInstagram)));
}

void RealShop::YOUTUBE() {
    StartSequence(FollowReward(youtubeAddress, std::string(ProfileKeys::kYoutube)));
}

// Taken by value so the sequence owns both strings across the wait.
Sequence RealShop::FollowReward(std::string address, std::string flag) {
    OpenBrowser::OpenHTML(address);
    co_await Wait(kRewardDelaySeconds);
    // Read only now: two presses inside the wait must still pay once.
    if (BoolPrefs::GetBool(flag)) {
        co_return;
    }
    Wallet::Add(ProfileKeys::kPMoney, kFollowReward);
    Progression::AwardExperience(ProfileKeys::kPMoney, kFollowReward);
    // Presses at 0 s and 1 s wake near 4 s and 5 s; the second finds this flag set.
    BoolPrefs::SetBool(flag, true);
}

}  // namespace lurno
