// The garage scenes as a player meets them: the starting money, looking at covered cars,
// buying, choosing the car to drive, the map unlocks and the title menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/PanelAnimator.h"
#include "game/modes/HumanController.h"
#include "game/profile/BoolPrefs.h"

namespace lurno::test {
namespace {

class GarageTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Log::SetQuiet(true);
        world = std::make_unique<PhysicsWorld>(*runtime);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        world.reset();
        FlowTest::TearDown();
        Log::SetQuiet(false);
    }
    void OpenGarage(const std::string& scene = "Garage") {
        Load(scene);
        Step(2);
    }
    static GameObject& Object(std::string_view name) {
        GameObject* found = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static bool Shown(std::string_view name) { return Object(name).activeInHierarchy(); }
    static void Tap(std::string_view name) {
        GameObject* button = UiQuery::FindTappable(name);
        ASSERT_NE(button, nullptr) << name << " cannot be tapped";
        button->GetComponent<Button>()->onClick.Invoke();
    }
    static std::string TextOf(std::string_view name) {
        return Object(name).GetComponent<Text>()->text;
    }
    // Puts the avatar at the middle of the object and lets the physics notice.
    void MoveAvatarTo(std::string_view name) {
        const glm::vec3 target = Object(name).transform().position();
        Object("MainMale_Free").transform().SetPosition(target);
        Step(3);
    }
    void LookAt(std::string_view cloth) {
        Tap("Start");
        MoveAvatarTo(cloth);
        Tap("LookCar");
    }

    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(GarageTest, AFreshPlayerGetsTheStartingMoneyOnce) {
    OpenGarage();
    EXPECT_EQ(PrefsStore::GetInt("Money"), 500000);
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 2500);
    PrefsStore::SetInt("Money", 7);
    OpenGarage("Garage2");
    EXPECT_EQ(PrefsStore::GetInt("Money"), 7) << "the start money is given once only";
}

TEST_F(GarageTest, DrivingOutMakesTheMapListTappable) {
    BoolPrefs::SetBool("Skyline_withDoor", true);
    OpenGarage();
    LookAt("SkylineCloth");
    Tap("SelectCar");
    Step();
    EXPECT_TRUE(Shown("Scenes_Obj"));
    EXPECT_NE(UiQuery::FindTappable("City"), nullptr);
}

}  // namespace
}  // namespace lurno::test
