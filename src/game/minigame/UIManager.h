// Duolane's screens: the main menu, the in-game interface (the score and the game-over pop-up),
// the settings and statistics pop-ups over a dimming panel. Switching screens hides the old one
// at once and shows the new one 0.3 s later.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class StatsUI;
class Text;

class UIManager : public Component {
    LURNO_COMPONENT(UIManager)
public:
    enum class Screen { MainMenu, Game };
    static constexpr float kSwitchSeconds = 0.3f;

    Handle<GameObject> mainMenu;
    Handle<GameObject> inGameUI;
    Handle<GameObject> gameOverPopUp;
    Handle<Text> gameOverScore;
    // The settings and statistics pop-ups.
    std::vector<Handle<GameObject>> popUps;
    Handle<GameObject> activePopUp;
    Handle<GameObject> panel;
    Handle<StatsUI> stats;
    // The title's glow, on while the menu shows.
    Handle<GameObject> titleEffect;

    void ActivateUI(Screen screen);
    void ShowPanel(bool shown);
    // "Score: " and the score, over the dimming panel.
    void OpenGameOver(int score);
    void OpenPopUp(GameObject& popUp);
    void ClosePopUp();

    // Buttons.
    void ContinueButton();
    void RestartButton();
    void HomeButton();
    void GameOverBackButton();
    void SettingsButton();
    void PlayerStatsButton();
    void SoundButton();
    // Leaving the game from the phone: the menu is shown again and the score reset; the state
    // stays as it is.
    void CloseFromPhone();

private:
    Sequence Switch(Screen screen);
    SequenceHandle switching_;
};

}  // namespace lurno
