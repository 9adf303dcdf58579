// The garage menu, one per garage scene. It keeps the player's level, experience and balances
// on screen (the level refresh every 4 s, which also grants level rewards, and the balance
// refresh every 3 s), opens and closes the level reward panel, shows each map's stars and
// reports the player's experience to the leaderboard when it starts.
//
// Parts the scene leaves empty are skipped; a missing panel animator logs and the button does
// nothing else.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class Slider;
class Text;

class Menu : public Component {
    LURNO_COMPONENT(Menu)
public:
    static constexpr float kLevelRefreshSeconds = 4.0f;
    static constexpr float kBalanceFirstSeconds = 1.0f;
    static constexpr float kBalanceRefreshSeconds = 3.0f;
    static constexpr float kRewardPanelCloseSeconds = 4.5f;
    static constexpr const char* kRewardPanelOpenState = "LevelRewards_OpenPanelAnim";
    static constexpr const char* kRewardPanelClosedState = "LevelRewards_ClosePanelAnim";

    Handle<Text> levelCount_Text;
    Handle<Text> totalExp_Text;
    Handle<Slider> expSlider;
    // One per level reward row, in row order; reached rows turn green.
    std::vector<Handle<Text>> levelRewards_Texts;
    // Its parent carries the panel's PanelAnimator; its first child is the arrow.
    Handle<GameObject> levelRewardOpenClose_Button;
    Handle<Text> MoneyText;
    Handle<Text> PMoneyText;
    // One per map button, two levels below the button named after the map.
    std::vector<Handle<Text>> mapStarTexts;
    std::string leaderboardId;

    // Sets the first level, mirrors it into its quest counter, redraws the level display, and
    // grants the level rewards reached.
    void LevelRefresh();
    void BalanceRefresh();
    void RefreshStarTexts();
    // Button handler: opens the panel (closing it by itself 4.5 s later) or closes it.
    void LevelRewardPanel();
    // The result only logs: "Update Score Success" or "Update Score Fail".
    void ReportScore();

protected:
    void Start() override;

private:
    void TurnArrow(float degrees);

    bool rewardPanelClosePending_ = false;
};

}  // namespace lurno
