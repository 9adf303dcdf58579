// The ladder of level rewards: eight rows, each granted once when the player's level first
// reaches its threshold, on the garage menu's level refresh. A row's flag
// ("LevelReward_" + row) records that it was granted; only a cloud restore ever clears it.
#pragma once

#include <array>
#include <cstdint>

namespace lurno {

class LevelRewards {
public:
    static constexpr int kRowCount = 8;
    // The level each row needs, in row order.
    static constexpr std::array<int32_t, kRowCount> kLevels{3, 7, 10, 14, 19, 24, 29, 34};

    struct Result {
        int reachedRows = 0;   // rows 1..reachedRows are reached (and so granted by now)
        bool granted = false;  // at least one row was granted by this call
    };

    // Walks the rows in order and stops at the first one whose level is not reached; grants
    // each reached row whose flag is still false, then sets its flag.
    static Result Refresh(int32_t level);

private:
    static void Grant(int row);
};

}  // namespace lurno
