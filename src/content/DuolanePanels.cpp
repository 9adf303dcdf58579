/*
 * Builds the whole lane minigame for a phone screen: a framed page with a back button, a play
 * area, the menus above it, and a separate world object in the scene. The world carries the
 * managers, the two cars, the end line and the shape templates, and the managers are handed the
 * texts, panels and templates made around them. The world is built after the play area, whose
 * picture rectangle the camera needs, and before the menus, whose buttons call the UI manager.
 * Clicks go through handles looked up at the moment of the press. Finally the three top panels are
 * hidden and given to the phone.
 */
#include "content/DuolanePanels.h"

#include <functional>
#include <string>

#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/BackgroundGradient.h"
#include "game/minigame/CameraManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameStates.h"
#include "game/minigame/LaneCar.h"
#include "game/minigame/LaneSprite.h"
#include "game/minigame/Managers.h"
#include "game/minigame/Obstacle.h"
#include "game/minigame/PlayerInputManager.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/StatsUI.h"
#include "game/minigame/UIManager.h"
#include "game/phone/Phone.h"

namespace lurno {
namespace {

// The world's x positions are measured from this offset. Cars, end line and camera centre all have
// to use it, or the view would no longer frame the lanes.
constexpr float kOffset = Managers::kWorldOffsetX;
// With a body 1.8 high, a car covers y from -2.4 to -0.6.
constexpr float kCarY = -1.5f;
// The line is 0.4 high and so covers y from -4.4 to -4.0, which leaves 1.6 free below the cars: a
// shape coming down meets the cars' height before it meets the line.
constexpr float kEndY = -4.2f;
constexpr glm::vec4 kRed{0.96f, 0.26f, 0.33f, 1.0f};
constexpr glm::vec4 kBlue{0.2f, 0.62f, 1.0f, 1.0f};
constexpr float kTouch = UiTheme::kTouchSize;

// The lane values are x positions that already include kOffset, and the car starts in the left
// one. Body and picture share the size 1.1 by 1.8, so a hit happens where the player sees the car;
// change both together.
LaneCar& AddCar(GameObject& world, std::string name, float leftLane, float rightLane,
                glm::vec4 colour) {
    GameObject& car = world.CreateChild(std::move(name));
    car.SetTag(std::string(LaneCar::kTag));
    car.transform().SetPosition({leftLane, kCarY, 0.0f});
    LaneCar& lanes = car.AddComponent<LaneCar>();
    lanes.leftLane = leftLane;
    lanes.rightLane = rightLane;
    Collider2D& body = car.AddComponent<Collider2D>();
    body.shape = Collider2D::Shape::Box;
    body.size = {1.1f, 1.8f};
    LaneSprite& sprite = car.AddComponent<LaneSprite>();
    // The picture is 36 by 60, a ratio of 0.6, close to the 0.61 of the 1.1 by 1.8 area it is
    // drawn on, so the rounded corners are hardly stretched.
    sprite.sprite = UiSprites::Rounded({36.0f, 60.0f}, 12.0f);
    sprite.color = colour;
    sprite.size = {1.1f, 1.8f};
    return lanes;
}

// Makes a pattern for the spawn manager, not a shape in play. Any type other than kCircle gets the
// square's box and picture.
GameObject& AddShape(GameObject& templates, std::string name, int type, glm::vec4 colour) {
    GameObject& shape = templates.CreateChild(std::move(name));
    Obstacle& obstacle = shape.AddComponent<Obstacle>();
    obstacle.myType = type;
    Collider2D& body = shape.AddComponent<Collider2D>();
    // Set for the shapes only; the cars and the end line keep the collider's default.
    body.moving = true;
    LaneSprite& sprite = shape.AddComponent<LaneSprite>();
    sprite.color = colour;
    if (type == Obstacle::kCircle) {
        body.shape = Collider2D::Shape::Circle;
        // Half of the 0.9 picture size, so the round body ends where the disc does.
        body.radius = 0.45f;
        sprite.sprite = "Disc";
        sprite.size = {0.9f, 0.9f};
    } else {
        body.shape = Collider2D::Shape::Box;
        body.size = {0.9f, 0.9f};
        sprite.sprite = UiSprites::Rounded({30.0f, 30.0f}, 5.0f);
        sprite.size = {0.9f, 0.9f};
    }
    // Switched off so that the pattern itself takes no part in the game.
    shape.SetActive(false);
    return shape;
}

Text& Label(GameObject& parent, std::string name, std::string_view text, float size,
            glm::vec2 anchor, glm::vec2 position, glm::vec2 box) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, size);
    UiBuilder::Place(label.gameObject(), anchor, position, box);
    return label;
}

// A button with round ends: the corner radius is half the height, so a button 60 high gets corners
// of 30. MakeButton has to leave an Image on the button's own object, since it is dereferenced
// here without a check.
Button& Pill(GameObject& parent, std::string name, std::string_view text,
             std::function<void()> onClick, glm::vec2 anchor, glm::vec2 position,
             glm::vec2 size = {220.0f, kTouch}) {
    Button& button = UiBuilder::MakeButton(parent, std::move(name), text, std::move(onClick), size);
    UiBuilder::Place(button.gameObject(), anchor, position, size);
    UiBuilder::Round(*button.gameObject().GetComponent<Image>(), size.y * 0.5f);
    return button;
}

// A pop-up card in the middle of the play area.
GameObject& PopUp(GameObject& parent, std::string name, glm::vec2 size) {
    // The card starts hidden, and its object is returned because that is what the UI manager's
    // pop-up fields take.
    Image& card = UiBuilder::Card(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                                  {0.1f, 0.1f, 0.16f, 0.97f});
    card.gameObject().SetActive(false);
    return card.gameObject();
}

}  // namespace

// The screen must already have a RectTransform with its final size: it is read once without a null
// check, and the sizes derived from it do not follow later changes. Call this once per phone,
// since each call creates another world and appends three more panels.
void DuolanePanels::Add(Scene& scene, Phone& phone, GameObject& screen) {
    const glm::vec2 screenSize = screen.GetComponent<RectTransform>()->sizeDelta;
    // The header holds the back button's height plus 8, which leaves 4 above it, matching its
    // offset of -4, and 4 below. If kTouch were 60, a screen 700 high would keep 68 for the header
    // and 632 for the play area.
    const float header = kTouch + 8.0f;
    const glm::vec2 areaSize{screenSize.x, screenSize.y - header};

    // The app's frame: its back button and title.
    GameObject& games = screen.CreateChild(std::string(Phone::kGames));
    // This page fills the whole screen, while the play area and the menus are its siblings and
    // cover only the part below the header, so the back button stays in reach during a game.
    UiBuilder::Fill(games);
    Image& frame = games.AddComponent<Image>();
    frame.color = {0.05f, 0.05f, 0.09f, 1.0f};
    frame.sprite = UiSprites::Rounded(screenSize, 26.0f);
    // The click handler outlives this function, so it holds a handle and checks it at the press,
    // in case the phone has gone by then.
    Handle<Phone> owner = &phone;
    Button& back = UiBuilder::MakeButton(games, std::string(Phone::kCloseDuolane), "Back",
                                         [owner] {
                                             if (owner) {
                                                 owner->OpenClosewithButtons(Phone::kCloseDuolane);
                                             }
                                         },
                                         {150.0f, kTouch});
    UiBuilder::Place(back.gameObject(), {0.0f, 1.0f}, {6.0f, -4.0f}, {150.0f, kTouch},
                     glm::vec2(0.0f, 1.0f));
    Text& heading = Label(games, "DuolaneTitle", "DUOLANE", UiTheme::kHeadingSize, {1.0f, 1.0f},
                          {-16.0f, -4.0f}, {180.0f, kTouch});
    heading.color = UiTheme::kAccent;
    heading.alignment = TextAlignment::MiddleRight;

    // The play area: the gradient, the lane marks, the world's pictures and the two tap halves.
    GameObject& game = screen.CreateChild(std::string(Phone::kDuolaneGame));
    // Anchored and pivoted at the bottom centre, so the height left over is at the top, where the
    // header is.
    UiBuilder::Place(game, {0.5f, 0.0f}, {0.0f, 0.0f}, areaSize, glm::vec2(0.5f, 0.0f));
    BackgroundGradient& gradient = game.AddComponent<BackgroundGradient>();
    const glm::vec4 bandColours[] = {
        {0.09f, 0.05f, 0.25f, 1.0f}, {0.27f, 0.07f, 0.36f, 1.0f}, {0.05f, 0.22f, 0.4f, 1.0f}};
    // The bands are stacked by anchors, so they follow the height of the area: band 0 covers the
    // lowest third, band 1 goes from 1/3 to 2/3, band 2 up to 1. Bands and colours are pushed
    // together so that an index means the same band in both lists.
    for (int i = 0; i < 3; ++i) {
        GameObject& band = game.CreateChild("Band" + std::to_string(i));
        RectTransform& rect = UiBuilder::Fill(band);
        rect.anchorMin = {0.0f, static_cast<float>(i) / 3.0f};
        rect.anchorMax = {1.0f, static_cast<float>(i + 1) / 3.0f};
        Image& image = band.AddComponent<Image>();
        // The bands are only pictures; touches are meant for the tap halves made below.
        image.raycastTarget = false;
        gradient.bands.push_back(&image);
        gradient.colors.push_back(bandColours[i]);
    }
    Image& divider = UiBuilder::Panel(game, "Divider", {1.0f, 1.0f, 1.0f, 0.35f});
    UiBuilder::Place(divider.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {3.0f, areaSize.y});
    divider.raycastTarget = false;
    // Created empty; its rectangle becomes the camera manager's view further down.
    GameObject& pictures = game.CreateChild("DuolaneView");
    UiBuilder::Fill(pictures);
    const struct {
        const char* name;
        float anchor;
        bool blue;
    } halves[] = {{"DuolaneLeft", 0.25f, false}, {"DuolaneRight", 0.75f, true}};
    // Each half is as wide as half the area and centred on a quarter mark. On an area 400 wide the
    // centres are at 100 and 300, so the halves cover 0 to 200 and 200 to 400 with no gap or
    // overlap.
    for (const auto& half : halves) {
        GameObject& tap = game.CreateChild(half.name);
        UiBuilder::Place(tap, {half.anchor, 0.5f}, {0.0f, 0.0f}, {areaSize.x * 0.5f, areaSize.y},
                         glm::vec2(0.5f, 0.5f));
        Image& catcher = tap.AddComponent<Image>();
        // Nearly clear: the halves only catch the taps.
        catcher.color = {1.0f, 1.0f, 1.0f, 0.01f};
        Button& button = tap.AddComponent<Button>();
        // Copied out of the table because the listener runs long after this local array is gone.
        // False stands for the left half, where the red car drives, and true for the right half
        // with the blue one.
        const bool blue = half.blue;
        button.onClick.AddListener([blue] {
            // Looked up at every tap, so a tap does nothing when there is no input manager.
            if (PlayerInputManager* input = Managers::input.Get()) {
                input->TouchInput(blue);
            }
        });
    }

    // The world.
    GameObject& root = scene.CreateObject(std::string(kRootName));
    root.transform().SetPosition({kOffset, 0.0f, 0.0f});
    root.AddComponent<PhysicsWorld2D>();
    GameManager& manager = root.AddComponent<GameManager>();
    UIManager& ui = root.AddComponent<UIManager>();
    AudioManager& audio = root.AddComponent<AudioManager>();
    ScoreManager& score = root.AddComponent<ScoreManager>();
    root.AddComponent<PlayerInputManager>();
    CameraManager& camera = root.AddComponent<CameraManager>();
    SpawnManager& spawn = root.AddComponent<SpawnManager>();
    DifficultyManager& difficulty = root.AddComponent<DifficultyManager>();
    // Added after the other managers, so that each of them is already on the root when this
    // component arrives.
    root.AddComponent<Managers>();
    difficulty.difficultyModifier = 0.02f;
    camera.view = pictures.GetComponent<RectTransform>();
    // With a centre at y 3 and a half height of 8, the view runs from -5 to 11. The end line at
    // -4.2 is just inside the lower edge, and most of the height lies above the cars, as room to
    // see shapes coming.
    camera.centre = {kOffset, 3.0f};
    camera.halfHeight = 8.0f;
    audio.source = &root.AddComponent<AudioSource>();

    root.CreateChild("MenuState").AddComponent<MenuState>();
    root.CreateChild("GamePlayState").AddComponent<GamePlayState>();
    root.CreateChild("GameOverState").AddComponent<GameOverState>();
    // The lanes mirror each other around kOffset: red at -4 and -1.31, blue at 1.31 and 4. A car
    // is 1.1 wide, so even with both in their inner lanes the bodies end at -0.76 and 0.76 and
    // stay 1.52 apart.
    manager.red = &AddCar(root, "RedCar", kOffset - 4.0f, kOffset - 1.31f, kRed);
    manager.blue = &AddCar(root, "BlueCar", kOffset + 1.31f, kOffset + 4.0f, kBlue);
    GameObject& end = root.CreateChild("EndLine");
    end.SetTag(std::string(Obstacle::kEndTag));
    end.transform().SetPosition({kOffset, kEndY, 0.0f});
    Collider2D& endBody = end.AddComponent<Collider2D>();
    endBody.shape = Collider2D::Shape::Box;
    // The box reaches 10 to each side of the centre, well past the outer lanes at 4, so a shape in
    // any of the four lanes has the line beneath it.
    endBody.size = {20.0f, 0.4f};
    GameObject& templates = root.CreateChild("ShapeTemplates");
    // Circle first and square second in both lists, so an index means the same kind of shape for
    // either colour.
    spawn.red = {&AddShape(templates, "RedCircle", Obstacle::kCircle, kRed),
                 &AddShape(templates, "RedSquare", Obstacle::kSquare, kRed)};
    spawn.blue = {&AddShape(templates, "BlueCircle", Obstacle::kCircle, kBlue),
                  &AddShape(templates, "BlueSquare", Obstacle::kSquare, kBlue)};
    spawn.obstacles = &root.CreateChild(std::string(SpawnManager::kObstaclesName));

    // The menus over the play area.
    GameObject& overlay = screen.CreateChild(std::string(Phone::kDuolaneUI));
    // Same anchor, pivot and size as the play area, so the menus lie exactly over it.
    UiBuilder::Place(overlay, {0.5f, 0.0f}, {0.0f, 0.0f}, areaSize, glm::vec2(0.5f, 0.0f));
    Handle<UIManager> uiHandle = &ui;
    // Makes a click handler out of a UIManager method. The handle and the method pointer are
    // copied into the returned function, so it stays valid after this function ends, and a press
    // after the manager is gone does nothing.
    const auto call = [uiHandle](void (UIManager::*action)()) {
        return [uiHandle, action] {
            if (UIManager* manager = uiHandle.Get()) {
                (manager->*action)();
            }
        };
    };

    GameObject& menu = overlay.CreateChild("DuolaneMenu");
    UiBuilder::Fill(menu);
    Text& title = Label(menu, "DuolaneLogo", "DUOLANE", UiTheme::kTitleSize, {0.5f, 0.82f},
                        {0.0f, 0.0f}, {340.0f, 70.0f});
    title.color = {1.0f, 0.85f, 0.3f, 1.0f};
    // Hangs from the same anchor as the logo, 46 lower, so the two move together if the anchor of
    // both is changed. The UI manager gets the object, not the Text.
    ui.titleEffect = &Label(menu, "DuolaneTagline", "Catch circles. Dodge squares.",
                            UiTheme::kSmallSize, {0.5f, 0.82f}, {0.0f, -46.0f}, {340.0f, 30.0f})
                          .gameObject();
    UiBuilder::Accent(Pill(menu, "ContinueButton", "Play", call(&UIManager::ContinueButton),
                           {0.5f, 0.55f}, {0.0f, 0.0f}));
    Pill(menu, "SettingsButton", "Settings", call(&UIManager::SettingsButton), {0.5f, 0.55f},
         {0.0f, -kTouch - 12.0f});
    // The three buttons share one anchor and step down by a button height plus 12, which gives
    // equal gaps of 12; a fourth would take three steps.
    Pill(menu, "PlayerStatsButton", "Statistics", call(&UIManager::PlayerStatsButton),
         {0.5f, 0.55f}, {0.0f, -2.0f * (kTouch + 12.0f)});
    ui.mainMenu = &menu;

    GameObject& inGame = overlay.CreateChild("DuolaneInGame");
    UiBuilder::Fill(inGame);
    Text& scoreText = Label(inGame, "DuolaneScore", "0", UiTheme::kDisplaySize * 0.6f, {0.0f, 1.0f},
                            {20.0f, -10.0f}, {160.0f, 90.0f});
    scoreText.alignment = TextAlignment::MiddleLeft;
    score.scoreText = &scoreText;
    Pill(inGame, "GameBackButton", "Menu", call(&UIManager::HomeButton), {1.0f, 1.0f},
         {-8.0f, -8.0f}, {120.0f, kTouch});
    // With this part, the dimming panel and the cards all switched off, the main menu is the only
    // part of the overlay that shows when it first opens.
    inGame.SetActive(false);
    ui.inGameUI = &inGame;

    Image& dim = UiBuilder::Panel(overlay, "DuolanePanel", UiTheme::kDim);
    // A press beside an open settings or statistics card closes it; the game-over card stays.
    dim.gameObject().AddComponent<Button>().onClick.AddListener([uiHandle] {
        if (UIManager* manager = uiHandle.Get(); manager != nullptr && manager->activePopUp) {
            manager->ClosePopUp();
        }
    });
    dim.gameObject().SetActive(false);
    ui.panel = &dim.gameObject();

    GameObject& over = PopUp(overlay, "GameOverPopUp", {320.0f, 360.0f});
    Label(over, "GameOverTitle", "Game over", UiTheme::kHeadingSize, {0.5f, 1.0f}, {0.0f, -36.0f},
          {280.0f, 40.0f});
    ui.gameOverScore = &Label(over, "GameOverScore", "Score: 0", UiTheme::kBodySize + 4.0f,
                              {0.5f, 1.0f}, {0.0f, -80.0f}, {280.0f, 36.0f});
    UiBuilder::Accent(Pill(over, "RestartButton", "Again", call(&UIManager::RestartButton),
                           {0.5f, 0.0f}, {0.0f, 130.0f}, {260.0f, kTouch}));
    Pill(over, "HomeButton", "Menu", call(&UIManager::GameOverBackButton), {0.5f, 0.0f},
         {0.0f, 24.0f}, {260.0f, kTouch});
    ui.gameOverPopUp = &over;

    GameObject& settings = PopUp(overlay, "SettingsPopUp", {320.0f, 330.0f});
    Label(settings, "SettingsTitle", "Settings", UiTheme::kHeadingSize, {0.5f, 1.0f},
          {0.0f, -36.0f}, {280.0f, 40.0f});
    // The button's own label is left empty because two labels of the same size lie on it, one for
    // each sound state.
    Button& sound = Pill(settings, "SoundButton", "", call(&UIManager::SoundButton), {0.5f, 1.0f},
                         {0.0f, -90.0f}, {260.0f, kTouch});
    Text& soundOn = Label(sound.gameObject(), "SoundOn", "Sound: on", UiTheme::kBodySize,
                          {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 36.0f});
    Text& soundOff = Label(sound.gameObject(), "SoundOff", "Sound: off", UiTheme::kBodySize,
                           {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 36.0f});
    audio.soundOnLook = &soundOn.gameObject();
    audio.soundOffLook = &soundOff.gameObject();
    // Starts in step with "Sound: on"; with both active the two texts would be drawn over each
    // other. The audio manager holds both objects to switch between them.
    soundOff.gameObject().SetActive(false);
    Pill(settings, "CloseSettings", "Close", call(&UIManager::ClosePopUp), {0.5f, 0.0f},
         {0.0f, 24.0f}, {260.0f, kTouch});

    GameObject& statsPopUp = PopUp(overlay, "StatsPopUp", {330.0f, 420.0f});
    StatsUI& stats = statsPopUp.AddComponent<StatsUI>();
    Label(statsPopUp, "StatsTitle", "Statistics", UiTheme::kHeadingSize, {0.5f, 1.0f},
          {0.0f, -36.0f}, {280.0f, 40.0f});
    // A row ties a caption to an object name and to the StatsUI field that will hold its value
    // text, so a new figure needs one more row here and a matching field.
    const struct {
        const char* label;
        const char* name;
        Handle<Text> StatsUI::*field;
    } rows[] = {{"Best", "StatsHighScore", &StatsUI::highScoreText},
                {"Total", "StatsTotalScore", &StatsUI::totalScoreText},
                {"Time", "StatsTimeSpent", &StatsUI::timeSpentText},
                {"Games", "StatsGames", &StatsUI::numberOfGamesText}};
    // Counted down from the card's top edge in steps of 44, so the four rows sit at -86, -130,
    // -174 and -218. More rows would move towards the buttons near the lower edge of the 420 high
    // card.
    float y = -86.0f;
    for (const auto& row : rows) {
        // The caption gets the value's name with "Label" added, so that looking up
        // "StatsHighScore" finds the figure and not its caption.
        Text& label = Label(statsPopUp, std::string(row.name) + "Label", row.label,
                            UiTheme::kBodySize, {0.0f, 1.0f}, {90.0f, y}, {140.0f, 34.0f});
        label.alignment = TextAlignment::MiddleLeft;
        label.color = UiTheme::kTextDim;
        Text& value = Label(statsPopUp, row.name, "0", UiTheme::kBodySize, {1.0f, 1.0f},
                            {-90.0f, y}, {140.0f, 34.0f});
        value.alignment = TextAlignment::MiddleRight;
        // The dot binds tighter than the pointer-to-member operator, so this reads as
        // stats.*(row.field) and fills the field the row names.
        stats.*row.field = &value;
        y -= 44.0f;
    }
    Handle<StatsUI> statsHandle = &stats;
    Pill(statsPopUp, "ClearStats", "Clear",
         [statsHandle] {
             // Goes straight to the statistics component instead of through the UI manager, so it
             // needs a handle and a check of its own.
             if (statsHandle) {
                 statsHandle->ClearStats();
             }
         },
         {0.25f, 0.0f}, {0.0f, 60.0f}, {140.0f, kTouch});
    Pill(statsPopUp, "CloseStats", "Close", call(&UIManager::ClosePopUp), {0.75f, 0.0f},
         {0.0f, 60.0f}, {140.0f, kTouch});
    // Only these two cards go into the list; the game-over card is handed over in its own field
    // above.
    ui.popUps = {&settings, &statsPopUp};
    ui.stats = &stats;

    // Hidden only after everything is built and connected, and appended behind any panels the
    // phone already has, in the order page, play area, menus.
    for (GameObject* panel : {&games, &game, &overlay}) {
        panel->SetActive(false);
        phone.Panels.push_back(panel);
    }
}

}  // namespace lurno
