// The character scene: where confirming leads the first time and later, the boot's shortcut
// past the screen, the price of a later look, and the finger that turns the model.
#include "game/avatar/CharacterMenu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class CharacterMenuTest : public FlowTest {
protected:
    // Looks for a button a player could really tap, so a hidden one fails here. The handler is
    // then run directly, without a pointer.
    static void Tap(const char* name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<Button>()->onClick.Invoke();
    }
    // Buying opens a yes/no question, and "Yes" can be found only once that is open, so the order
    // matters.
    void Choose() {
        Tap("BuyButton");
        Tap("Yes");
    }
};

TEST_F(CharacterMenuTest, TheFirstChoiceLeadsToTheFirstGarage) {
    // Nothing is stored beforehand, and the empty profile is what makes this the first selection.
    Load("Characters");
    EXPECT_TRUE(CharacterMenu::isFirstSelection);
    Choose();
    // The choice is in the profile as soon as it is confirmed, before the garage has loaded.
    EXPECT_TRUE(BoolPrefs::GetBool("CharacterSelected"));
    EXPECT_TRUE(BoolPrefs::GetBool("FirstPlayGame_Garage"));
    EXPECT_TRUE(BoolPrefs::GetBool("isSelectedGarage"));
    EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), "Garage");
    EXPECT_TRUE(WaitForScene("Garage", 5.0f));
}

TEST_F(CharacterMenuTest, LaterChoicesGoBackToTheChosenGarageOrToTheGarageChoice) {
    struct Case {
        bool garageChosen;
        const char* expected;
    };
    // The stored garage name is "Garage2" in both cases, so the isSelectedGarage flag alone
    // decides. Without it the name is ignored and the player is sent to choose a garage.
    for (const Case c : {Case{true, "Garage2"}, Case{false, "GarageMenu"}}) {
        SCOPED_TRACE(c.expected);
        BoolPrefs::SetBool("FirstPlayGame_Garage", true);
        BoolPrefs::SetBool("isSelectedGarage", c.garageChosen);
        PrefsStore::SetString("SelectedGarageName", "Garage2");
        // Sent here from a garage, so the screen stays although an avatar was chosen.
        CharacterMenu::isComeOtherScene = true;
        Load("Characters");
        Choose();
        EXPECT_TRUE(WaitForScene(c.expected, 5.0f));
    }
}

TEST_F(CharacterMenuTest, AChosenAvatarSkipsTheScreenAtBoot) {
    // isComeOtherScene is left unset here, unlike in the test above. That is the difference
    // between arriving at boot, where the screen is skipped, and being sent here to change the
    // look.
    BoolPrefs::SetBool("CharacterSelected", true);
    PrefsStore::SetString("SelectedGarageName", "Garage2");
    Load("Characters");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage2");
}

TEST_F(CharacterMenuTest, ALaterLookCostsGoldAndIsRefusedWhenShort) {
    BoolPrefs::SetBool("CharacterSelected", true);
    BoolPrefs::SetBool("FirstPlayGame_Garage", true);
    BoolPrefs::SetBool("isSelectedGarage", true);
    PrefsStore::SetString("SelectedGarageName", "Garage");
    CharacterMenu::isComeOtherScene = true;
    struct Case {
        int gold;
        bool paid;
    };
    // The price is 350: 349 is one short and stays untouched, 350 is just enough and leaves 0, and
    // 2000 leaves 1650.
    for (const Case c : {Case{349, false}, Case{350, true}, Case{2000, true}}) {
        SCOPED_TRACE(c.gold);
        PrefsStore::SetInt("PMoney", c.gold);
        // Cleared for every case, so the count checked below is this purchase's alone.
        PrefsStore::SetInt("QuestDressUpCount", 0);
        Load("Characters");
        EXPECT_FALSE(CharacterMenu::isFirstSelection);
        GameObject* buy = UiQuery::FindTappable("BuyButton");
        ASSERT_NE(buy, nullptr);
        // The two labels are told apart by their order under the button, the free one first and
        // the price second, so reordering them breaks the checks below.
        ASSERT_EQ(buy->children().size(), 2u);
        EXPECT_FALSE(buy->children()[0]->activeSelf()) << "the free label";
        EXPECT_TRUE(buy->children()[1]->activeSelf()) << "the price";
        Choose();
        EXPECT_EQ(PrefsStore::GetInt("PMoney"), c.paid ? c.gold - 350 : c.gold);
        EXPECT_EQ(PrefsStore::GetInt("QuestDressUpCount"), c.paid ? 1 : 0);
        // In the refused case the wait has to run out its full five seconds, which shows that the
        // player is not sent on late either.
        EXPECT_EQ(WaitForScene("Garage", 5.0f), c.paid);
        if (!c.paid) {
            // A refusal also closes the question. The search includes inactive objects, since the
            // panel is expected to be hidden.
            GameObject* panel = SceneManager::ActiveScene()->Find("YesNoPanel", true);
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->activeSelf());
        }
    }
}

TEST_F(CharacterMenuTest, AFingerTurnsTheModelAsFarForTheSameStrokeOnAnyScreen) {
    // An inch of finger travel in a 60th of a second, on a 96 dpi and a 373 dpi screen.
    const float lowDensity = CharacterMenu::TurnFor(96.0f, 1280.0f, 1.0f / 60.0f, 96.0f, 9.0f);
    // The stroke is measured against the screen's density: 96 / 96 and 373 / 373 are both one
    // inch, so the turns agree although the pixel counts differ almost fourfold.
    const float highDensity = CharacterMenu::TurnFor(373.0f, 1280.0f, 1.0f / 60.0f, 373.0f, 9.0f);
    EXPECT_GT(lowDensity, 0.0f);
    EXPECT_NEAR(lowDensity, highDensity, 1e-3f);
    // A frame of no length has no finger speed to work with, and the answer must be exactly zero,
    // not infinity or NaN.
    EXPECT_EQ(CharacterMenu::TurnFor(50.0f, 1280.0f, 0.0f, 96.0f, 9.0f), 0.0f);

    InputSystem input(*runtime);
    Load("Characters");
    GameObject* model = SceneManager::ActiveScene()->Find("MainMale");
    ASSERT_NE(model, nullptr);
    // Angles are read back between 0 and 360, so -90 shows as 270.
    EXPECT_NEAR(model->transform().eulerAngles().y, 270.0f, 0.5f) << "starts at -90 degrees";
    Input::TouchDown(1, {900.0f, 300.0f});
    Step();
    // Five moves of 20 pixels, from 900 to 800, with a frame after each so that every move is seen
    // separately. The finger then lifts where it stopped and adds no travel.
    for (int i = 0; i < 5; ++i) {
        Input::TouchMove(1, {900.0f - 20.0f * static_cast<float>(i + 1), 300.0f});
        Step();
    }
    Input::TouchUp(1, {800.0f, 300.0f});
    Step();
    GameObject* menuObject = SceneManager::ActiveScene()->Find("CharacterMenu");
    ASSERT_NE(menuObject, nullptr);
    auto* menu = menuObject->GetComponent<CharacterMenu>();
    ASSERT_NE(menu, nullptr);
    // The model starts at -90, so the 100 pixel drag has to turn it by more than 30 degrees.
    EXPECT_GT(menu->modelYaw, -60.0f) << "dragged left, he turns the other way";
    // Brings the menu's signed angle into the range the transform reports: -50 becomes 310.
    EXPECT_NEAR(model->transform().eulerAngles().y, std::fmod(menu->modelYaw + 360.0f, 360.0f),
                0.5f);
    // Touches are static state, and one left over would reach the next test.
    Input::Reset();
}

}  // namespace
}  // namespace lurno::test
