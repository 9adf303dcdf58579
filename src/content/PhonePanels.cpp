/*
 * Builds the whole phone as a tree of UI objects and wires it to one Phone component, which holds
 * the behaviour. Add creates the canvas, the Phone and the shared `press` callback first, then the
 * button, the body and the screens in turn. The helpers store pointers to what they create in the
 * phone's fields, and those that make screens append them to Phone::Panels. Clicks come back
 * either through `press`, as a button name for OpenClosewithButtons, or as direct calls on the
 * phone. CoverDrivingControls is a separate step, for a driving canvas that already exists.
 */
#include "content/PhonePanels.h"

#include <array>
#include <memory>
#include <string>

#include "content/CanvasOrder.h"
#include "content/DuolanePanels.h"
#include "content/GaragePanels.h"
#include "content/MusicTracks.h"
#include "content/PhoneIcons.h"
#include "content/QuestPanels.h"
#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/phone/Phone.h"
#include "game/profile/PhoneNotification.h"

namespace lurno {
namespace {

constexpr glm::vec2 kBodySize{392.0f, 680.0f};
constexpr float kBezel = 10.0f;
constexpr float kStatusHeight = 40.0f;
// The screen is 392 - 20 = 372 wide and 680 - 20 - 40 = 620 high. The status bar is not part of
// it: it takes the 40 units between the screen's top edge and the upper bezel.
constexpr glm::vec2 kScreenSize{kBodySize.x - 2.0f * kBezel,
                                kBodySize.y - 2.0f * kBezel - kStatusHeight};
constexpr float kTouch = UiTheme::kTouchSize;
// The body's lower right corner sits left of the phone button.
constexpr float kBodyRight = -(UiTheme::kMargin + kTouch + UiTheme::kGap);
constexpr float kOpenY = 20.0f;
// The body is placed by its bottom edge, so at -700 its top edge is at -20, wholly below the
// canvas. kOpenY lifts the same bottom edge to 20.
constexpr float kShutY = -(kBodySize.y + 20.0f);

constexpr glm::vec4 kBodyColour{0.05f, 0.05f, 0.07f, 1.0f};
constexpr glm::vec4 kScreenColour{0.08f, 0.09f, 0.12f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// `name` serves twice: it names the tile's object and is the text that a click passes to the
// phone, apart from the LeaderBoard entry, which AddHome treats on its own. The views point at
// constants, so the click handlers may keep them.
struct AppTile {
    std::string_view name;
    std::string_view label;
    std::string_view icon;
    glm::vec4 colour;
};

// The home screen, three by three.
constexpr std::array<AppTile, 9> kApps{{
    {Phone::kCamera, "Camera", PhoneIcons::kCamera, {0.25f, 0.5f, 0.95f, 1.0f}},
    {Phone::kGallery, "Gallery", PhoneIcons::kGallery, {0.96f, 0.55f, 0.18f, 1.0f}},
    {Phone::kProfile, "Profile", PhoneIcons::kProfile, {0.2f, 0.72f, 0.45f, 1.0f}},
    {Phone::kInternet, "Search", PhoneIcons::kInternet, {0.1f, 0.66f, 0.78f, 1.0f}},
    {Phone::kExchange, "Exchange", PhoneIcons::kExchange, {0.95f, 0.74f, 0.12f, 1.0f}},
    {Phone::kAchievements, "Quests", PhoneIcons::kAchievements, {0.62f, 0.36f, 0.92f, 1.0f}},
    {Phone::kMusic, "Music", PhoneIcons::kMusic, {0.93f, 0.27f, 0.43f, 1.0f}},
    {Phone::kGames, "Duolane", PhoneIcons::kGames, {0.93f, 0.3f, 0.25f, 1.0f}},
    {"LeaderBoard", "Ranks", PhoneIcons::kLeaderboard, {0.35f, 0.4f, 0.55f, 1.0f}},
}};

// The object must already have a RectTransform, since the pointer is used unchecked.
RectTransform& RectOf(GameObject& object) {
    return *object.GetComponent<RectTransform>();
}

// Leaves the pivot to Place's default. Callers that pin a text by its edge set the pivot
// afterwards, so that the offset counts from that edge of the text.
Text& PlacedText(GameObject& parent, std::string name, std::string_view text, float size,
                 glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
                 TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, size);
    UiBuilder::Place(label.gameObject(), anchor, position, box);
    label.alignment = alignment;
    return label;
}

// A round button showing a glyph, `side` units across.
Button& IconButton(GameObject& parent, std::string name, std::string_view icon,
                   std::function<void()> onClick, float side = kTouch,
                   glm::vec4 colour = UiTheme::kSurfaceRaised) {
    Button& button =
        UiBuilder::MakeButton(parent, std::move(name), "", std::move(onClick), {side, side});
    Image& background = *button.gameObject().GetComponent<Image>();
    background.color = colour;
    // Half the side as corner radius turns the square into a circle.
    UiBuilder::Round(background, side * 0.5f);
    // AddMusic and AddCamera look this child up by the name "Icon" and use the result unchecked,
    // so the name has to stay in step with them.
    UiBuilder::Icon(button.gameObject(), "Icon", icon, kWhite, {side * 0.5f, side * 0.5f});
    return button;
}

// A panel over the whole screen area, with its own rounded background.
GameObject& ScreenPanel(GameObject& screen, std::string_view name, glm::vec4 colour) {
    GameObject& panel = screen.CreateChild(std::string(name));
    UiBuilder::Fill(panel);
    Image& background = panel.AddComponent<Image>();
    background.color = colour;
    background.sprite = UiSprites::Rounded(kScreenSize, 26.0f);
    return panel;
}

// An app's screen: its header with the back button `closeName` and the title.
GameObject& AppPanel(Phone& phone, GameObject& screen, std::string_view name,
                     std::string_view title, std::string_view closeName,
                     const std::function<void(std::string_view)>& press) {
    GameObject& panel = ScreenPanel(screen, name, kScreenColour);
    // `closeName` is both the back button's object name and the text it sends to `press`. The
    // handler keeps the view and not a copy of the text, so pass a constant that lives at least as
    // long as the button.
    Button& back = IconButton(panel, std::string(closeName), PhoneIcons::kBack,
                              [press, closeName] { press(closeName); });
    UiBuilder::Place(back.gameObject(), {0.0f, 1.0f}, {6.0f, -4.0f}, {kTouch, kTouch},
                     glm::vec2(0.0f, 1.0f));
    // The title starts 10 units after the back button and ends at 364, 8 units short of the
    // screen's edge. It shares the button's top offset and height, so its text is level with the
    // arrow.
    PlacedText(panel, std::string(name) + "Title", title, UiTheme::kHeadingSize, {0.0f, 1.0f},
               {kTouch + 16.0f, -4.0f}, {kScreenSize.x - kTouch - 24.0f, kTouch},
               TextAlignment::MiddleLeft)
        .gameObject()
        .GetComponent<RectTransform>()
        ->pivot = {0.0f, 1.0f};
    panel.SetActive(false);
    phone.Panels.push_back(&panel);
    return panel;
}

// The bar belongs to the body and not to the screen, so switching apps leaves it alone. On the
// left the clock runs from 22 to 92 and the weekday starts at 96. On the right the battery shell
// lies between 54 and 20 units from the edge, and the percentage ends 10 units before it.
void AddStatusBar(Phone& phone, GameObject& body) {
    GameObject& bar = body.CreateChild("StatusBar");
    UiBuilder::Place(bar, {0.5f, 1.0f}, {0.0f, -kBezel}, {kScreenSize.x, kStatusHeight},
                     glm::vec2(0.5f, 1.0f));
    phone.timeOfWeek_Text =
        &PlacedText(bar, "PhoneClock", "00:00", UiTheme::kSmallSize + 1.0f, {0.0f, 0.5f},
                    {22.0f, 0.0f}, {70.0f, 30.0f}, TextAlignment::MiddleLeft);
    RectOf(phone.timeOfWeek_Text->gameObject()).pivot = {0.0f, 0.5f};
    phone.dayOfWeek_Text =
        &PlacedText(bar, "PhoneWeekday", "Mon", UiTheme::kSmallSize, {0.0f, 0.5f}, {96.0f, 0.0f},
                    {60.0f, 30.0f}, TextAlignment::MiddleLeft);
    RectOf(phone.dayOfWeek_Text->gameObject()).pivot = {0.0f, 0.5f};
    phone.dayOfWeek_Text->color = UiTheme::kTextDim;
    // The camera's notch in the middle.
    UiBuilder::Icon(bar, "Notch", "Disc", {0.0f, 0.0f, 0.0f, 1.0f}, {16.0f, 16.0f});

    phone.percentofBatteryText =
        &PlacedText(bar, "BatteryPercent", "%100", UiTheme::kSmallSize, {1.0f, 0.5f},
                    {-64.0f, 0.0f}, {64.0f, 30.0f}, TextAlignment::MiddleRight);
    RectOf(phone.percentofBatteryText->gameObject()).pivot = {1.0f, 0.5f};
    const glm::vec2 shell{34.0f, 16.0f};
    Image& outline = UiBuilder::Card(bar, "BatteryShell", {1.0f, 0.5f}, {-20.0f, 0.0f}, shell,
                                     UiTheme::kTextDim);
    RectOf(outline.gameObject()).pivot = {1.0f, 0.5f};
    outline.raycastTarget = false;
    // `shell - 4.0f` takes 4 from both width and height, 34 x 16 to 30 x 12, which leaves a rim 2
    // units thick as the battery's outline.
    Image& inside = UiBuilder::Card(outline.gameObject(), "BatteryInside", {0.5f, 0.5f},
                                    {0.0f, 0.0f}, shell - 4.0f, kBodyColour);
    inside.raycastTarget = false;
    Image& level = UiBuilder::Panel(inside.gameObject(), "BatteryBar", kWhite);
    UiBuilder::Fill(level.gameObject(), 2.0f);
    // With the pivot on the left edge, a change in the bar's width or x scale moves its right end
    // alone, the way a battery drains.
    RectOf(level.gameObject()).pivot = {0.0f, 0.5f};
    level.raycastTarget = false;
    phone.percentofBatteryImage = &level;
}

void AddLockScreen(Phone& phone, GameObject& screen,
                   const std::function<void(std::string_view)>& press) {
    GameObject& lock = ScreenPanel(screen, Phone::kLockScreen, kWhite);
    // The wallpaper replaces the rounded sprite set by ScreenPanel, and the white passed above
    // leaves the gradient's own colours untinted.
    lock.GetComponent<Image>()->sprite = std::string(PhoneIcons::kWallpaper);
    PlacedText(lock, "LockTitle", "Lurno", UiTheme::kTitleSize, {0.5f, 1.0f}, {0.0f, -120.0f},
               {300.0f, 70.0f});
    PlacedText(lock, "LockHint", "Tap to unlock", UiTheme::kSmallSize, {0.5f, 0.0f}, {0.0f, 150.0f},
               {300.0f, 30.0f})
        .color = {1.0f, 1.0f, 1.0f, 0.8f};
    const glm::vec2 size{220.0f, kTouch};
    Button& open = UiBuilder::MakeButton(
        lock, std::string(Phone::kOpenPhone), "Open", [press] { press(Phone::kOpenPhone); }, size);
    UiBuilder::Place(open.gameObject(), {0.5f, 0.0f}, {0.0f, 40.0f}, size, glm::vec2(0.5f, 0.0f));
    Image& pill = *open.gameObject().GetComponent<Image>();
    pill.color = {1.0f, 1.0f, 1.0f, 0.22f};
    UiBuilder::Round(pill, kTouch * 0.5f);
    // The lock screen is left active here, unlike the home screen and the screens made by
    // AppPanel.
    phone.Panels.push_back(&lock);
}

void AddHome(Phone& phone, GameObject& screen, const std::function<void(std::string_view)>& press) {
    GameObject& home = ScreenPanel(screen, Phone::kMenu, kWhite);
    home.GetComponent<Image>()->sprite = std::string(PhoneIcons::kWallpaper);
    // The width left over by three tiles is shared by four equal gaps. Tile 5, for example, is in
    // column 5 % 3 = 2 and row 5 / 3 = 1: x is `column` plus twice a tile and a gap, and y is one
    // `rowHeight` below the first row. The extra 34 units in a row make room for the label, which
    // hangs 4 below the tile and is 26 high.
    const float column = (kScreenSize.x - 3.0f * kTouch) / 4.0f;
    const float rowHeight = kTouch + 34.0f;
    Handle<Phone> owner = &phone;
    for (size_t i = 0; i < kApps.size(); ++i) {
        const AppTile& app = kApps[i];
        const float x = column + (kTouch + column) * static_cast<float>(i % 3);
        const float y = -28.0f - rowHeight * static_cast<float>(i / 3);
        std::function<void()> onClick;
        // The ranks tile sends no name through `press` but calls ShowLeaderBoard on the phone. The
        // handle is tested at the time of the click, as in the other handlers, so an empty one
        // makes the click do nothing.
        if (app.name == "LeaderBoard") {
            onClick = [owner] {
                if (owner) {
                    owner->ShowLeaderBoard();
                }
            };
        } else {
            onClick = [press, name = app.name] { press(name); };
        }
        Button& tile = UiBuilder::MakeButton(home, std::string(app.name), "", std::move(onClick),
                                             {kTouch, kTouch});
        UiBuilder::Place(tile.gameObject(), {0.0f, 1.0f}, {x, y}, {kTouch, kTouch},
                         glm::vec2(0.0f, 1.0f));
        Image& background = *tile.gameObject().GetComponent<Image>();
        background.color = app.colour;
        UiBuilder::Round(background, 26.0f);
        UiBuilder::Icon(tile.gameObject(), "Icon", app.icon, kWhite, {58.0f, 58.0f});
        // One tile and one gap wide, the label's box reaches halfway to its neighbours and no
        // further, so the boxes in a row do not overlap.
        Text& label = PlacedText(tile.gameObject(), std::string(app.name) + "Label", app.label,
                                 UiTheme::kSmallSize - 2.0f, {0.5f, 0.0f}, {0.0f, -4.0f},
                                 {kTouch + column, 26.0f});
        // With the pivot at its top edge, the label hangs below the tile instead of covering the
        // glyph.
        RectOf(label.gameObject()).pivot = {0.5f, 1.0f};
    }
    const glm::vec2 size{200.0f, kTouch * 0.75f};
    Button& close = UiBuilder::MakeButton(home, std::string(Phone::kClosePhone), "Lock",
                                          [press] { press(Phone::kClosePhone); }, {200.0f, kTouch});
    UiBuilder::Place(close.gameObject(), {0.5f, 0.0f}, {0.0f, 14.0f}, {200.0f, kTouch},
                     glm::vec2(0.5f, 0.0f));
    Image& pill = *close.gameObject().GetComponent<Image>();
    pill.color = {0.0f, 0.0f, 0.0f, 0.35f};
    UiBuilder::Round(pill, size.y * 0.5f);
    home.SetActive(false);
    phone.Panels.push_back(&home);
}

void AddNullBattery(Phone& phone, GameObject& screen) {
    GameObject& empty = ScreenPanel(screen, Phone::kNullBattery, {0.02f, 0.02f, 0.03f, 1.0f});
    // The card placed inside this one has the panel's own colour and is 12 smaller in both
    // directions, so what remains visible is a hollow outline 6 units thick.
    Image& shell = UiBuilder::Card(empty, "EmptyBatteryShell", {0.5f, 0.6f}, {0.0f, 0.0f},
                                   {120.0f, 60.0f}, UiTheme::kAlert);
    shell.raycastTarget = false;
    UiBuilder::Card(shell.gameObject(), "EmptyBatteryInside", {0.5f, 0.5f}, {0.0f, 0.0f},
                    {108.0f, 48.0f}, {0.02f, 0.02f, 0.03f, 1.0f})
        .raycastTarget = false;
    PlacedText(empty, "NullBatteryText", "Battery empty", UiTheme::kHeadingSize, {0.5f, 0.45f},
               {0.0f, 0.0f}, {320.0f, 40.0f});
    Handle<Phone> owner = &phone;
    const glm::vec2 size{260.0f, kTouch};
    // This screen gets neither a back button nor a lock button; charging is the one action it
    // offers, and it goes to the phone directly and not through `press`.
    Button& charge = UiBuilder::MakeButton(
        empty, "ChargeBattery", "Charge",
        [owner] {
            if (owner) {
                owner->ChargeBattery();
            }
        },
        size);
    UiBuilder::Place(charge.gameObject(), {0.5f, 0.0f}, {0.0f, 60.0f}, size, glm::vec2(0.5f, 0.0f));
    UiBuilder::Accent(charge);
    empty.SetActive(false);
    phone.Panels.push_back(&empty);
}

void AddProfile(Phone& phone, GameObject& screen,
                const std::function<void(std::string_view)>& press) {
    GameObject& panel =
        AppPanel(phone, screen, Phone::kProfile, "Profile", Phone::kCloseProfile, press);
    // `field` points at a handle inside the phone, so the loop can create a text and bind it in
    // one go. The row labelled Money is bound to goldAmountText and the row labelled Gold to
    // moneyAmountText, so follow this table and not the field names. An empty label marks a row
    // that is a single centred line.
    struct Row {
        std::string_view name;
        std::string_view label;
        Handle<Text>* field;
        glm::vec4 colour;
    };
    const Row rows[] = {
        {"ProfileLevel", "", &phone.levelText, UiTheme::kText},
        {"ProfileMoney", "Money", &phone.goldAmountText, UiTheme::kMoney},
        {"ProfileGold", "Gold", &phone.moneyAmountText, UiTheme::kGold},
        {"ProfileExperience", "Experience", &phone.totalExpText, UiTheme::kText},
        {"ProfilePlayedTime", "Played", &phone.totalPlayedTimeText, UiTheme::kText},
    };
    float y = -kTouch - 24.0f;
    for (const Row& row : rows) {
        Image& card =
            UiBuilder::Card(panel, std::string(row.name) + "Card", {0.5f, 1.0f}, {0.0f, y},
                            {kScreenSize.x - 32.0f, 70.0f}, UiTheme::kSurfaceRaised);
        RectOf(card.gameObject()).pivot = {0.5f, 1.0f};
        card.raycastTarget = false;
        if (!row.label.empty()) {
            PlacedText(card.gameObject(), std::string(row.name) + "Label", row.label,
                       UiTheme::kSmallSize, {0.0f, 0.5f}, {16.0f, 0.0f}, {150.0f, 30.0f},
                       TextAlignment::MiddleLeft)
                .color = UiTheme::kTextDim;
        }
        // The card is 340 wide. Without a label the value gets 372 - 64 = 308 units ending 16 from
        // the right, which leaves 16 on the left as well and so centres it on the card. With a
        // label it gets 190 units and is set against the right side.
        Text& value = PlacedText(
            card.gameObject(), std::string(row.name), "", UiTheme::kBodySize, {1.0f, 0.5f},
            {-16.0f, 0.0f}, {row.label.empty() ? kScreenSize.x - 64.0f : 190.0f, 34.0f},
            row.label.empty() ? TextAlignment::MiddleCenter : TextAlignment::MiddleRight);
        RectOf(value.gameObject()).pivot = {1.0f, 0.5f};
        value.color = row.colour;
        *row.field = &value;
        // Cards are 70 high, so a step of 80 leaves 10 units between them.
        y -= 80.0f;
    }
}

void AddExchange(Phone& phone, GameObject& screen,
                 const std::function<void(std::string_view)>& press) {
    GameObject& panel =
        AppPanel(phone, screen, Phone::kExchange, "Exchange", Phone::kCloseExchange, press);
    PlacedText(panel, "ExchangeMoneyLabel", "Money in", UiTheme::kSmallSize, {0.5f, 1.0f},
               {0.0f, -kTouch - 26.0f}, {300.0f, 28.0f})
        .color = UiTheme::kTextDim;
    phone.moneyText = &PlacedText(panel, "ExchangeMoney", "0", UiTheme::kHeadingSize + 4.0f,
                                  {0.5f, 1.0f}, {0.0f, -kTouch - 64.0f}, {300.0f, 44.0f});
    phone.moneyText->color = UiTheme::kMoney;
    PlacedText(panel, "ExchangeGoldLabel", "Gold out", UiTheme::kSmallSize, {0.5f, 1.0f},
               {0.0f, -kTouch - 108.0f}, {300.0f, 28.0f})
        .color = UiTheme::kTextDim;
    phone.pMoneyText = &PlacedText(panel, "ExchangeGoldRange", "0 - 0", UiTheme::kHeadingSize,
                                   {0.5f, 1.0f}, {0.0f, -kTouch - 144.0f}, {300.0f, 40.0f});
    phone.pMoneyText->color = UiTheme::kGold;

    // The outer disc is half transparent and 150 across, the face on it 130, so a pale ring 10
    // units wide shows around the gold. changingImage is the outer disc; the face and the earned
    // amount are its children, so they follow it when it moves or scales. The amount is created
    // after the face so that it lies on top.
    Image& coin =
        UiBuilder::Icon(panel, "ExchangeCoin", "Disc", {1.0f, 1.0f, 1.0f, 0.5f}, {150.0f, 150.0f});
    UiBuilder::Place(coin.gameObject(), {0.5f, 0.0f}, {0.0f, 240.0f}, {150.0f, 150.0f});
    Image& face = UiBuilder::Icon(coin.gameObject(), "ExchangeCoinFace", "Disc", UiTheme::kGold,
                                  {130.0f, 130.0f});
    (void)face;
    phone.changingImage = &coin;
    phone.earnMoneyText = &PlacedText(coin.gameObject(), "EarnMoney", "0", UiTheme::kHeadingSize,
                                      {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 44.0f});
    phone.earnMoneyText->color = UiTheme::kTextOnAccent;
    phone.earnMoneyText->gameObject().SetActive(false);
    GameObject& audio = panel.CreateChild("ExchangeAudio");
    phone.exchangeAudio = &audio.AddComponent<AudioSource>();

    Handle<Phone> owner = &phone;
    // Three buttons with four gaps of 10 leave (372 - 40) / 3 = 110.67 for each. They start at 10,
    // 130.67 and 251.33, and the last one ends 10 units before the right edge.
    const float width = (kScreenSize.x - 4.0f * 10.0f) / 3.0f;
    const struct {
        std::string_view name;
        std::string_view label;
        void (Phone::*action)();
    } buttons[] = {
        {"AddMoneyforExchange", "+50.000", &Phone::AddMoneyforExchange},
        {"StartExchange", "Trade", &Phone::StartExchange},
        {"ResetExchange", "Reset", &Phone::ResetExchange},
    };
    for (size_t i = 0; i < 3; ++i) {
        Button& button =
            UiBuilder::MakeButton(panel, std::string(buttons[i].name), buttons[i].label,
                                  [owner, action = buttons[i].action] {
                                      // A member pointer is called with ->* on a plain pointer, so
                                      // the handle is turned into one and tested in the same step.
                                      if (Phone* phone = owner.Get()) {
                                          (phone->*action)();
                                      }
                                  },
                                  {width, kTouch});
        UiBuilder::Place(button.gameObject(), {0.0f, 0.0f},
                         {10.0f + (width + 10.0f) * static_cast<float>(i), 20.0f}, {width, kTouch},
                         glm::vec2(0.0f, 0.0f));
        if (i == 1) {
            UiBuilder::Accent(button);
        }
    }
}

void AddInternet(Phone& phone, GameObject& screen,
                 const std::function<void(std::string_view)>& press) {
    GameObject& panel =
        AppPanel(phone, screen, Phone::kInternet, "Search", Phone::kCloseInternet, press);
    Image& field = UiBuilder::Card(panel, std::string(PhonePanels::kSearchField), {0.5f, 1.0f},
                                   {0.0f, -kTouch - 24.0f}, {kScreenSize.x - 32.0f, kTouch},
                                   UiTheme::kSurfaceRaised);
    RectOf(field.gameObject()).pivot = {0.5f, 1.0f};
    Text& text =
        PlacedText(field.gameObject(), "SearchText", "", UiTheme::kBodySize, {0.5f, 0.5f},
                   {0.0f, 0.0f}, {kScreenSize.x - 64.0f, 40.0f}, TextAlignment::MiddleLeft);
    InputField& input = field.gameObject().AddComponent<InputField>();
    input.textComponent = &text;
    input.placeholder = "Search the web";
    Handle<Phone> owner = &phone;
    // The listeners ignore the text they are given and call methods without arguments, so the
    // phone depends on its own pointer to the field, searchingArea, set below. The sliders in
    // AddMusic work the same way.
    input.onValueChanged.AddListener([owner](std::string_view) {
        if (owner) {
            owner->InternetSearchingWords();
        }
    });
    input.onEndEdit.AddListener([owner](std::string_view) {
        if (owner) {
            // The order matters: InternetSearchingWords runs on the final text before
            // InternetOpenURL acts. The Search button below makes the second call alone and relies
            // on the words from the last change.
            owner->InternetSearchingWords();
            owner->InternetOpenURL();
        }
    });
    phone.searchingArea = &input;
    const glm::vec2 size{220.0f, kTouch};
    Button& go = UiBuilder::MakeButton(
        panel, "InternetOpenURL", "Search",
        [owner] {
            if (owner) {
                owner->InternetOpenURL();
            }
        },
        size);
    // The field ends 2 * kTouch + 24 below the panel's top, so an offset of 2 * kTouch + 44 leaves
    // 20 units between it and this button.
    UiBuilder::Place(go.gameObject(), {0.5f, 1.0f}, {0.0f, -2.0f * kTouch - 44.0f}, size,
                     glm::vec2(0.5f, 1.0f));
    UiBuilder::Accent(go);
}

void AddMusic(Phone& phone, GameObject& screen,
              const std::function<void(std::string_view)>& press) {
    GameObject& panel = AppPanel(phone, screen, Phone::kMusic, "Music", Phone::kCloseMusic, press);
    Image& cover = UiBuilder::Card(panel, "MusicCover", {0.5f, 1.0f}, {0.0f, -kTouch - 20.0f},
                                   {200.0f, 200.0f}, {0.93f, 0.27f, 0.43f, 1.0f});
    RectOf(cover.gameObject()).pivot = {0.5f, 1.0f};
    cover.raycastTarget = false;
    UiBuilder::Icon(cover.gameObject(), "MusicCoverIcon", PhoneIcons::kMusic, kWhite,
                    {120.0f, 120.0f});
    phone.songNameText = &PlacedText(panel, "SongName", "", UiTheme::kBodySize, {0.5f, 0.0f},
                                     {0.0f, 250.0f}, {kScreenSize.x - 32.0f, 34.0f});

    Handle<Phone> owner = &phone;
    const float sliderWidth = kScreenSize.x - 48.0f;
    Slider& time =
        UiBuilder::MakeSlider(panel, "TimeMusicSlider", 0.0f, 1.0f, {sliderWidth, 12.0f});
    UiBuilder::Place(time.gameObject(), {0.5f, 0.0f}, {0.0f, 216.0f}, {sliderWidth, 40.0f});
    time.interactable = true;
    time.onValueChanged.AddListener([owner](float) {
        if (owner) {
            owner->ChangeTimeMusic();
        }
    });
    phone.timeMusicSlider = &time;

    // Unlike the exchange's table, this one holds callables and not member pointers, since
    // ChangeMusic needs an argument: false for the previous track, true for the next.
    const struct {
        std::string_view name;
        std::string_view icon;
        float x;
        std::function<void(Phone&)> action;
    } buttons[] = {
        {"PreviousMusic", PhoneIcons::kPrevious, -120.0f, [](Phone& p) { p.ChangeMusic(false); }},
        {"PlayMusic", PhoneIcons::kPause, 0.0f, [](Phone& p) { p.PlayMusic(); }},
        {"NextMusic", PhoneIcons::kNext, 120.0f, [](Phone& p) { p.ChangeMusic(true); }},
    };
    for (const auto& entry : buttons) {
        Button& button = IconButton(
            panel, std::string(entry.name), entry.icon,
            [owner, action = entry.action] {
                if (Phone* phone = owner.Get()) {
                    action(*phone);
                }
            },
            kTouch, entry.x == 0.0f ? UiTheme::kAccent : UiTheme::kSurfaceRaised);
        UiBuilder::Place(button.gameObject(), {0.5f, 0.0f}, {entry.x, 140.0f}, {kTouch, kTouch});
        // x = 0 marks the middle button. The exact comparison works because the value is a literal
        // taken from the table without arithmetic. If that button is moved, neither this test nor
        // the accent colour above will match any more, and playPauseButton stays unset. Its icon
        // starts as the pause glyph and is kept so that the phone can swap it for either of the
        // sprites named below.
        if (entry.x == 0.0f) {
            phone.playPauseButton = button.gameObject().FindChild("Icon")->GetComponent<Image>();
        }
    }
    phone.isPlaySprite = std::string(PhoneIcons::kPlay);
    phone.isPauseSprite = std::string(PhoneIcons::kPause);

    PlacedText(panel, "VolumeLabel", "Volume", UiTheme::kSmallSize, {0.0f, 0.0f}, {24.0f, 60.0f},
               {100.0f, 30.0f}, TextAlignment::MiddleLeft)
        .gameObject()
        .GetComponent<RectTransform>()
        ->pivot = {0.0f, 0.5f};
    // The slider is 372 - 150 = 222 wide and ends 24 from the right, so it runs from 126 to 348,
    // just clear of the label's box, which ends at 124.
    const float volumeWidth = kScreenSize.x - 150.0f;
    Slider& volume = UiBuilder::MakeSlider(panel, "VolumeSlider", 0.0f, 1.0f, {volumeWidth, 12.0f});
    UiBuilder::Place(volume.gameObject(), {1.0f, 0.0f}, {-24.0f, 60.0f}, {volumeWidth, 48.0f},
                     glm::vec2(1.0f, 0.5f));
    volume.interactable = true;
    volume.onValueChanged.AddListener([owner](float) {
        if (owner) {
            owner->ChangeVolume();
        }
    });
    phone.volumeSlider = &volume;
}

// The camera app: the live view of the phone camera, the shutter and the newest photo.
void AddCamera(Phone& phone, Scene& scene, GameObject& screen,
               const std::function<void(std::string_view)>& press) {
    GameObject& panel =
        AppPanel(phone, screen, Phone::kCamera, "Camera", Phone::kCloseCamera, press);
    panel.GetComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 1.0f};
    // One texture joins the two halves of the app: the camera made below renders into it and
    // `view` shows it as its live texture. It has to exist before either is set up, because both
    // are given the pointer here and would not notice a later replacement in the phone's field.
    phone.cameraTexture =
        std::make_shared<RenderTexture>(PhonePanels::kCameraWidth, PhonePanels::kCameraHeight);
    const float viewHeight = 440.0f;
    const float viewWidth = kScreenSize.x;
    Image& view = UiBuilder::Card(panel, std::string(PhonePanels::kPhotoCameraTexture),
                                  {0.5f, 1.0f}, {0.0f, -kTouch - 6.0f}, {viewWidth, viewHeight},
                                  {0.12f, 0.13f, 0.16f, 1.0f});
    RectOf(view.gameObject()).pivot = {0.5f, 1.0f};
    view.raycastTarget = false;
    // The sprite and the dark tint that Card was given are undone, so that the live picture shows
    // with plain corners and in its own colours.
    view.sprite.clear();
    view.color = kWhite;
    view.liveTexture = phone.cameraTexture;

    Handle<Phone> owner = &phone;
    Button& shutter = IconButton(panel, "TakePhoto", PhoneIcons::kShutter,
                                 [owner] {
                                     if (owner) {
                                         owner->TakePhoto();
                                     }
                                 },
                                 kTouch, {0.0f, 0.0f, 0.0f, 0.3f});
    UiBuilder::Place(shutter.gameObject(), {0.5f, 0.0f}, {0.0f, 14.0f}, {kTouch, kTouch},
                     glm::vec2(0.5f, 0.0f));
    // IconButton sizes its glyph at half the side. Here it grows to kTouch - 8, within 4 units of
    // the edge all round, so the shutter's ring nearly fills the button.
    shutter.gameObject().FindChild("Icon")->GetComponent<RectTransform>()->sizeDelta = {
        kTouch - 8.0f, kTouch - 8.0f};
    Button& last = UiBuilder::MakeButton(panel, "LastPhoto", "",
                                         [owner] {
                                             if (owner) {
                                                 owner->LastPhotoFunction();
                                             }
                                         },
                                         {kTouch, kTouch});
    UiBuilder::Place(last.gameObject(), {0.0f, 0.0f}, {24.0f, 14.0f}, {kTouch, kTouch},
                     glm::vec2(0.0f, 0.0f));
    Image& lastImage = *last.gameObject().GetComponent<Image>();
    lastImage.color = kWhite;
    // The picture is the button's own background image, so the phone can show a photo by changing
    // that image while a tap on it still counts as a click. It starts hidden.
    phone.lastPhoto = &lastImage;
    last.gameObject().SetActive(false);

    // The camera looks where the player looks; it draws only while the app is open.
    GameObject& rig = scene.CreateObject(std::string(Phone::kPhotoCamera));
    Camera& camera = rig.AddComponent<Camera>();
    camera.targetTexture = phone.cameraTexture;
    camera.fieldOfView = 50.0f;
    camera.depth = -10.0f;
    // The rig is an object of the scene and not a child of the panel, so hiding the panel would
    // not stop it from drawing. Hence it starts inactive and has an entry of its own in Panels,
    // under the name Phone::kPhotoCamera.
    rig.SetActive(false);
    phone.Panels.push_back(&rig);
    phone.photoCamera = &camera;
}

void AddGallery(Phone& phone, GameObject& screen,
                const std::function<void(std::string_view)>& press) {
    GameObject& panel =
        AppPanel(phone, screen, Phone::kGallery, "Gallery", Phone::kCloseGallery, press);
    Handle<Phone> owner = &phone;
    const glm::vec2 cell{(kScreenSize.x - 40.0f) / 3.0f, 130.0f};
    // A button for each possible photo is made up front and kept hidden. Button i must land at
    // position i of photoButtons, since i is also what its handlers pass to ShowSelectedPhoto and
    // DeletePhoto. The handlers capture `i` by value because the loop variable is long gone when a
    // click arrives.
    for (int i = 0; i < Phone::kMaxPhotos; ++i) {
        const std::string index = std::to_string(i);
        Button& thumbnail = UiBuilder::MakeButton(
            panel, "PhotoButton" + index, "",
            [owner, i] {
                if (owner) {
                    owner->ShowSelectedPhoto(i);
                }
            },
            cell);
        // Cells are 110.67 wide with gaps of 10. Photo 4 goes to column 1 and row 1, so x = 10 +
        // 120.67 = 130.67 and y = -kTouch - 8 - 140.
        UiBuilder::Place(thumbnail.gameObject(), {0.0f, 1.0f},
                         {10.0f + (cell.x + 10.0f) * static_cast<float>(i % 3),
                          -kTouch - 8.0f - (cell.y + 10.0f) * static_cast<float>(i / 3)},
                         cell, glm::vec2(0.0f, 1.0f));
        Image& image = *thumbnail.gameObject().GetComponent<Image>();
        image.color = kWhite;
        const float side = 60.0f;
        // The delete button is a child of its thumbnail, so it hides along with it. It also lies
        // on top, so a tap in that corner deletes the photo instead of opening it.
        Button& remove =
            IconButton(thumbnail.gameObject(), "DeletePhoto" + index, PhoneIcons::kClose,
                       [owner, i] {
                           if (owner) {
                               owner->DeletePhoto(i);
                           }
                       },
                       side, {0.0f, 0.0f, 0.0f, 0.55f});
        UiBuilder::Place(remove.gameObject(), {1.0f, 1.0f}, {-4.0f, -4.0f}, {side, side},
                         glm::vec2(1.0f, 1.0f));
        thumbnail.gameObject().SetActive(false);
        phone.photoButtons.push_back(&image);
    }

    // Made with ScreenPanel and not AppPanel, so it has no header or back button. It is a sibling
    // created after the gallery's panel and so lies over it, and its close button calls the phone
    // directly instead of sending a name through `press`.
    GameObject& selected = ScreenPanel(screen, Phone::kSelectedPhoto, {0.0f, 0.0f, 0.0f, 1.0f});
    Image& full = UiBuilder::Card(selected, "SelectedPhotoImage", {0.5f, 0.5f}, {0.0f, 0.0f},
                                  {kScreenSize.x, 440.0f}, kWhite);
    full.sprite.clear();
    full.raycastTarget = false;
    phone.selectedPhoto = &full;
    Button& close = IconButton(selected, "CloseSelectedPhoto", PhoneIcons::kClose, [owner] {
        if (owner) {
            owner->CloseSelectedPhoto();
        }
    });
    UiBuilder::Place(close.gameObject(), {1.0f, 1.0f}, {-6.0f, -4.0f}, {kTouch, kTouch},
                     glm::vec2(1.0f, 1.0f));
    selected.SetActive(false);
    phone.Panels.push_back(&selected);
}

}  // namespace

Phone& PhonePanels::Add(Scene& scene, Handle<Text> goldText) {
    // Comes first so that the sprites are registered before any image below names one.
    PhoneIcons::Register();
    GameObject& system =
        UiBuilder::Canvas(scene, std::string(AdvertManager::kPhoneSystemName), CanvasOrder::kPhone);
    GameObject& root = system.CreateChild("Phone");
    UiBuilder::Fill(root);
    // Phone and PhoneNotification sit on `root` and not on the body, which is switched off at the
    // end of the build, so putting the phone away does not switch off the components that run it.
    Phone& phone = root.AddComponent<Phone>();
    PhoneNotification& bell = root.AddComponent<PhoneNotification>();
    phone.openY = kOpenY;
    phone.shutY = kShutY;
    phone.leaderboardId = std::string(GaragePanels::kLeaderboardId);
    // Copies the names alone, in the order of kTracks; no sound is loaded here.
    for (std::string_view track : MusicTracks::kTracks) {
        phone.musics.emplace_back(track);
    }
    Handle<Phone> owner = &phone;
    // This one callback is copied into many handlers that outlive Add, so it must capture by value
    // and never refer to a local variable. It takes the name of the button pressed and leaves the
    // decision to the phone.
    const std::function<void(std::string_view)> press = [owner](std::string_view button) {
        if (owner) {
            owner->OpenClosewithButtons(button);
        }
    };

    // The button is a child of `root`, beside the body, so it can still be pressed while the body
    // is inactive.
    Button& button = UiBuilder::MakeButton(root, std::string(kPhoneButton), "",
                                           [owner] {
                                               if (owner) {
                                                   owner->AnimatePhone();
                                               }
                                           },
                                           {kTouch, kTouch});
    UiBuilder::Place(button.gameObject(), {1.0f, 0.0f}, {-UiTheme::kMargin, UiTheme::kMargin},
                     {kTouch, kTouch}, glm::vec2(1.0f, 0.0f));
    Image& icon = UiBuilder::Icon(button.gameObject(), "PhoneButtonIcon", PhoneIcons::kPhone,
                                  UiTheme::kText, {60.0f, 60.0f});
    phone.phoneButton = &button.gameObject();
    phone.phoneButtonIcon = &icon.gameObject();

    GameObject& body = root.CreateChild(std::string(kBody));
    // The bottom right pivot makes the y position that of the body's lower edge, the meaning
    // kOpenY and kShutY rely on. The phone keeps this rectangle as phoneRect and so can slide the
    // body between the two.
    RectTransform& bodyRect = UiBuilder::Place(body, {1.0f, 0.0f}, {kBodyRight, kShutY}, kBodySize,
                                               glm::vec2(1.0f, 0.0f));
    Image& frame = body.AddComponent<Image>();
    frame.color = kBodyColour;
    frame.sprite = UiSprites::Rounded(kBodySize, 44.0f);
    phone.phoneRect = &bodyRect;
    GameObject& screen = body.CreateChild("PhoneScreen");
    // The screen spans 10 to 630 above the body's foot, and the status bar hangs from 670 down to
    // 630, so the two meet without a gap or an overlap.
    UiBuilder::Place(screen, {0.5f, 0.0f}, {0.0f, kBezel}, kScreenSize, glm::vec2(0.5f, 0.0f));
    AddStatusBar(phone, body);

    // The screens fill the same area of `screen` and lie over each other, so what the player sees
    // depends on which are active. AddNullBattery takes no `press`, and AddCamera needs the scene
    // as well, for its rig.
    AddLockScreen(phone, screen, press);
    AddHome(phone, screen, press);
    AddNullBattery(phone, screen);
    AddProfile(phone, screen, press);
    AddExchange(phone, screen, press);
    AddInternet(phone, screen, press);
    AddMusic(phone, screen, press);
    AddCamera(phone, scene, screen, press);
    AddGallery(phone, screen, press);
    DuolanePanels::Add(scene, phone, screen);
    // The home indicator under the screen, as on a phone without buttons.
    Image& indicator = UiBuilder::Card(body, "HomeIndicator", {0.5f, 0.0f}, {0.0f, 18.0f},
                                       {120.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 0.6f});
    // The bar lies over the lower part of the screen, where the Lock and shutter buttons are; as a
    // raycast target it would swallow taps meant for them.
    indicator.raycastTarget = false;
    // Matches the position at kShutY: the phone starts both out of view and inactive.
    body.SetActive(false);

    // The quest list takes the whole screen, over the phone and its button.
    GameObject& quests = QuestPanels::AddQuestApp(root, bell, button.gameObject(), goldText,
                                                  Phone::kCloseAchievements,
                                                  [press] { press(Phone::kCloseAchievements); });
    // The quest list is a child of `root` and not of the phone's screen, yet it joins Panels like
    // the others, and its close action sends a name through the same `press`.
    phone.Panels.push_back(&quests);
    return phone;
}

void PhonePanels::CoverDrivingControls(Phone& phone, GameObject& drivingCanvas) {
    // Looks for each control by name at any depth under the canvas. A name that is not found is
    // skipped without a message, so a control renamed elsewhere silently drops out of this list.
    // Entries are appended and nothing is cleared first, so a second call with the same canvas
    // would enter each control twice.
    for (std::string_view name : {"Gas", "Brake", "Handbrake", "NOS", "ForceButton"}) {
        if (GameObject* control = drivingCanvas.FindDeepChild(name)) {
            phone.willOpenCloseObjects.push_back(control);
        }
    }
}

}  // namespace lurno
