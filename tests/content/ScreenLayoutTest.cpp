// The game's screens as a player meets them in a 1280 x 720 window: every element is placed,
// every button can be found under a finger at its centre, every text fits its box, and each
// scene has a camera. Panels that open over a screen are checked open, and must cover what
// lies under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/adverts/AdvertManager.h"
#include "game/flow/FlowFixture.h"

namespace lurno::test {
namespace {

class ScreenLayoutTest : public FlowTest {
protected:
    void TearDown() override {
        AdvertManager::Reset();
        FlowTest::TearDown();
    }

    // Loads the scene and lets its fade-in from black end.
    void Open(const std::string& scene) {
        Load(scene);
        StepSeconds(1.5f);
        ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
    }

    static bool Under(const GameObject& object, const GameObject* root) {
        for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
            if (up == root) {
                return true;
            }
        }
        return root == nullptr;
    }

    // The objects of the active scene that `keep` holds for, under `root` when it is given.
    static std::vector<GameObject*> Objects(bool (*keep)(const GameObject&),
                                            const GameObject* root = nullptr) {
        std::vector<GameObject*> found;
        SceneManager::ActiveScene()->ForEachObject([&](GameObject& object) {
            if (keep(object) && Under(object, root)) {
                found.push_back(&object);
            }
        });
        return found;
    }

    static bool IsTappableButton(const GameObject& object) {
        return object.GetComponent<Button>() != nullptr && UiQuery::IsTappable(object);
    }

    // Why a finger at the button's centre would miss it; empty when it would not.
    static std::string MissReason(GameObject& button) {
        const UiRect screen{{0.0f, 0.0f}, UiScreen::Size()};
        const auto* rect = button.GetComponent<RectTransform>();
        if (rect == nullptr) {
            return "has no rectangle";
        }
        const UiRect r = rect->ScreenRect();
        if (r.size.x < 40.0f || r.size.y < 40.0f) {
            return "is smaller than a fingertip";
        }
        if (!screen.Contains(r.min) || !screen.Contains(r.max() - glm::vec2(0.5f))) {
            return "reaches off the screen";
        }
        GameObject* hit = UiQuery::Raycast(r.center());
        GameObject* owner = nullptr;
        if (hit == nullptr || UiQuery::FindHandler(*hit, &owner) == nullptr || owner != &button) {
            return "is covered by " + (hit != nullptr ? "\"" + hit->name() + "\"" : "nothing");
        }
        return {};
    }

    // Every visible button can be tapped, every drawn element is placed and every visible
    // text fits its box (wrapped, when it wraps). Only under `root`, when it is given.
    static void ExpectUsable(const std::string& where, const GameObject* root = nullptr) {
        for (GameObject* button : Objects(IsTappableButton, root)) {
            const std::string miss = MissReason(*button);
            EXPECT_TRUE(miss.empty()) << where << ": \"" << button->name() << "\" " << miss;
        }
        for (GameObject* object : Objects(
                 [](const GameObject& o) {
                     return o.GetComponent<Graphic>() != nullptr && o.activeInHierarchy();
                 },
                 root)) {
            EXPECT_NE(object->GetComponent<RectTransform>(), nullptr)
                << where << ": \"" << object->name() << "\" is drawn nowhere";
        }
        for (GameObject* object : Objects(
                 [](const GameObject& o) {
                     const Text* text = o.GetComponent<Text>();
                     return text != nullptr && !text->text.empty() && UiQuery::IsVisible(o);
                 },
                 root)) {
            const Text& text = *object->GetComponent<Text>();
            const UiRect box = object->GetComponent<RectTransform>()->rect();
            const glm::vec2 needed =
                UiBuilder::Measure(text.text, text.fontSize, text.wrap ? box.size.x : 0.0f);
            EXPECT_LE(needed.x, box.size.x + 0.5f)
                << where << ": \"" << text.text << "\" is wider than \"" << object->name() << "\"";
            EXPECT_LE(needed.y, box.size.y + 0.5f)
                << where << ": \"" << text.text << "\" is taller than \"" << object->name() << "\"";
        }
    }

    static GameObject& Named(std::string_view name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
};

TEST_F(ScreenLayoutTest, EveryScreenHasACameraAndUsableButtonsAndTexts) {
    // Balances of eight figures, so that their texts are as wide as they get in play.
    PrefsStore::SetInt("Money", 99999999);
    PrefsStore::SetInt("PMoney", 99999999);
    const char* scenes[] = {"Characters", "GarageMenu", "Garage",  "Garage2",       "City",
                            "Desert",     "Forest",     "Desert2", "SnowyMountains"};
    for (const char* scene : scenes) {
        Open(scene);
        EXPECT_NE(Camera::main(), nullptr) << scene << " would be drawn black";
        EXPECT_FALSE(Objects(IsTappableButton).empty()) << scene;
        ExpectUsable(scene);
    }
}

TEST_F(ScreenLayoutTest, TheBootShowsItsProgressLaidOut) {
    Load("DefaultScene");
    StepSeconds(0.5f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "DefaultScene");
    EXPECT_NE(Camera::main(), nullptr);
    ExpectUsable("DefaultScene");
    const UiRect bar = Named("LoadingSlider").GetComponent<RectTransform>()->ScreenRect();
    const UiRect fill = Named("Fill").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(fill.size.x, bar.size.x, 1.0f) << "the load is done, so the bar is full";
}

TEST_F(ScreenLayoutTest, TheLoadingScreenCentresItsPartsOverTheBlack) {
    Open("Characters");
    Named("LoadingScreen").SetActive(true);
    Named("LoadingBlackTransition").SetActive(true);
    for (const char* part : {"LoadingTitleText", "LoadingCircle", "LoadingPercent"}) {
        Named(part).SetActive(true);
        const UiRect r = Named(part).GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.center().x, 640.0f, 1.0f) << part;
    }
    const UiRect black =
        Named("LoadingBlackTransition").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(black.size, UiScreen::Size());
}

// Each panel that opens over the garage: its own buttons can be tapped and, for the panels that
// take the whole screen, the garage's buttons under it cannot. The cloud question leaves the
// garage open, since a player may answer it later.
TEST_F(ScreenLayoutTest, PanelsOverTheGarageAreUsableAndCoverWhatTheyShould) {
    struct Case {
        const char* panel;
        const char* covered;  // a garage button the open panel must cover, or null
    };
    const Case cases[] = {
        {"RewardVideoPanel", "City"},  {"QuestList", "RewardVideoOpen"},
        {"LevelRewardList", "Forest"}, {"LoadOrNew", nullptr},
        {"ConfirmNew", nullptr},
    };
    Open("Garage");
    // The phone comes out once the player starts walking.
    Named("Start").GetComponent<Button>()->onClick.Invoke();
    GameObject& cloud = Named("CloudGamePanel");
    cloud.SetActive(false);  // shown by the save system on a first visit
    for (const Case& c : cases) {
        // The quest app shares its name with the phone's button that opens it.
        GameObject& panel = c.panel == std::string_view("QuestList") ? *Named("QuestList").parent()
                                                                     : Named(c.panel);
        const bool cloudPage = panel.parent() == &cloud;
        EXPECT_FALSE(panel.activeInHierarchy()) << c.panel << " is hidden until it is shown";
        if (cloudPage) {
            cloud.SetActive(true);
            Named("LoadOrNew").SetActive(false);
        }
        panel.SetActive(true);
        Step();
        ExpectUsable(c.panel, &panel);
        if (c.covered != nullptr) {
            EXPECT_NE(MissReason(Named(c.covered)), "") << c.panel << " leaves " << c.covered;
        } else {
            ExpectUsable(std::string("the garage beside ") + c.panel);
        }
        panel.SetActive(false);
        if (cloudPage) {
            Named("LoadOrNew").SetActive(true);
            cloud.SetActive(false);
        }
    }
    GameObject& quests = *Named("QuestList").parent();
    quests.SetActive(true);
    for (GameObject* claim : Objects([](const GameObject& o) {
             return o.name().ends_with("Claim") && o.GetComponent<Button>() != nullptr;
         })) {
        claim->SetActive(true);
    }
    Step();
    ExpectUsable("the quest list with every claim button shown", &quests);
}

// Once both garages are owned the choice is two halves of the screen: the title still shows
// over them, and each garage's big number stands above its name, not on it.
TEST_F(ScreenLayoutTest, TheTwoGarageChoiceShowsItsTitleAndKeepsNumbersOffTheNames) {
    PrefsStore::SetInt("Garage2", 1);
    Open("GarageMenu");
    ASSERT_TRUE(Named("Halves").activeInHierarchy());
    GameObject& canvas = *Named("Halves").parent();
    const auto indexOf = [&canvas](std::string_view name) {
        for (size_t i = 0; i < canvas.childCount(); ++i) {
            if (canvas.children()[i]->name() == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_TRUE(UiQuery::IsVisible(Named("Title")));
    EXPECT_GT(indexOf("Title"), indexOf("Halves")) << "the halves are drawn over the title";
    for (const char* garage : {"Garage", "Garage2"}) {
        GameObject& button = Named(garage);
        const UiRect number =
            button.FindChild("Number")->GetComponent<RectTransform>()->ScreenRect();
        const UiRect name = button.FindChild("Text")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(number.min.y >= name.max().y || name.min.y >= number.max().y)
            << garage << ": its number covers its name";
    }
    ExpectUsable("GarageMenu with both garages");
}

}  // namespace
}  // namespace lurno::test
