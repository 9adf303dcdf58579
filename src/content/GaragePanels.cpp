#include "content/GaragePanels.h"

#include <string>

#include "content/QuestPanels.h"
#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
    return [target = Handle<T>(&component), handler] {
        if (T* live = target.Get()) {
            handler(*live);
        }
    };
}

void AddLevelRewardPanel(GameObject& canvas, Menu& menu) {
    GameObject& panel = canvas.CreateChild("LevelRewardPanel");
    PanelAnimator& animator = panel.AddComponent<PanelAnimator>();
    animator.openState = Menu::kRewardPanelOpenState;
    animator.closedState = Menu::kRewardPanelClosedState;

    // Built by hand: the arrow must be the button's first child.
    GameObject& button = panel.CreateChild("LevelRewardOpenClose");
    button.AddComponent<Image>().color = {0.12f, 0.14f, 0.18f, 0.9f};
    UiBuilder::Panel(button, "Arrow", {1.0f, 1.0f, 1.0f, 1.0f}).sprite = "Arrow";
    button.AddComponent<Button>().onClick.AddListener(
        On(menu, [](Menu& m) { m.LevelRewardPanel(); }));
    menu.levelRewardOpenClose_Button = &button;

    Image& list = UiBuilder::Panel(panel, "LevelRewardList", {0.1f, 0.1f, 0.12f, 0.95f});
    for (int row = 0; row < LevelRewards::kRowCount; ++row) {
        menu.levelRewards_Texts.emplace_back(&UiBuilder::Label(
            list.gameObject(), "LevelReward" + std::to_string(row + 1), kRewardRowTexts[row], 24));
    }
    list.gameObject().SetActive(false);
    animator.body = &list.gameObject();
}

void AddAdvertOffer(GameObject& canvas, Handle<Text> goldText) {
    AdvertRewardButton& offer = canvas.AddComponent<AdvertRewardButton>();
    offer.PMoneyText = goldText;
    UiBuilder::MakeButton(canvas, "RewardVideoOpen", "Free gold",
                          On(offer, [](auto& o) { o.OpenCloseRewardVideoPanel(true); }));
    Image& panel = UiBuilder::Panel(canvas, "RewardVideoPanel", {0.1f, 0.1f, 0.12f, 0.95f});
    offer.rewardVideoPanel = &panel.gameObject();
    UiBuilder::Label(panel.gameObject(), "RewardVideoTitle", "Watch a video for gold", 30);
    offer.rewardMoney_Text = &UiBuilder::Label(panel.gameObject(), "RewardMoneyText", "500", 36);
    UiBuilder::MakeButton(panel.gameObject(), "WatchVideo", "Watch",
                          On(offer, [](auto& o) { o.ShowRewardedVideo(); }));
    UiBuilder::MakeButton(panel.gameObject(), "CloseRewardVideo", "Close",
                          On(offer, [](auto& o) { o.OpenCloseRewardVideoPanel(false); }));
    panel.gameObject().SetActive(false);
}

void AddShop(GameObject& canvas) {
    GameObject& shop = canvas.CreateChild("ShopPanel");
    RealShop& realShop = shop.AddComponent<RealShop>();
    realShop.instagramAddress = std::string(GaragePanels::kPhotoPageAddress);
    realShop.youtubeAddress = std::string(GaragePanels::kVideoPageAddress);
    UiBuilder::MakeButton(shop, "INSTAGRAM", "Follow: +1750 gold",
                          On(realShop, [](RealShop& s) { s.INSTAGRAM(); }));
    UiBuilder::MakeButton(shop, "YOUTUBE", "Subscribe: +1750 gold",
                          On(realShop, [](RealShop& s) { s.YOUTUBE(); }));
}

}  // namespace

void GaragePanels::Add(Scene& scene, GameObject& canvas, GameObject& mapList) {
    Menu& menu = scene.CreateObject("Menu").AddComponent<Menu>();
    menu.leaderboardId = std::string(kLeaderboardId);

    GameObject& level = canvas.CreateChild("LevelPanel");
    menu.levelCount_Text = &UiBuilder::Label(level, "LevelCountText", "", 32);
    menu.totalExp_Text = &UiBuilder::Label(level, "TotalExpText", "", 24);
    menu.expSlider = &UiBuilder::MakeSlider(level, "ExpSlider", 0.0f, 1.0f);

    GameObject& balances = canvas.CreateChild("Balances");
    menu.MoneyText = &UiBuilder::Label(balances, "MoneyText", "", 30);
    menu.PMoneyText = &UiBuilder::Label(balances, "PMoneyText", "", 30);

    for (const auto& button : mapList.children()) {
        GameObject& stars = button->CreateChild("StarPanel");
        menu.mapStarTexts.emplace_back(
            &UiBuilder::Label(stars, button->name() + "StarCount", "", 22));
    }

    AddLevelRewardPanel(canvas, menu);
    AddAdvertOffer(canvas, menu.PMoneyText);
    AddShop(canvas);
    QuestPanels::AddPhone(scene, menu.PMoneyText);

    scene.CreateObject("AdvertManager").AddComponent<AdvertManager>().settings.VideoID =
        std::string(kAdvertUnitId);
    scene.CreateObject("InAppReview").AddComponent<InAppReview>();
}

}  // namespace lurno
