/*
 * Sets up the game's parts as each state is entered. The states reach those parts through the
 * Managers handles and skip one that is absent. Play turns spawning on and game over turns it off,
 * while the score is reset on entering the menu or play.
 */
#include "game/minigame/GameStates.h"

#include "engine/core/Time.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/UIManager.h"

namespace lurno {

void MenuState::OnActivate() {
    if (UIManager* ui = Managers::ui.Get()) {
        ui->ShowPanel(false);
        ui->ActivateUI(UIManager::Screen::MainMenu);
    }
    if (GameManager* game = Managers::game.Get()) {
        game->isGameActive = false;
    }
    if (ScoreManager* score = Managers::score.Get()) {
        score->ResetScore();
    }
}

void GamePlayState::OnActivate() {
    if (UIManager* ui = Managers::ui.Get()) {
        ui->ShowPanel(false);
        ui->ActivateUI(UIManager::Screen::Game);
    }
    if (DifficultyManager* difficulty = Managers::difficulty.Get()) {
        // Done before StartSpawning, so a new game doesn't begin at the pace the last one reached.
        difficulty->ResetDifficulty();
    }
    if (GameManager* game = Managers::game.Get()) {
        game->isGameActive = true;
    }
    if (ScoreManager* score = Managers::score.Get()) {
        score->ResetScore();
    }
    if (SpawnManager* spawn = Managers::spawn.Get()) {
        spawn->StartSpawning();
    }
    startTime_ = Time::timeAsDouble();
}

void GamePlayState::OnDeactivate() {
    if (GameManager* game = Managers::game.Get()) {
        // Subtracted as doubles and only then narrowed, so a long-running clock doesn't cost
        // precision.
        game->stats.timeSpent += static_cast<float>(Time::timeAsDouble() - startTime_);
    }
}

void GameOverState::OnActivate() {
    GameManager* game = Managers::game.Get();
    if (game != nullptr) {
        game->isGameActive = false;
        ++game->stats.numberOfGames;
    }
    if (UIManager* ui = Managers::ui.Get()) {
        // The score is still that of the finished game, since this state doesn't reset it.
        ui->OpenGameOver(Managers::score ? Managers::score->currentScore : 0);
    }
    if (AudioManager* audio = Managers::audio.Get()) {
        audio->PlayLose();
    }
    if (SpawnManager* spawn = Managers::spawn.Get()) {
        // Spawning stops before the clearing, so that no new shape follows it.
        spawn->StopSpawning();
        spawn->ClearObstacles();
    }
}

}  // namespace lurno
