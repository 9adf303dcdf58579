// The avatar choice: where choosing leads the first time and later, and the boot's shortcut
// past the screen.
#include "game/avatar/CharacterMenu.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class CharacterMenuTest : public FlowTest {
protected:
    void Choose() {
        GameObject* button = UiQuery::FindTappable("SelectChar");
        ASSERT_NE(button, nullptr);
        button->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(CharacterMenuTest, TheFirstChoiceLeadsToTheFirstGarage) {
    Load("Characters");
    EXPECT_TRUE(CharacterMenu::isFirstSelection);
    Choose();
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
    BoolPrefs::SetBool("CharacterSelected", true);
    PrefsStore::SetString("SelectedGarageName", "Garage2");
    Load("Characters");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Garage2");
}

}  // namespace
}  // namespace lurno::test
