/*
 * Lays the garage's overlay over a canvas and connects it to the components that drive it. The
 * helpers create labels, bars and buttons, then store pointers to them in the Menu or in the
 * component that owns the feature, while clicks travel back through guarded callbacks. Their order
 * matters: the balances must exist before the advert offer and the phone panels, which are given
 * the gold label, and widgets made later on the canvas lie over earlier ones. The map list arrives
 * with its cards already in it and is only dressed here.
 */
#include "content/GaragePanels.h"

#include <string>

#include "content/MapCards.h"
#include "content/PhonePanels.h"
#include "content/UiBuilder.h"
#include "content/UiSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/adverts/AdvertRewardButton.h"
#include "game/adverts/InAppReview.h"
#include "game/flow/Menu.h"
#include "game/flow/PanelAnimator.h"
#include "game/flow/RealShop.h"
#include "game/profile/LevelRewards.h"

namespace lurno {
namespace {

// The array is sized by kRowCount, so surplus texts fail to compile, while missing ones would
// leave blank rows. These are captions only: changing an amount here does not change what is
// granted.
constexpr std::string_view kRewardRowTexts[LevelRewards::kRowCount] = {
    "Level 3: 3.500 gold",
    "Level 7: better drift rewards",
    "Level 10: 1.250.000 money",
    "Level 14: best drift rewards",
    "Level 19: bigger video rewards",
    "Level 24: 3.500.000 money",
    "Level 29: 15.000 gold",
    "Level 34: phone charges without adverts",
};

// Calls `handler` on the component while it lives.
template <typename T, typename F>
std::function<void()> On(T& component, F handler) {
    // The closure keeps a handle and not a reference, because a button can outlive the component
    // it calls. A click after the component is gone then does nothing.
    return [target = Handle<T>(&component), handler] {
        if (T* live = target.Get()) {
            handler(*live);
        }
    };
}

// Anchors are fractions of the parent with y pointing up, so offsets from the upper corners are
// negative to move down, and also negative in x to move in from the right.
constexpr glm::vec2 kUpperLeft{0.0f, 1.0f};
constexpr glm::vec2 kUpperRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The level card, the balances and the square rewards button all use this height, and the start of
// the columns is derived from it, so the top bar can be resized here alone.
constexpr float kTopBarHeight = 92.0f;
// Where the columns under the top bar begin.
constexpr float kColumnTop = -(UiTheme::kMargin + kTopBarHeight + UiTheme::kGap);

// Returns the label so that callers can recolour it or store its address in the component that
// will write to it.
Text& PlacedLabel(GameObject& parent, std::string name, std::string_view text, float fontSize,
                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  TextAlignment alignment = TextAlignment::MiddleLeft) {
    Text& label = UiBuilder::Label(parent, std::move(name), text, fontSize);
    UiBuilder::Place(label.gameObject(), anchor, position, size);
    label.alignment = alignment;
    return label;
}

// The level, the experience and the bar towards the next level, in the top-left corner.
void AddLevelPanel(GameObject& canvas, Menu& menu) {
    // With raycastTarget off, the card is only a backdrop and does not take pointer hits.
    Image& card = UiBuilder::Card(canvas, "LevelPanel", kUpperLeft,
                                  {UiTheme::kMargin, -UiTheme::kMargin}, {360.0f, kTopBarHeight});
    card.raycastTarget = false;
    GameObject& level = card.gameObject();
    // The text starts empty and Menu receives the pointer to fill it. The level label spans 18 to
    // 188 of the card's 360 units and the experience label 192 to 342, so widening either makes
    // them overlap.
    menu.levelCount_Text = &PlacedLabel(level, "LevelCountText", "", UiTheme::kHeadingSize,
                                        kUpperLeft, {18.0f, -12.0f}, {170.0f, 40.0f});
    menu.totalExp_Text =
        &PlacedLabel(level, "TotalExpText", "", UiTheme::kSmallSize, kUpperRight, {-18.0f, -16.0f},
                     {150.0f, 32.0f}, TextAlignment::MiddleRight);
    menu.totalExp_Text->color = UiTheme::kTextDim;
    // This bar runs from 0 to 1, so it takes the share of the level completed and not raw
    // experience points. Its 324 units leave 18 free at either side of the card.
    Slider& bar = UiBuilder::MakeSlider(level, "ExpSlider", 0.0f, 1.0f, {324.0f, 12.0f});
    UiBuilder::Place(bar.gameObject(), {0.0f, 0.0f}, {18.0f, 18.0f}, {324.0f, 12.0f});
    menu.expSlider = &bar;
}

// Money and gold side by side in the top-right corner, each after a coin of its colour.
void AddBalances(GameObject& canvas, Menu& menu) {
    const glm::vec2 size{460.0f, kTopBarHeight};
    Image& card = UiBuilder::Card(canvas, "Balances", kUpperRight,
                                  {-UiTheme::kMargin, -UiTheme::kMargin}, size);
    card.raycastTarget = false;
    struct Balance {
        const char* name;
        const char* caption;
        glm::vec4 colour;
        float x;
    };
    // Gold starts half a card further right: 18 + 230 = 248. The money amount begins at 18 + 34 =
    // 52, clear of the 26-unit coin, and ends at 228, before the gold coin.
    const Balance balances[] = {{"MoneyText", "MONEY", UiTheme::kMoney, 18.0f},
                                {"PMoneyText", "GOLD", UiTheme::kGold, 18.0f + size.x * 0.5f}};
    // The colour also picks the Menu field: kMoney goes to MoneyText and anything else to
    // PMoneyText. The two theme colours must therefore stay different, or both labels would land
    // in MoneyText and the gold pointer would remain unset.
    for (const Balance& balance : balances) {
        GameObject& object = card.gameObject();
        Image& coin = UiBuilder::Icon(object, std::string(balance.name) + "Coin", "Disc",
                                      balance.colour, {26.0f, 26.0f});
        UiBuilder::Place(coin.gameObject(), {0.0f, 0.5f}, {balance.x, -12.0f}, {26.0f, 26.0f});
        Text& caption = PlacedLabel(object, std::string(balance.name) + "Caption", balance.caption,
                                    UiTheme::kSmallSize * 0.8f, kUpperLeft, {balance.x, -10.0f},
                                    {160.0f, 24.0f});
        caption.color = UiTheme::kTextDim;
        // Wide enough for "99.999.999".
        Text& amount = PlacedLabel(object, balance.name, "", UiTheme::kBodySize + 2.0f,
                                   {0.0f, 0.5f}, {balance.x + 34.0f, -12.0f}, {176.0f, 40.0f});
        (balance.colour == UiTheme::kMoney ? menu.MoneyText : menu.PMoneyText) = &amount;
    }
}

// The map cards in a column down the left side, each with the map's picture at its left end and
// its star count at its right end.
void AddMapList(GameObject& mapList, Menu& menu) {
    const glm::vec2 button{372.0f, 76.0f};
    // 76 - 12 = 64, which leaves 6 units above and below the picture, matching its offset of 6
    // from the left edge.
    const float picture = button.y - 12.0f;
    const float padding = 14.0f;
    // The cards must already be children of the list, since the height of the background follows
    // from their number. The heading is added to the list's parent, which must exist, and so is
    // neither counted nor laid out as a card.
    const float count = static_cast<float>(mapList.childCount());
    // Beside the list, so that it shows and hides with the list's holder.
    Text& heading = PlacedLabel(*mapList.parent(), "MapsHeading", "DRIVE TO", UiTheme::kSmallSize,
                                kUpperLeft, {UiTheme::kMargin + 4.0f, kColumnTop}, {300.0f, 28.0f});
    heading.color = UiTheme::kTextDim;
    // Five cards give 5 * 76 = 380, plus four gaps and 28 of padding. The width is 372 + 28 = 400.
    const glm::vec2 size{button.x + 2.0f * padding,
                         count * button.y + (count - 1.0f) * UiTheme::kGap + 2.0f * padding};
    // kColumnTop is negative, so subtracting 32 moves the list down, past the 28-unit heading with
    // 4 to spare.
    UiBuilder::Place(mapList, kUpperLeft, {UiTheme::kMargin, kColumnTop - 32.0f}, size);
    Image& card = mapList.AddComponent<Image>();
    card.color = UiTheme::kSurface;
    card.raycastTarget = false;
    UiBuilder::Round(card);
    LayoutGroup& column = UiBuilder::Column(mapList);
    column.padding = {padding, padding, padding, padding};
    // Every card must bring an Image and a descendant named "Text", because both are dereferenced
    // without a check. The card's object name selects its picture. New objects are added to the
    // card and not to the list, so the collection being walked does not change.
    for (const auto& map : mapList.children()) {
        // Only the size matters here, as the column assigns the final position at the end.
        UiBuilder::Place(*map, kUpperLeft, {0.0f, 0.0f}, button);
        UiBuilder::Round(*map->GetComponent<Image>());
        Image& shown = UiBuilder::Icon(*map, "MapPicture", MapCards::Picture(map->name()),
                                       glm::vec4(1.0f), glm::vec2(picture));
        UiBuilder::Place(shown.gameObject(), {0.0f, 0.5f}, {6.0f, 0.0f}, glm::vec2(picture));
        shown.raycastTarget = false;
        GameObject& label = *map->FindDeepChild("Text");
        // The existing label is moved right to clear the picture and aligned left, so that names
        // of different lengths start at the same place.
        UiBuilder::Place(label, {0.0f, 0.5f}, {GaragePanels::kMapPictureRoom, 0.0f},
                         {200.0f, 40.0f});
        label.GetComponent<Text>()->alignment = TextAlignment::MiddleLeft;
        label.GetComponent<Text>()->fontSize = UiTheme::kBodySize - 2.0f;

        GameObject& stars = map->CreateChild("StarPanel");
        UiBuilder::Place(stars, {1.0f, 0.5f}, {-12.0f, 0.0f}, {84.0f, 36.0f});
        // The icon takes the left 24 units of the 84-unit panel. The count's box overlaps it from
        // 8 onwards, but the text is aligned right, so short numbers stay clear of the star.
        Image& star = UiBuilder::Icon(stars, "StarIcon", "Star", UiTheme::kGold, {24.0f, 24.0f});
        UiBuilder::Place(star.gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
        // Counts are appended in the order of the cards, so entry i belongs to the list's child i.
        // Reordering the cards reorders this list with them.
        menu.mapStarTexts.emplace_back(&PlacedLabel(stars, map->name() + "StarCount", "",
                                                    UiTheme::kSmallSize, {1.0f, 0.5f}, {0.0f, 0.0f},
                                                    {76.0f, 32.0f}, TextAlignment::MiddleRight));
    }
    // Runs once after the loop, when all the cards have their final size, because the stacking
    // depends on those sizes.
    column.SetLayout();
}

// A small square button beside the level card; the list of rewards drops down under both.
void AddLevelRewardPanel(GameObject& canvas, Menu& menu) {
    // The 360 in the offset repeats the width of the level card, as does the one in the list's
    // size below. All of them have to change together.
    GameObject& panel = canvas.CreateChild("LevelRewardPanel");
    UiBuilder::Place(panel, kUpperLeft,
                     {UiTheme::kMargin + 360.0f + UiTheme::kGap, -UiTheme::kMargin},
                     {kTopBarHeight, kTopBarHeight});
    PanelAnimator& animator = panel.AddComponent<PanelAnimator>();
    // The state names come from Menu, so the animator and the code that switches it share one
    // definition.
    animator.openState = Menu::kRewardPanelOpenState;
    animator.closedState = Menu::kRewardPanelClosedState;

    // Built by hand: the arrow must be the button's first child.
    GameObject& button = panel.CreateChild("LevelRewardOpenClose");
    UiBuilder::Fill(button);
    Image& background = button.AddComponent<Image>();
    background.color = UiTheme::kSurfaceRaised;
    // The sprite is made for the exact size of the button, which fills the square panel. Both must
    // follow kTopBarHeight.
    background.sprite = UiSprites::Rounded({kTopBarHeight, kTopBarHeight}, UiTheme::kRadius);
    Image& arrow = UiBuilder::Icon(button, "Arrow", "Arrow", UiTheme::kAccent, {40.0f, 40.0f});
    // Raising the arrow by 10 makes room for the caption: in the 92-unit button it covers heights
    // 36 to 76, and the caption 12 to 34.
    UiBuilder::Place(arrow.gameObject(), kCentre, {0.0f, 10.0f}, {40.0f, 40.0f});
    PlacedLabel(button, "Caption", "Rewards", UiTheme::kSmallSize * 0.8f, {0.5f, 0.0f},
                {0.0f, 12.0f}, {84.0f, 22.0f}, TextAlignment::MiddleCenter)
        .color = UiTheme::kTextDim;
    button.AddComponent<Button>().onClick.AddListener(
        On(menu, [](Menu& m) { m.LevelRewardPanel(); }));
    menu.levelRewardOpenClose_Button = &button;

    const float rowHeight = 38.0f;
    // The width spans the level card, the gap and the button. With eight rows the height is 8 * 38
    // + 32 = 336, where 32 is the padding above and below the rows.
    const glm::vec2 listSize{360.0f + UiTheme::kGap + kTopBarHeight,
                             LevelRewards::kRowCount * rowHeight + 2.0f * 16.0f};
    Image& list = UiBuilder::Card(panel, "LevelRewardList", {1.0f, 0.0f}, {0.0f, -UiTheme::kGap},
                                  listSize, UiTheme::kSurfaceRaised);
    // Placed again to set the pivot to the list's upper-right corner. With the anchor at the
    // panel's lower-right corner, the list hangs below the button and reaches left under the level
    // card.
    UiBuilder::Place(list.gameObject(), {1.0f, 0.0f}, {0.0f, -UiTheme::kGap}, listSize,
                     glm::vec2(1.0f, 1.0f));
    LayoutGroup& rows = UiBuilder::Column(list.gameObject(), 0.0f);
    // The side paddings of 20 add up to the 40 taken off each label's width, and the two of 16 are
    // already counted in the list's height.
    rows.padding = {20.0f, 20.0f, 16.0f, 16.0f};
    rows.childAlignment = LayoutGroup::Alignment::UpperLeft;
    for (int row = 0; row < LevelRewards::kRowCount; ++row) {
        // Object names count from 1 while the texts count from 0: "LevelReward1" is entry 0 of
        // both the captions and Menu's list.
        Text& label = PlacedLabel(list.gameObject(), "LevelReward" + std::to_string(row + 1),
                                  kRewardRowTexts[row], UiTheme::kSmallSize, kUpperLeft,
                                  {0.0f, 0.0f}, {listSize.x - 40.0f, rowHeight});
        menu.levelRewards_Texts.emplace_back(&label);
    }
    rows.SetLayout();
    // The rows are laid out before the list is hidden. The animator gets only the list as its
    // body, not the whole panel, so the button that opens it lies outside what is hidden.
    list.gameObject().SetActive(false);
    animator.body = &list.gameObject();
}

// The free-gold button, and the offer it opens: a dimmed screen with a card in the middle.
void AddAdvertOffer(GameObject& canvas, Handle<Text> goldText) {
    // The component sits on the canvas and not on the offer's panel, which starts inactive, so
    // hiding the panel does not deactivate the component that opens it.
    AdvertRewardButton& offer = canvas.AddComponent<AdvertRewardButton>();
    offer.PMoneyText = goldText;
    const glm::vec2 size{320.0f, 60.0f};
    Button& open =
        UiBuilder::MakeButton(canvas, "RewardVideoOpen", "Free gold",
                              On(offer, [](auto& o) { o.OpenCloseRewardVideoPanel(true); }), size);
    UiBuilder::Place(open.gameObject(), kUpperRight, {-UiTheme::kMargin, kColumnTop}, size);
    UiBuilder::Accent(open);

    // Made after the button that opens it, so the dimmed screen covers that button too while the
    // offer is shown.
    Image& panel = UiBuilder::Panel(canvas, "RewardVideoPanel", UiTheme::kDim);
    offer.rewardVideoPanel = &panel.gameObject();
    Image& card = UiBuilder::Card(panel.gameObject(), "RewardVideoCard", kCentre, {0.0f, 0.0f},
                                  {540.0f, 320.0f});
    GameObject& body = card.gameObject();
    PlacedLabel(body, "RewardVideoTitle", "Watch a video for gold", UiTheme::kHeadingSize,
                {0.5f, 1.0f}, {0.0f, -28.0f}, {480.0f, 44.0f}, TextAlignment::MiddleCenter);
    Image& coin = UiBuilder::Icon(body, "RewardCoin", "Disc", UiTheme::kGold, {44.0f, 44.0f});
    UiBuilder::Place(coin.gameObject(), kCentre, {-84.0f, 20.0f}, {44.0f, 44.0f});
    // "500" is only the starting text, as the offer is given the label to change it. The coin
    // spans -106 to -62 about the centre and the amount -40 to 120, so the pair looks centred with
    // a gap between them.
    Text& amount = PlacedLabel(body, "RewardMoneyText", "500", UiTheme::kTitleSize, kCentre,
                               {40.0f, 20.0f}, {160.0f, 70.0f});
    amount.color = UiTheme::kGold;
    offer.rewardMoney_Text = &amount;
    // With their centres 120 to either side, two buttons of 220 leave 20 between them and take 460
    // of the card's 540 units.
    const glm::vec2 button{220.0f, 60.0f};
    Button& watch = UiBuilder::MakeButton(
        body, "WatchVideo", "Watch", On(offer, [](auto& o) { o.ShowRewardedVideo(); }), button);
    UiBuilder::Place(watch.gameObject(), {0.5f, 0.0f}, {120.0f, 32.0f}, button);
    UiBuilder::Accent(watch);
    Button& close = UiBuilder::MakeButton(
        body, "CloseRewardVideo", "Close",
        On(offer, [](auto& o) { o.OpenCloseRewardVideoPanel(false); }), button);
    UiBuilder::Place(close.gameObject(), {0.5f, 0.0f}, {-120.0f, 32.0f}, button);
    // Hidden once its contents are complete. The free-gold button shows it again and Close hides
    // it, both through the same method with a different flag.
    panel.gameObject().SetActive(false);
}

// The follow rewards, under the free-gold button.
void AddShop(GameObject& canvas) {
    // The 60 taken from the column's top is the height of the free-gold button in AddAdvertOffer.
    // If that button grows, this number must grow too, or the two overlap.
    GameObject& shop = canvas.CreateChild("ShopPanel");
    const glm::vec2 button{320.0f, 56.0f};
    UiBuilder::Place(shop, kUpperRight, {-UiTheme::kMargin, kColumnTop - 60.0f - UiTheme::kGap},
                     {button.x, 2.0f * button.y + UiTheme::kGap});
    // The addresses are set before the buttons exist, so a click cannot find them empty. The gold
    // amounts in the captions are plain text and do not set the reward.
    RealShop& realShop = shop.AddComponent<RealShop>();
    realShop.instagramAddress = std::string(GaragePanels::kPhotoPageAddress);
    realShop.youtubeAddress = std::string(GaragePanels::kVideoPageAddress);
    UiBuilder::MakeButton(shop, "INSTAGRAM", "Follow: +1750 gold",
                          On(realShop, [](RealShop& s) { s.INSTAGRAM(); }), button);
    UiBuilder::MakeButton(shop, "YOUTUBE", "Subscribe: +1750 gold",
                          On(realShop, [](RealShop& s) { s.YOUTUBE(); }), button);
    // The buttons are given a size but no position, so this call is what stacks them.
    UiBuilder::Column(shop).SetLayout();
}

}  // namespace

// Expects a filled map list that has a parent. The returned Menu belongs to the scene object
// created here, so the reference is valid only while that object lives.
Menu& GaragePanels::Add(Scene& scene, GameObject& canvas, GameObject& mapList) {
    Menu& menu = scene.CreateObject("Menu").AddComponent<Menu>();
    menu.leaderboardId = std::string(kLeaderboardId);

    AddLevelPanel(canvas, menu);
    AddBalances(canvas, menu);
    AddMapList(mapList, menu);
    AddLevelRewardPanel(canvas, menu);
    // The offer's dimmed screen goes last, over everything else on the canvas.
    AddShop(canvas);
    // AddBalances has set PMoneyText by now. Called any earlier, the offer would receive an empty
    // handle and have no gold label to update.
    AddAdvertOffer(canvas, menu.PMoneyText);
    PhonePanels::Add(scene, menu.PMoneyText);

    scene.CreateObject("AdvertManager").AddComponent<AdvertManager>().settings.VideoID =
        std::string(kAdvertUnitId);
    scene.CreateObject("InAppReview").AddComponent<InAppReview>();
    return menu;
}

}  // namespace lurno
