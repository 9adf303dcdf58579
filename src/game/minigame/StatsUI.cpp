/*
 * Copies the game manager's statistics into the pop-up's texts, skipping any text that is not set.
 * Refresh runs on enabling and after ClearStats; a change to the stats at other times shows only
 * when it is called again.
 */
#include "game/minigame/StatsUI.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"

namespace lurno {

// Drops the fraction: 3725.9 s becomes 3725, shown as "01:02:05". Negative, infinite and NaN times
// count as zero, since the last two have no defined integer value.
std::string StatsUI::FormatTime(float seconds) {
    const auto whole =
        std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0LL;
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

void StatsUI::Refresh() {
    const GameManager* game = Managers::game.Get();
    // Without a game manager the texts show a default set of statistics.
    const PlayerStats stats = game != nullptr ? game->stats : PlayerStats{};
    const auto set = [](const Handle<Text>& text, std::string value) {
        if (Text* shown = text.Get()) {
            shown->text = std::move(value);
        }
    };
    set(highScoreText, std::to_string(stats.highScore));
    set(totalScoreText, std::to_string(stats.totalScore));
    set(timeSpentText, FormatTime(stats.timeSpent));
    set(numberOfGamesText, std::to_string(stats.numberOfGames));
}

void StatsUI::ClearStats() {
    if (GameManager* game = Managers::game.Get()) {
        game->stats = PlayerStats{};
    }
    Refresh();
}

}  // namespace lurno
