/*
 * Counts the current game's points beside the lasting totals in the game manager's stats.
 * ResetScore zeroes only the current game, and AddPoint raises both and redraws the text.
 */
#include "game/minigame/ScoreManager.h"

#include <algorithm>
#include <string>

#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

void ScoreManager::ResetScore() {
    currentScore = 0;
    highScore = Managers::game ? Managers::game->stats.highScore : 0;
    if (Text* text = scoreText.Get()) {
        text->text = std::to_string(currentScore);
    }
}

void ScoreManager::AddPoint() {
    ++currentScore;
    if (GameManager* game = Managers::game.Get()) {
        ++game->stats.totalScore;
        // The best game of the run, which a player expects the statistics to show.
        game->stats.highScore = std::max(game->stats.highScore, currentScore);
        highScore = game->stats.highScore;
    }
    if (Text* text = scoreText.Get()) {
        text->text = std::to_string(currentScore);
    }
    // Kept in the preferences apart from the stats, so the quest counts a point even without a
    // game manager.
    PrefsStore::SetInt(ProfileKeys::kQuestMiniGameTotalScoreCount,
                       PrefsStore::GetInt(ProfileKeys::kQuestMiniGameTotalScoreCount) + 1);
}

}  // namespace lurno
