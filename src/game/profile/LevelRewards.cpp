/*
 * Hands out the level rewards that are due. Refresh walks the rows from the lowest and uses one
 * profile flag per row to skip those already granted; Grant holds what each row gives, either an
 * amount added to the wallet or a preference that is set.
 */
#include "game/profile/LevelRewards.h"

#include "engine/store/PrefsStore.h"
#include "game/profile/AnalyticsEvents.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Wallet.h"

namespace lurno {

LevelRewards::Result LevelRewards::Refresh(int32_t level) {
    Result result;
    // The row limit is tested before the lookup in kLevels. Level 12 reaches rows 1 to 3 (levels
    // 3, 7 and 10) and stops at row 4, which needs 14.
    for (int row = 1; row <= kRowCount && level >= kLevels[row - 1]; ++row) {
        const std::string flag = ProfileKeys::LevelRewardKey(row);
        if (!BoolPrefs::GetBool(flag)) {
            Grant(row);
            BoolPrefs::SetBool(flag, true);
            result.granted = true;
        }
        result.reachedRows = row;
    }
    return result;
}

void LevelRewards::Grant(int row) {
    switch (row) {
        case 1:
            Wallet::Add(ProfileKeys::kPMoney, 3500);
            break;
        case 2:
            PrefsStore::SetInt(ProfileKeys::kDriftPointMultiplyLevel, 1);
            break;
        case 3:
            Wallet::Add(ProfileKeys::kMoney, 1250000);
            break;
        case 4:
            // Overwrites the 1 from row 2; when one call grants both, the row order leaves 2.
            PrefsStore::SetInt(ProfileKeys::kDriftPointMultiplyLevel, 2);
            AnalyticsEvents::SetEvent(ProfileKeys::kSetReached14Level, "Reached14Level");
            break;
        case 5:
            BoolPrefs::SetBool(ProfileKeys::kVideoAdsRewardMultiply, true);
            break;
        case 6:
            Wallet::Add(ProfileKeys::kMoney, 3500000);
            break;
        case 7:
            Wallet::Add(ProfileKeys::kPMoney, 15000);
            break;
        case 8:
            PrefsStore::SetInt(ProfileKeys::kNoAds, 1);
            break;
        default:
            break;
    }
}

}  // namespace lurno
