/*
 * Shows and hides Duolane's screens and pop-ups and turns button presses into state changes. Most
 * buttons only click and set a game state, while the screens themselves change through ActivateUI,
 * which hides at once and leaves the showing to a delayed sequence. The settings and statistics
 * pop-ups share one slot, activePopUp, and the dimming panel; the game-over pop-up uses the panel
 * but not the slot, so it is hidden by name.
 */
#include "game/minigame/UIManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameStates.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/StatsUI.h"

namespace lurno {
namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

void Click() {
    if (AudioManager* audio = Managers::audio.Get()) {
        audio->PlayClick();
    }
}

}  // namespace

void UIManager::ActivateUI(Screen screen) {
    if (screen == Screen::MainMenu) {
        SetShown(gameOverPopUp, false);
        SetShown(inGameUI, false);
    } else {
        SetShown(mainMenu, false);
        SetShown(titleEffect, false);
    }
    // A newer request replaces one still waiting: the menu asked for at 0 s and the game at 0.1 s
    // bring up only the in-game interface, at 0.4 s.
    StopSequence(switching_);
    switching_ = StartSequence(Switch(screen));
}

Sequence UIManager::Switch(Screen screen) {
    co_await Wait(kSwitchSeconds);
    if (screen == Screen::MainMenu) {
        SetShown(mainMenu, true);
        SetShown(titleEffect, true);
    } else {
        SetShown(inGameUI, true);
    }
}

void UIManager::ShowPanel(bool shown) {
    SetShown(panel, shown);
}

void UIManager::OpenGameOver(int score) {
    if (Text* text = gameOverScore.Get()) {
        text->text = "Score: " + std::to_string(score);
    }
    ShowPanel(true);
    SetShown(gameOverPopUp, true);
}

// Closing comes first because it also hides the panel, which must be on again for the new pop-up.
// Reopening the one already shown works too: it is hidden, then shown.
void UIManager::OpenPopUp(GameObject& popUp) {
    ClosePopUp();
    ShowPanel(true);
    popUp.SetActive(true);
    activePopUp = &popUp;
}

// Harmless with no pop-up open, as SetShown skips an empty handle; the panel is hidden either way.
void UIManager::ClosePopUp() {
    SetShown(activePopUp, false);
    activePopUp = {};
    ShowPanel(false);
}

void UIManager::ContinueButton() {
    Click();
    if (GameManager* game = Managers::game.Get()) {
        game->SetState<GamePlayState>();
    }
}

// Unlike ContinueButton, clears the shapes of the last game before play is set, so the new game
// does not begin among them.
void UIManager::RestartButton() {
    Click();
    SetShown(gameOverPopUp, false);
    if (SpawnManager* spawn = Managers::spawn.Get()) {
        spawn->ClearObstacles();
    }
    if (GameManager* game = Managers::game.Get()) {
        game->SetState<GamePlayState>();
    }
}

void UIManager::HomeButton() {
    Click();
    if (GameManager* game = Managers::game.Get()) {
        game->SetState<MenuState>();
    }
}

void UIManager::GameOverBackButton() {
    Click();
    ShowPanel(false);
    if (GameManager* game = Managers::game.Get()) {
        game->SetState<MenuState>();
    }
    SetShown(gameOverPopUp, false);
}

void UIManager::SettingsButton() {
    Click();
    // The order of popUps matters: entry 0 is settings and entry 1 statistics. If the entry is
    // missing, the button only clicks.
    if (!popUps.empty() && popUps[0]) {
        OpenPopUp(*popUps[0]);
    }
}

void UIManager::PlayerStatsButton() {
    Click();
    if (popUps.size() > 1 && popUps[1]) {
        OpenPopUp(*popUps[1]);
        if (StatsUI* shown = stats.Get()) {
            shown->Refresh();
        }
    }
}

void UIManager::SoundButton() {
    Click();
    if (AudioManager* audio = Managers::audio.Get()) {
        audio->ToggleSound();
    }
}

// Sets each part directly, without the delay of ActivateUI, so the menu is in place at once. The
// slot is emptied after its pop-up is hidden, since the handle is needed for that.
void UIManager::CloseFromPhone() {
    ShowPanel(false);
    SetShown(mainMenu, true);
    SetShown(titleEffect, true);
    SetShown(inGameUI, false);
    SetShown(activePopUp, false);
    SetShown(gameOverPopUp, false);
    activePopUp = {};
    if (ScoreManager* score = Managers::score.Get()) {
        score->ResetScore();
    }
}

}  // namespace lurno
