// The garage choice screen: buying the second garage with its two balances, and the sliding
// halves once it is owned.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GarageSelectTransition.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class GarageChoiceTest : public FlowTest {
protected:
    // Ownership and balances are to be stored before this call: an owned garage's locks, for
    // example, are already gone once the screen is up.
    void OpenChoice() {
        Log::SetQuiet(true);
        Load("GarageMenu");
        Step();
    }
    void TearDown() override {
        FlowTest::TearDown();
        Log::SetQuiet(false);
    }
    // Searches inactive objects as well, so a hidden button can still be asked about; the result
    // is null when the object is not there at all.
    static GameObject* Find(std::string_view name) {
        return SceneManager::ActiveScene()->Find(name, true);
    }
    static void Tap(std::string_view name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name << " cannot be tapped";
        button->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(GarageChoiceTest, TheSecondGarageNeedsBothBalances) {
    struct Case {
        int money;
        int gold;
        bool bought;
    };
    // The price is 450000 money and 5000 gold. The first two cases are one short in a single
    // balance, the third pays exactly, and the last keeps 450000 and 4000 as change.
    const Case cases[] = {
        {449999, 5000, false}, {450000, 4999, false}, {450000, 5000, true}, {900000, 9000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money, " << c.gold << " gold");
        // The cases share one profile. Without the wipe, the fourth would start with the garage
        // the third bought and take the path for an owned one.
        PrefsStore::DeleteAll();
        PrefsStore::SetInt("Money", c.money);
        PrefsStore::SetInt("PMoney", c.gold);
        OpenChoice();
        Tap("Garage2");
        if (!c.bought) {
            EXPECT_EQ(TextNote::textNote->text, "Money or Gold is not enough.");
            EXPECT_EQ(PrefsStore::GetInt("Money"), c.money);
            EXPECT_EQ(PrefsStore::GetInt("PMoney"), c.gold);
            EXPECT_FALSE(BoolPrefs::GetBool("Garage2"));
            EXPECT_FALSE(BoolPrefs::GetBool("isSelectedGarage"));
            EXPECT_TRUE(Find("Lock2")->activeInHierarchy());
            // A purchase changes the scene within one frame, so the refusal is given the same
            // frame before the menu is checked.
            Step();
            EXPECT_EQ(SceneManager::ActiveSceneName(), "GarageMenu");
            continue;
        }
        EXPECT_EQ(PrefsStore::GetInt("Money"), c.money - 450000);
        EXPECT_EQ(PrefsStore::GetInt("PMoney"), c.gold - 5000);
        EXPECT_EQ(PrefsStore::GetInt("TotalExp"), 0) << "the garage gives no experience";
        EXPECT_TRUE(BoolPrefs::GetBool("Garage2"));
        EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), "Garage2");
        EXPECT_TRUE(BoolPrefs::GetBool("isSelectedGarage"));
        EXPECT_TRUE(Find("Loading")->activeInHierarchy());
        Step();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage2") << "opened at once";
    }
}

TEST_F(GarageChoiceTest, TheFirstGarageIsFreeAndOpensAtOnce) {
    // No balance is stored first, so getting in shows that nothing is charged.
    OpenChoice();
    Tap("Garage");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage");
    EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), "Garage");
    EXPECT_TRUE(BoolPrefs::GetBool("isSelectedGarage"));
}

TEST_F(GarageChoiceTest, OnceOwnedTheChosenHalfSlidesOverAndItsGarageOpensThroughTheLoading) {
    BoolPrefs::SetBool("Garage2", true);
    OpenChoice();
    EXPECT_EQ(Find("Lock1"), nullptr) << "an owned garage shows no locks";
    GameObject& halves = *Find("Halves");
    // Siblings are drawn in child order, later ones on top. The right half starts at index 0,
    // under the left one, and has to move to 1 before it slides across.
    ASSERT_EQ(halves.GetChild(0)->name(), "RightPanel");
    RectTransform& right = *Find("RightPanel")->GetComponent<RectTransform>();
    // The position is that of the pivot, so the part of the width left of it is taken off:
    // position 300, width 400 and pivot 0.5 would give an edge at 100.
    const float leftEdge = right.anchoredPosition.x - right.sizeDelta.x * right.pivot.x;
    EXPECT_GT(leftEdge, 0.0f);

    Tap("Garage2");
    EXPECT_EQ(halves.GetChild(1)->name(), "RightPanel") << "drawn over the left half now";
    EXPECT_FALSE(Find("Garage2")->activeSelf());
    EXPECT_FALSE(Find("Garage")->activeSelf());
    EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), "Garage2");
    GarageSelectTransition& slide =
        *Find("GarageSelectTransition")->GetComponent<GarageSelectTransition>();
    // Both buttons are hidden by now, so the second choice is made by a direct call.
    slide.SelectGarage(false);
    EXPECT_EQ(slide.chosen(), "Garage2") << "a second choice is ignored";

    StepSeconds(0.5f);
    const float halfway = right.anchoredPosition.x - right.sizeDelta.x * right.pivot.x;
    // Thirty frames are half of a one-second slide. At an even speed half the distance is left,
    // give or take 5 percent of the whole.
    EXPECT_NEAR(halfway, leftEdge * 0.5f, leftEdge * 0.05f);
    StepSeconds(0.6f);
    EXPECT_NEAR(right.anchoredPosition.x - right.sizeDelta.x * right.pivot.x, 0.0f, 0.01f)
        << "the half covers the screen after a second";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GarageMenu");
    // The slide's end does not yet change the scene; the loading comes between, hence a wait of up
    // to five game seconds.
    EXPECT_TRUE(WaitForScene("Garage2", 5.0f));
}

}  // namespace
}  // namespace lurno::test
