// The garage menu, one per garage scene. It keeps the player's level, experience and balances
// on screen (the level refresh every 4 s, which also grants level rewards, and the balance
// refresh every 3 s), opens and closes the level reward panel, shows each map's stars and
// reports the player's experience to the leaderboard when it starts. It also runs the title
// menu, the walk among the covered cars (look, close, buy, paint, choose the car to drive), the
// map list with its map unlocks and the way out to the other screens.
//
// Parts the scene leaves empty are skipped; a missing panel animator logs and the button does
// nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class BuyCar;
class FollowCamera;
class GameObject;
class LockSystem;
class PaintCar;
class Slider;
class Text;
class ThirdPersonUserControl;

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

    Handle<GameObject> titleMenu;
    Handle<GameObject> walkingControls;
    // Carries the Characters component.
    Handle<GameObject> characterSelection;
    Handle<GameObject> phoneSystem;
    Handle<GameObject> mapList;
    Handle<GameObject> paintShop;
    Handle<GameObject> credits;
    Handle<GameObject> joystick;
    Handle<GameObject> jumpButton;
    Handle<GameObject> lookCarButton;
    Handle<GameObject> closeCarButton;
    Handle<GameObject> selectCarButton;
    Handle<GameObject> paintButton;
    Handle<GameObject> buyCarButton;
    Handle<GameObject> carValue;
    // The gold offers beside the garage, put away while a car is looked at or chosen.
    Handle<GameObject> shop;
    // The shop that shows the price of a car that is not owned yet.
    Handle<BuyCar> buyCar;
    Handle<LockSystem> lockSystem;
    // The buttons of the maps that must be unlocked; their children named "...Lock..." are the
    // lock decorations.
    Handle<GameObject> Desert2;
    Handle<GameObject> SnowyMountain;
    Handle<GameObject> Desert;
    Handle<GameObject> Forest;
    // Looks at a car from here (car-local position and the point looked at, car-local).
    glm::vec3 carViewOffset{3.6f, 1.7f, 4.8f};
    glm::vec3 carViewTarget{0.0f, 0.6f, 0.0f};
    // The avatar's walking and the camera that follows him: both run only while he walks
    // (after Start, and not while a car is looked at or painted).
    Handle<ThirdPersonUserControl> walking;
    Handle<FollowCamera> followCamera;
    // The paint shop: the car view camera, the body's texture and painting itself.
    Handle<PaintCar> paintCar;
    // The first paint of a car that has no default colour of its own.
    glm::vec4 bodyTextureColor{0.8f, 0.8f, 0.8f, 1.0f};

    // The avatar once it is the player; cleared when a garage menu wakes.
    static inline Handle<GameObject> player;

    static constexpr float kFirstRewardPanelSeconds = 2.5f;
    // The one car whose body unwrap turns decals the other way round.
    static constexpr std::string_view kMirroredUnwrapCar = "Skyline_withDoor";

    // Unlock price of a map by its button name; 0 for a map that is always open.
    static int32_t MapUnlockPrice(std::string_view mapName);

    // Sets the first level, mirrors it into its quest counter, redraws the level display, and
    // grants the level rewards reached.
    void LevelRefresh();
    void BalanceRefresh();
    void RefreshStarTexts();
    // Button handler: opens the panel (closing it by itself 4.5 s later) or closes it.
    void LevelRewardPanel();
    // The result only logs: "Update Score Success" or "Update Score Fail".
    void ReportScore();

    void StartButton();
    // `mapName` is the pressed map button's name: opens the map, or unlocks a locked one.
    void OpenScene(std::string_view mapName);
    void ChangeScenetoGarageMenu();
    void ChangeScenetoCharacters();
    void Exit();
    void ShowCredits(bool shown);
    void Scenes_Passive();
    void HumanJump();
    void Paint();
    void PaintBack();
    void LookCar();
    void CloseCar();
    void BuyCar_activeButtons();
    void Enter();

protected:
    void Awake() override;
    void Start() override;

private:
    void TurnArrow(float degrees);
    GameObject* MapButton(std::string_view mapName) const;
    static void RemoveLockChildren(GameObject& mapButton);
    // Cover over the car (true) or the car shown instead of its cover.
    static void Cover(GameObject& cloth, bool covered);
    void ShowCarControls();
    void ShowWalkControls();
    void ViewCar(bool looking);
    void Walk(bool walking);
    void ShowStick(bool shown);

    bool rewardPanelClosePending_ = false;
    // The camera's pose before it turned to a car, to go back to when the car is closed.
    struct SavedView {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::optional<SavedView> savedView_;
};

}  // namespace lurno
