/*
 * Queues the build steps for a walk-in garage and for the screen where a garage is chosen. A
 * garage is described by a GarageLayout, and its steps pass results along: the hall returns bays,
 * the cars step puts covers and locks at them, and the interface step looks up objects the earlier
 * steps left in the scene by name. Interface helpers gather the objects they make in a GarageUi,
 * from which BuildGarageUi wires Menu, BuyCar and HumanController. Creation order matters twice
 * over: siblings made later are drawn over earlier ones, and several helpers read what a previous
 * one filled in.
 */
#include "content/garages/GarageScenes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/CanvasOrder.h"
#include "content/CloudSavePanel.h"
#include "content/GaragePanels.h"
#include "content/SceneKit.h"
#include "content/UiBuilder.h"
#include "content/cars/CarTemplates.h"
#include "content/characters/Avatar.h"
#include "content/custom/PaintShop.h"
#include "content/garages/CarCovers.h"
#include "content/garages/CarShowcase.h"
#include "content/garages/GarageAvatar.h"
#include "content/garages/GarageHall.h"
#include "content/garages/ModeToggles.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/CharacterMenu.h"
#include "game/avatar/Characters.h"
#include "game/avatar/HumanController.h"
#include "game/flow/BuyCar.h"
#include "game/flow/GarageSelect.h"
#include "game/flow/GarageSelectTransition.h"
#include "game/flow/LockSystem.h"
#include "game/flow/Menu.h"
#include "game/flow/SceneCanvas.h"
#include "game/profile/BalanceFormat.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// Anchors are fractions of the parent with y pointing up, so an offset from kTop needs a negative
// y to move into the screen, and one from kLowerRight a negative x.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kLowerLeft{0.0f, 0.0f};
constexpr glm::vec2 kLowerRight{1.0f, 0.0f};

// Calls `handler` on the component while it lives.
template <typename T, typename F>
std::function<void()> On(T& component, F handler) {
    // The closure holds a Handle rather than the reference, so a click that comes after the
    // component is gone does nothing. The handler is copied in, and whatever it captures must
    // outlive the call by itself.
    return [target = Handle<T>(&component), handler] {
        if (T* live = target.Get()) {
            handler(*live);
        }
    };
}

// Returns the label so that callers can still set its colour or alignment, which this helper
// leaves as UiBuilder made them.
Text& PlacedLabel(GameObject& parent, std::string name, std::string_view text, float fontSize,
                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, fontSize);
    UiBuilder::Place(label.gameObject(), anchor, position, size);
    return label;
}

Button& PlacedButton(GameObject& parent, std::string name, std::string_view label,
                     std::function<void()> onClick, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    Button& button =
        UiBuilder::MakeButton(parent, std::move(name), label, std::move(onClick), size);
    UiBuilder::Place(button.gameObject(), anchor, position, size);
    return button;
}

// A padlock drawn from a ring (the shackle) half hidden behind a rounded block (the body).
GameObject& AddPadlock(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                       float size, glm::vec4 colour) {
    // The block is created after the ring and therefore covers its lower part. Both are 0.62 of
    // the lock's height, more than half, which makes them overlap: at size 48 each is 29.76 high.
    GameObject& lock = parent.CreateChild(std::move(name));
    UiBuilder::Place(lock, anchor, position, {size, size});
    Image& shackle =
        UiBuilder::Icon(lock, "Shackle", "LoadingCircle", colour, {size * 0.62f, size * 0.62f});
    UiBuilder::Place(shackle.gameObject(), {0.5f, 1.0f}, {0.0f, 0.0f}, {size * 0.62f, size * 0.62f},
                     glm::vec2(0.5f, 1.0f));
    Image& body = UiBuilder::Card(lock, "LockBlock", {0.5f, 0.0f}, {0.0f, 0.0f},
                                  {size, size * 0.62f}, colour);
    UiBuilder::Round(body, size * 0.12f);
    // Lets a tap on the block reach the button that the lock decorates.
    body.raycastTarget = false;
    return lock;
}

// "SnowyMountains" reads "Snowy Mountains", "Desert2" reads "Desert 2".
std::string DisplayName(std::string_view sceneName) {
    // Puts a space before an ASCII capital or digit unless the text is still empty or already ends
    // in a space. "SnowyMountains" gets no space before the S, one before the M. Digits are split
    // one by one, so "Desert12" would read "Desert 1 2".
    std::string shown;
    for (char c : sceneName) {
        const bool breaks = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (breaks && !shown.empty() && shown.back() != ' ') {
            shown += ' ';
        }
        shown += c;
    }
    return shown;
}

// Drawn over what the canvas already holds.
void AddTitle(GameObject& canvas, std::string_view title) {
    Text& text = PlacedLabel(canvas, "Title", title, UiTheme::kTitleSize, kTop, {0.0f, -40.0f},
                             {1000.0f, UiTheme::kTitleSize * 1.3f});
    text.color = UiTheme::kText;
}

// The title goes in first here, so anything the caller adds to the returned canvas is drawn over
// it.
GameObject& MenuCanvas(Scene& scene, std::string_view title) {
    GameObject& canvas = SceneKit::AddMenuCanvas(scene);
    AddTitle(canvas, title);
    return canvas;
}

// --- garages ---------------------------------------------------------------------------------

struct GarageLayout {
    // Both views point at string literals, so the copies of the layout captured by the build steps
    // stay valid after LayoutOf has returned.
    std::string_view scene;
    std::string_view title;
    // firstCar and carCount select a run of CarTemplates::GarageOrder(). The same index picks the
    // car among the children of "CarSpawn".
    int firstCar;
    int carCount;
    GarageHall::Look look;
    glm::vec4 cloth;
};

// The two garages split GarageOrder() at kFirstGarageCars: the first takes the cars before it, the
// second the remainder. With 14 cars and a split at 8, the second would start at index 8 and hold
// 6. A car appended to the order therefore lands in the second garage, whose hall takes at most
// eight.
GarageLayout LayoutOf(bool second) {
    if (!second) {
        return {"Garage",
                "Garage",
                0,
                GarageScenes::kFirstGarageCars,
                GarageHall::Look{GarageHall::Style::Workshop,
                                 GarageHall::Floor::Tiles,
                                 UiTheme::kAccent,
                                 {0.45f, 0.46f, 0.5f, 1.0f},
                                 {1.0f, 0.95f, 0.88f}},
                {0.18f, 0.22f, 0.32f, 1.0f}};
    }
    return {"Garage2",
            "Second garage",
            GarageScenes::kFirstGarageCars,
            static_cast<int>(CarTemplates::GarageOrder().size()) - GarageScenes::kFirstGarageCars,
            GarageHall::Look{GarageHall::Style::Showroom,
                             GarageHall::Floor::PolishedConcrete,
                             {0.2f, 0.75f, 1.0f, 1.0f},
                             {0.3f, 0.3f, 0.32f, 1.0f},
                             {0.9f, 0.95f, 1.0f}},
            {0.42f, 0.12f, 0.14f, 1.0f}};
}

// Carries the objects made by the helpers to the wiring at the end of BuildGarageUi. The pointers
// do not own anything, and each stays null until its helper has run, so AddCarControls must come
// before AddCarShowcase, which reads `close`.
struct GarageUi {
    GameObject* titleMenu = nullptr;
    GameObject* credits = nullptr;
    GameObject* paintShop = nullptr;
    GameObject* look = nullptr;
    GameObject* close = nullptr;
    GameObject* select = nullptr;
    GameObject* paint = nullptr;
    GameObject* buy = nullptr;
    GameObject* price = nullptr;
};

// The title menu at the foot of the screen, so the hall shows above it.
void AddTitleMenu(GameObject& canvas, Menu& menu, GarageUi& ui) {
    // One holder for the whole menu lets Menu address it as a single object. The credits are made
    // as its sibling, not its child, so hiding the menu does not hide them.
    GameObject& holder = canvas.CreateChild("Menu_Obj");
    // Stretched over the canvas, the holder lets the card's bottom anchor refer to the screen's
    // edge.
    UiBuilder::Fill(holder);
    // Low and narrow: the map list keeps the left side and the cloud question the middle.
    Image& card = UiBuilder::Card(holder, "TitleCard", kBottom, {60.0f, 20.0f}, {540.0f, 170.0f});
    card.raycastTarget = false;
    GameObject& body = card.gameObject();
    Text& logo = PlacedLabel(body, "Logo", "LURNO", UiTheme::kTitleSize, {0.0f, 1.0f},
                             {24.0f, -14.0f}, {240.0f, 64.0f});
    logo.alignment = TextAlignment::MiddleLeft;
    logo.color = UiTheme::kAccent;
    Button& start = PlacedButton(body, "Start", "Start", On(menu, [](Menu& m) { m.StartButton(); }),
                                 {1.0f, 1.0f}, {-24.0f, -18.0f}, {220.0f, 60.0f});
    UiBuilder::Accent(start);
    const glm::vec2 small{118.0f, 48.0f};
    struct Entry {
        const char* name;
        const char* label;
        std::function<void(Menu&)> action;
    };
    // The names become the names of the button objects, the labels are what the player reads; the
    // actions get the Menu from On, which skips them once it is gone.
    const Entry entries[] = {
        {"GarageMenu", "Garages", [](Menu& m) { m.ChangeScenetoGarageMenu(); }},
        {"Characters", "Driver", [](Menu& m) { m.ChangeScenetoCharacters(); }},
        {"Credits", "Credits", [](Menu& m) { m.ShowCredits(true); }},
        {"Exit", "Exit", [](Menu& m) { m.Exit(); }},
    };
    // Centres four buttons: their offsets are -1.5, -0.5, 0.5 and 1.5 steps, a step being a button
    // and a gap. With a gap of 10 that is -192, -64, 64 and 192. The 1.5 is half of the entry
    // count less one, so a fifth entry needs 2.
    float x = -1.5f * (small.x + UiTheme::kGap);
    for (const Entry& entry : entries) {
        PlacedButton(body, entry.name, entry.label, On(menu, entry.action), kBottom, {x, 20.0f},
                     small);
        x += small.x + UiTheme::kGap;
    }
    ui.titleMenu = &holder;

    // Made after the menu's holder, so the dimming panel and its sheet are drawn over the menu.
    Image& shade = UiBuilder::Panel(canvas, "Credits_Obj", UiTheme::kDim);
    Image& sheet =
        UiBuilder::Card(shade.gameObject(), "CreditsCard", kCentre, {0.0f, 0.0f}, {560.0f, 340.0f});
    PlacedLabel(sheet.gameObject(), "CreditsTitle", "Credits", UiTheme::kHeadingSize, kTop,
                {0.0f, -40.0f}, {480.0f, 40.0f});
    PlacedLabel(sheet.gameObject(), "CreditsText",
                "Lurno: game, cars, garages and roads by the Lurno team", UiTheme::kSmallSize,
                kCentre, {0.0f, 10.0f}, {500.0f, 60.0f})
        .color = UiTheme::kTextDim;
    PlacedButton(sheet.gameObject(), "CloseCredits", "Close",
                 On(menu, [](Menu& m) { m.ShowCredits(false); }), kBottom, {0.0f, 44.0f},
                 {200.0f, 56.0f});
    // Starts hidden; the Credits button asks Menu to show it and the Close button to hide it
    // again.
    shade.gameObject().SetActive(false);
    ui.credits = &shade.gameObject();
}

// The decorations of a locked map: a shade over the button, and a padlock with the price on
// a second line under the name.
void AddMapLock(GameObject& button, int32_t price) {
    // The shade covers the button, so it must let taps through for a locked map to stay clickable.
    Image& shade = UiBuilder::Panel(button, "LockShade", {0.0f, 0.0f, 0.0f, 0.45f});
    shade.raycastTarget = false;
    UiBuilder::Round(shade);
    // The padlock and price start to the right of the map's picture, in the same column as the
    // name, and share the height -13 to form the second line.
    const float left = GaragePanels::kMapPictureRoom;
    AddPadlock(button, "LockIcon", {0.0f, 0.5f}, {left + 2.0f, -13.0f}, 14.0f, UiTheme::kAlert);
    // The object's name matters: RaiseLockedMapNames recognises a locked map by its "LockPrice"
    // child.
    Text& label =
        PlacedLabel(button, "LockPrice", BalanceFormat::Format(price), UiTheme::kSmallSize - 4.0f,
                    {0.0f, 0.5f}, {left + 22.0f, -13.0f}, {120.0f, 22.0f});
    label.alignment = TextAlignment::MiddleLeft;
    label.color = UiTheme::kMoney;
}

// The name of a locked map moves up to make room for its price.
void RaiseLockedMapNames(GameObject& maps) {
    // Goes by the price label instead of asking for prices again, so it moves just the names that
    // AddMapLock put a second line under. The name's line goes to 9 and the price's is at -13, 22
    // units apart; other names keep their place.
    for (const auto& button : maps.children()) {
        if (button->FindChild("LockPrice") == nullptr) {
            continue;
        }
        if (GameObject* name = button->FindChild("Text")) {
            UiBuilder::Place(*name, {0.0f, 0.5f}, {GaragePanels::kMapPictureRoom, 9.0f},
                             {200.0f, 30.0f});
        }
    }
}

// The map list "MapList" and its heading under the holder "mapList".
GameObject& AddMapList(GameObject& canvas, std::function<Menu*()> menu) {
    // Takes a function that finds the Menu instead of the Menu itself, because the list has to
    // exist before the Menu does; the lookup happens on the click. "Scenes_Obj" is the holder that
    // is shown and hidden, while the returned "MapList" inside it has the map buttons as direct
    // children.
    GameObject& holder = canvas.CreateChild("Scenes_Obj");
    UiBuilder::Fill(holder);
    GameObject& maps = holder.CreateChild("MapList");
    for (std::string_view map : ProfileKeys::MapNames()) {
        // The button object bears the raw map name, by which BuildGarageUi finds it later, and
        // shows the spaced one. The click handler keeps its own string for OpenScene.
        Button& button = UiBuilder::MakeButton(maps, std::string(map), DisplayName(map),
                                               [menu, name = std::string(map)] {
                                                   if (Menu* live = menu()) {
                                                       live->OpenScene(name);
                                                   }
                                               });
        // A price of zero means there is nothing to unlock, and the button stays plain.
        if (const int32_t price = Menu::MapUnlockPrice(map); price > 0) {
            AddMapLock(button.gameObject(), price);
        }
    }
    return maps;
}

// The buttons of looking at a car and the shop's price, along the foot of the screen.
void AddCarControls(GameObject& canvas, Menu& menu, BuyCar& shop, GarageUi& ui) {
    // Some controls share a place: "Look at car" and the price plate at the bottom centre, Drive
    // and Buy at the lower right. Menu and HumanController get them as separate objects, so that
    // one of a pair can be shown without the other.
    const glm::vec2 size{220.0f, 64.0f};
    Button& look =
        PlacedButton(canvas, "LookCar", "Look at car", On(menu, [](Menu& m) { m.LookCar(); }),
                     kBottom, {0.0f, 60.0f}, size);
    UiBuilder::Accent(look);
    ui.look = &look.gameObject();
    ui.close = &PlacedButton(canvas, "CloseCar", "Back", On(menu, [](Menu& m) { m.CloseCar(); }),
                             kLowerLeft, {UiTheme::kMargin + 90.0f, 60.0f}, {180.0f, 64.0f})
                    .gameObject();
    Button& select =
        PlacedButton(canvas, "SelectCar", "Drive", On(menu, [](Menu& m) { m.Enter(); }),
                     kLowerRight, {-UiTheme::kMargin - size.x * 0.5f, 60.0f}, size);
    UiBuilder::Accent(select);
    ui.select = &select.gameObject();
    // Paint sits one button and one gap to the left of Drive: its offset has 1.5 widths where
    // Drive's has 0.5, that is 330 against 110, plus the gap.
    ui.paint =
        &PlacedButton(canvas, "Paint", "Paint", On(menu, [](Menu& m) { m.Paint(); }), kLowerRight,
                      {-UiTheme::kMargin - size.x * 1.5f - UiTheme::kGap, 60.0f}, size)
             .gameObject();
    // Uses two handles because the click reaches two components, and either may be gone without
    // stopping the other. Buy goes first so that the buttons are updated after the purchase has
    // been tried.
    Button& buy = PlacedButton(
        canvas, "BuyCar", "Buy",
        [target = Handle<BuyCar>(&shop), owner = Handle<Menu>(&menu)] {
            if (BuyCar* live = target.Get()) {
                live->Buy();
            }
            // A bought car offers driving and painting at once.
            if (Menu* live = owner.Get()) {
                live->BuyCar_activeButtons();
            }
        },
        kLowerRight, {-UiTheme::kMargin - size.x * 0.5f, 60.0f}, size);
    UiBuilder::Accent(buy);
    ui.buy = &buy.gameObject();

    Image& plate =
        UiBuilder::Card(canvas, "CarValuePlate", kBottom, {0.0f, 60.0f}, {320.0f, 64.0f});
    plate.raycastTarget = false;
    GameObject& price = plate.gameObject();
    // The money and gold discs lie on the same spot, and BuyCar receives both along with their
    // colours, so one plate serves prices in either currency.
    Image& money = UiBuilder::Icon(price, "MoneyIcon", "Disc", UiTheme::kMoney, {30.0f, 30.0f});
    UiBuilder::Place(money.gameObject(), {0.0f, 0.5f}, {36.0f, 0.0f}, {30.0f, 30.0f});
    Image& gold = UiBuilder::Icon(price, "PMoneyIcon", "Disc", UiTheme::kGold, {30.0f, 30.0f});
    UiBuilder::Place(gold.gameObject(), {0.0f, 0.5f}, {36.0f, 0.0f}, {30.0f, 30.0f});
    Text& value = PlacedLabel(price, "CarValue", "", UiTheme::kHeadingSize, {0.5f, 0.5f},
                              {20.0f, 0.0f}, {230.0f, 44.0f});
    shop.carValueText = &value;
    shop.moneyImage = &money.gameObject();
    shop.pMoneyImage = &gold.gameObject();
    shop.moneyColor = UiTheme::kMoney;
    shop.pMoneyColor = UiTheme::kGold;
    ui.price = &price;
}

// The card over the look view that names the car and gives its figures, and the turntable.
void AddCarShowcase(Scene& scene, GameObject& canvas, const GarageUi& ui) {
    // Name and figures start empty and the card hidden; CarShowcase gets pointers to them to fill
    // in and show.
    Image& card = UiBuilder::Card(canvas, "CarFacts", kTop, {0.0f, -UiTheme::kMargin - 110.0f},
                                  {680.0f, 130.0f});
    card.raycastTarget = false;
    Text& title = PlacedLabel(card.gameObject(), "CarName", "", UiTheme::kHeadingSize, kTop,
                              {0.0f, -32.0f}, {640.0f, 44.0f});
    Text& figures = PlacedLabel(card.gameObject(), "CarFigures", "", UiTheme::kSmallSize, kBottom,
                                {0.0f, 40.0f}, {640.0f, 64.0f});
    figures.color = UiTheme::kTextDim;
    card.gameObject().SetActive(false);
    auto& showcase = scene.CreateObject("CarShowcase").AddComponent<CarShowcase>();
    showcase.backButton = ui.close;
    showcase.card = &card.gameObject();
    showcase.title = &title;
    showcase.figures = &figures;
    // The sun is optional: without an object of that name the showcase keeps its default for the
    // light.
    if (GameObject* sun = scene.Find("Sun")) {
        showcase.sun = sun->GetComponent<Light>();
    }
}

void BuildGarageCars(Scene& scene, const GarageLayout& layout,
                     const std::vector<GarageHall::Bay>& bays) {
    // Builds the cars under one spawner at the entrance, including those of the other garage, so
    // that a child's index equals the car's index in GarageOrder(). The loop below relies on this,
    // so nothing else may be added under the spawner before it. The bays go to the covers and
    // locks; the cars are not moved there.
    GameObject& spawner = scene.CreateObject("CarSpawn");
    spawner.transform().SetPosition(GarageHall::kEntrance);
    for (std::string_view car : CarTemplates::GarageOrder()) {
        CarTemplates::Build(car, &spawner);
    }
    GameObject& covers = scene.CreateObject("Cars");
    GameObject& locks = scene.CreateObject("Locks");
    // Sits on the "Locks" object because BuildGarageUi fetches the component from there by that
    // name.
    locks.AddComponent<LockSystem>().close = {0.86f, 0.18f, 0.16f, 1.0f};
    // Stops at the shorter of the two lists, so a car without a bay gets neither cover nor lock,
    // and bays beyond the cars stay empty.
    for (int i = 0; i < layout.carCount && i < static_cast<int>(bays.size()); ++i) {
        const GameObject* car = spawner.GetChild(static_cast<size_t>(layout.firstCar + i));
        const GarageHall::Bay& bay = bays[static_cast<size_t>(i)];
        GameObject& cloth =
            CarCovers::AddCover(covers, *car, bay.position, bay.yawDegrees, layout.cloth);
        // Over the nose, at the aisle, where the avatar walking by sees it.
        const glm::vec3 nose = cloth.transform().TransformPoint({0.0f, 0.0f, 3.3f});
        // The point 3.3 ahead of the cover is turned with it: at z = 5 with yaw 0 and no scaling
        // it lies at z = 8.3. Its height is dropped for a fixed 1.7, so the locks hang level. The
        // lock is turned half round from the car's heading, 90 degrees becoming 270.
        CarCovers::AddLock(locks, *car, {nose.x, 1.7f, nose.z}, bay.yawDegrees + 180.0f);
    }
}

void BuildGarageUi(Scene& scene, const GarageLayout& layout) {
    GameObject& canvas =
        UiBuilder::Canvas(scene, std::string(SceneCanvas::kName), CanvasOrder::kScene);
    Image& plate =
        UiBuilder::Card(canvas, "TitlePlate", kTop, {0.0f, -UiTheme::kMargin}, {280.0f, 64.0f});
    plate.raycastTarget = false;
    UiBuilder::Fill(
        UiBuilder::Label(plate.gameObject(), "Title", layout.title, UiTheme::kHeadingSize)
            .gameObject());

    // Breaks a circle: the map buttons need the Menu, but GaragePanels::Add needs the list before
    // it returns the Menu. The buttons share this handle, which is filled in once the Menu exists.
    auto menuHandle = std::make_shared<Handle<Menu>>();
    GameObject& maps = AddMapList(canvas, [menuHandle] { return menuHandle->Get(); });
    // The cloud question is asked beside the garage's menus, not over them; the panels that
    // open on a tap come after it, so that they cover it while they are open.
    CloudSavePanel::Add(scene, canvas);
    Menu& menu = GaragePanels::Add(scene, canvas, maps);
    *menuHandle = &menu;
    // Comes after GaragePanels::Add, which arranges the list, so that the raised positions are the
    // last ones set.
    RaiseLockedMapNames(maps);
    // The close button and the mode toggles are added to the list's holder, not to the list, so
    // they appear and vanish with it without counting as maps.
    GameObject& mapsHolder = *maps.parent();
    // Under the list, whose top-left corner the panels put below the level card.
    const RectTransform& list = *maps.GetComponent<RectTransform>();
    // Placed from the list's own rectangle, which must be laid out by now. With its top at -200
    // and a height of 300, the button goes to -512, 12 below the list. The toggles start 76 below
    // it, at -576: the same 12, the button's 52 and another 12.
    PlacedButton(mapsHolder, "CloseScenes", "Close", On(menu, [](Menu& m) { m.Scenes_Passive(); }),
                 {0.0f, 1.0f},
                 {list.anchoredPosition.x, list.anchoredPosition.y - list.sizeDelta.y - 12.0f},
                 {list.sizeDelta.x, 52.0f});
    // The fun modes are chosen with the map.
    ModeToggles::Add(scene, mapsHolder,
                     {list.anchoredPosition.x, list.anchoredPosition.y - list.sizeDelta.y - 76.0f},
                     list.sizeDelta.x);

    GarageUi ui;
    GameObject& shopObject = scene.CreateObject("CarShop");
    // The shop reuses the balance labels of the Menu, so it has to be set up after
    // GaragePanels::Add has returned it.
    BuyCar& shop = shopObject.AddComponent<BuyCar>();
    shop.moneyText = menu.MoneyText;
    shop.pMoneyText = menu.PMoneyText;
    AddCarControls(canvas, menu, shop, ui);
    AddCarShowcase(scene, canvas, ui);

    const GarageAvatar::Parts avatar =
        GarageAvatar::Add(scene, canvas, GarageHall::kEntrance, 0.0f);
    // The avatar's controls are made after the Menu, so their Jump button is joined to it here
    // rather than where it is created.
    if (Button* jump = avatar.controls.FindDeepChild("Jump")->GetComponent<Button>()) {
        jump->onClick.AddListener(On(menu, [](Menu& m) { m.HumanJump(); }));
    }
    // The paint shop and then the title menu are added after the car controls, and so are drawn
    // over them.
    ui.paintShop = &PaintShop::Add(scene, canvas, menu);
    AddTitleMenu(canvas, menu, ui);

    GameObject& characters = scene.CreateObject("Characters");
    characters.AddComponent<Characters>().human = &avatar.avatar;

    // "Locks" comes from BuildGarageCars, which must have run before this step. The shop and the
    // Menu are given the same LockSystem, so both act on one set of locks.
    LockSystem* lockSystem = scene.Find("Locks")->GetComponent<LockSystem>();
    shop.lockSystem = lockSystem;
    // From here on the Menu is handed the objects it works with. The assignments need the helpers
    // above to have filled `ui`, and a new control must be added here as well as to GarageUi.
    menu.titleMenu = ui.titleMenu;
    menu.walkingControls = &avatar.controls;
    menu.characterSelection = &characters;
    menu.phoneSystem = scene.Find(AdvertManager::kPhoneSystemName, true);
    menu.mapList = &mapsHolder;
    menu.paintShop = ui.paintShop;
    menu.credits = ui.credits;
    menu.joystick = avatar.controls.FindDeepChild(Avatar::kJoystickName);
    menu.jumpButton = avatar.controls.FindDeepChild("Jump");
    menu.walking = &avatar.walking;
    menu.followCamera = avatar.camera;
    menu.lookCarButton = ui.look;
    menu.closeCarButton = ui.close;
    menu.selectCarButton = ui.select;
    menu.paintButton = ui.paint;
    menu.buyCarButton = ui.buy;
    menu.carValue = ui.price;
    menu.shop = scene.Find("ShopPanel", true);
    menu.buyCar = &shop;
    menu.lockSystem = lockSystem;
    // Looks the buttons up by the names AddMapList took from ProfileKeys::MapNames(). A map
    // renamed there must be renamed here too, or its field becomes null.
    menu.Desert2 = maps.FindChild("Desert2");
    menu.SnowyMountain = maps.FindChild("SnowyMountains");
    menu.Desert = maps.FindChild("Desert");
    menu.Forest = maps.FindChild("Forest");

    // HumanController lives on the avatar but gets the same buttons, price plate and map holder as
    // the Menu, so a change to when a control shows has to consider both.
    HumanController& eyes = avatar.avatar.AddComponent<HumanController>();
    eyes.SelectCar_Button = ui.select;
    eyes.Paint_Button = ui.paint;
    eyes.mapList = &mapsHolder;
    eyes.LookCar_Button = ui.look;
    eyes.CloseCar_Button = ui.close;
    eyes.BuyCar_Button = ui.buy;
    eyes.carValue = ui.price;
    eyes.carSpawn = scene.Find("CarSpawn", true);
    // A driver back from a trip finds the last car uncovered and the maps open beside it; a new
    // one chooses a car first.
    mapsHolder.SetActive(BoolPrefs::GetBool(layout.scene == "Garage"
                                                ? ProfileKeys::kIsEverEnterCarInGarage
                                                : ProfileKeys::kIsEverEnterCarInGarage2));
}

// --- garage choice ---------------------------------------------------------------------------

struct GarageCard {
    // `scene` serves both as the name of the button object and as the key for the choice; `x` is
    // the offset from the screen's centre.
    const char* scene;
    const char* number;
    const char* label;
    float x;
};
// At 220 either side, buttons 400 wide leave 40 between them. The text "Garage2" is also looked
// for in both functions below, so it must change in all three places.
constexpr GarageCard kGarageCards[] = {{"Garage", "1", "First garage", -220.0f},
                                       {"Garage2", "2", "Second garage", 220.0f}};
constexpr const char* kGarageChoiceTitle = "Choose a garage";

// The big number above the garage's name, which sits along the bottom of the button.
void GarageCardFace(Button& button, const GarageCard& card, float width) {
    // "Text" is the label child that the button comes with. It is moved and resized rather than
    // replaced, and keeps 20 units free on either side: 360 wide on a button of 400.
    GameObject& label = *button.gameObject().FindDeepChild("Text");
    UiBuilder::Place(label, kBottom, {0.0f, 28.0f}, {width - 40.0f, 40.0f});
    label.GetComponent<Text>()->fontSize = UiTheme::kHeadingSize;
    Text& number = PlacedLabel(button.gameObject(), "Number", card.number, 120.0f, kCentre,
                               {0.0f, 30.0f}, {200.0f, 150.0f});
    number.color = UiTheme::kAccent;
}

// One button per garage; the second shows its price under three lock decorations.
void AddGarageButtons(Scene& scene, GameObject& canvas) {
    // Made before the buttons because their click handlers need it; the locks and the loading
    // panel are handed to it as they are created.
    GarageSelect& select = scene.CreateObject("GarageSelect").AddComponent<GarageSelect>();
    const glm::vec2 size{400.0f, 280.0f};
    for (const GarageCard& card : kGarageCards) {
        Button& button = PlacedButton(
            canvas, card.scene, card.label,
            On(select, [name = std::string(card.scene)](GarageSelect& s) { s.SelectGarage(name); }),
            kCentre, {card.x, 0.0f}, size);
        GarageCardFace(button, card, size.x);
    }
    // Works because the loop named each button after its scene.
    GameObject& second = *canvas.FindChild("Garage2");
    Image& shade = UiBuilder::Panel(second, "Lock1", {0.0f, 0.0f, 0.0f, 0.55f});
    shade.raycastTarget = false;
    UiBuilder::Round(shade);
    // Follows the shade so that the padlock is drawn undimmed over it, as is the price after it.
    GameObject& padlock =
        AddPadlock(second, "Lock2", {1.0f, 1.0f}, {-28.0f, -24.0f}, 48.0f, UiTheme::kAlert);
    Text& price =
        PlacedLabel(second, "Lock3",
                    BalanceFormat::Format(GarageSelect::kSecondGarageMoney) + " money + " +
                        BalanceFormat::Format(GarageSelect::kSecondGarageGold) + " gold",
                    UiTheme::kSmallSize, kCentre, {0.0f, -56.0f}, {360.0f, 30.0f});
    price.color = UiTheme::kGold;
    select.Lock1 = &shade.gameObject();
    select.Lock2 = &padlock;
    select.Lock3 = &price.gameObject();

    // Added last, so that once shown it covers the title and both garage buttons.
    Image& loading = UiBuilder::Panel(canvas, "Loading", UiTheme::kDim);
    UiBuilder::Fill(
        UiBuilder::Label(loading.gameObject(), "LoadingText", "Loading...", UiTheme::kTitleSize)
            .gameObject());
    loading.gameObject().SetActive(false);
    select.Loading = &loading.gameObject();
}

// Two halves of the screen; the one chosen slides over the other. Used once the second garage
// is owned, since this screen does not sell it.
void AddGarageHalves(Scene& scene, GameObject& canvas) {
    GarageSelectTransition& slide =
        scene.CreateObject("GarageSelectTransition").AddComponent<GarageSelectTransition>();
    GameObject& halves = canvas.CreateChild("Halves");
    UiBuilder::Fill(halves);
    // The right half first, so the left one draws over it until the second garage is chosen.
    const glm::vec4 colours[] = {{0.09f, 0.16f, 0.24f, 1.0f}, {0.22f, 0.12f, 0.06f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        const bool right = i == 0;
        Image& half = UiBuilder::Panel(halves, right ? "RightPanel" : "LeftPanel", colours[i]);
        RectTransform& rect = *half.gameObject().GetComponent<RectTransform>();
        // Narrowing a panel that fills the screen by half the width and shifting it by a quarter
        // leaves one half covered. With a reference width of 1920, the right panel is 960 wide
        // with its centre at +480, and the left one mirrors it at -480.
        const float halfWidth = UiTheme::kReference.x * 0.5f;
        if (right) {
            rect.anchoredPosition.x = halfWidth * 0.5f;
            rect.sizeDelta.x = -halfWidth;
            slide.rightPanel = &rect;
        } else {
            rect.anchoredPosition.x = -halfWidth * 0.5f;
            rect.sizeDelta.x = -halfWidth;
            slide.leftPanel = &rect;
        }
    }
    // These buttons hang on the canvas, not under "Halves", so they are drawn over both panels and
    // do not move as their children.
    const glm::vec2 size{360.0f, 260.0f};
    for (const GarageCard& card : kGarageCards) {
        // Wrapped in a string_view to compare the characters; == on two const char* would compare
        // addresses.
        const bool second = std::string_view(card.scene) == "Garage2";
        Button& button =
            PlacedButton(canvas, card.scene, card.label,
                         On(slide, [second](GarageSelectTransition& s) { s.SelectGarage(second); }),
                         kCentre, {card.x * 1.3f, 0.0f}, size);
        GarageCardFace(button, card, size.x);
        (second ? slide.panel2 : slide.panel1) = &button.gameObject();
    }
}

}  // namespace

// Queues the steps in the order they depend on each other: the cars need the hall's bays, and the
// interface needs the "Locks" and "CarSpawn" objects of the cars step.
void GarageScenes::BuildGarage(SceneBuilder& builder, bool second) {
    const GarageLayout layout = LayoutOf(second);
    // Shared between two steps: the hall step fills the vector and the cars step reads it.
    // Capturing the vector by value would leave the second step with an empty copy, and a
    // reference to a local could dangle once this function returns.
    auto bays = std::make_shared<std::vector<GarageHall::Bay>>();
    // Four steps: the loading screen's progress then ends exactly on its last mark.
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([layout, bays](Scene& scene) {
        *bays = GarageHall::Build(scene, layout.look, layout.carCount);
    });
    builder.Step([layout, bays](Scene& scene) { BuildGarageCars(scene, layout, *bays); });
    builder.Step([layout](Scene& scene) { BuildGarageUi(scene, layout); });
}

void GarageScenes::BuildGarageMenu(SceneBuilder& builder) {
    builder.Step([](Scene& scene) { SceneKit::AddCommon(scene); });
    builder.Step([](Scene& scene) {
        // Read when the step runs, not when it is queued, so the screen matches the profile at
        // that moment.
        if (BoolPrefs::GetBool(ProfileKeys::kGarage2)) {
            // The halves fill the screen: the title goes over them.
            GameObject& canvas = SceneKit::AddMenuCanvas(scene);
            AddGarageHalves(scene, canvas);
            AddTitle(canvas, kGarageChoiceTitle);
        } else {
            // The argument is evaluated first, so the title is already on the canvas when the
            // buttons and the loading panel go over it.
            AddGarageButtons(scene, MenuCanvas(scene, kGarageChoiceTitle));
        }
    });
}

}  // namespace lurno
