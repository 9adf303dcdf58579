// The runner's walk-to: a finger on the on-screen joystick steers the avatar, through the
// camera's view, into a trigger volume 10 m away and off to one side; and the clear failures
// when the walk takes too long or a piece it needs is missing.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/RunnerScenes.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/UiBuilder.h"
#include "content/characters/Avatar.h"
#include "engine/character/FollowCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerRouter.h"

namespace lurno {
namespace {

// A floor, a trigger box "Goal" 10 m ahead and 4 m to the right of the avatar, a wall "Crate"
// with no trigger, the avatar facing the goal's side, its camera, and (unless left out) the
// walking controls.
void BuildWalkScene(Scene& scene, bool withControls) {
    GameObject& floor = scene.CreateObject("Floor");
    auto& ground = floor.AddComponent<BoxCollider>();
    ground.size = {60.0f, 1.0f, 60.0f};
    ground.center = {0.0f, -0.5f, 0.0f};
    GameObject& goal = scene.CreateObject("Goal");
    goal.transform().SetPosition({4.0f, 1.0f, 10.0f});
    auto& zone = goal.AddComponent<BoxCollider>();
    zone.size = {2.0f, 2.0f, 2.0f};
    zone.isTrigger = true;
    GameObject& crate = scene.CreateObject("Crate");
    crate.transform().SetPosition({-6.0f, 0.5f, 0.0f});
    crate.AddComponent<BoxCollider>();
    // Facing away from the goal's side, so "ahead on the stick" is not the way to go.
    GameObject& avatar = Avatar::Build(scene, "MainMale_Free", {0.0f, 0.0f, 0.0f}, -60.0f);
    Avatar::AddFollowCamera(scene, avatar);
    if (withControls) {
        Avatar::AddWalkControls(UiBuilder::Canvas(scene, "Canvas", 0));
    }
    scene.CreateObject("Watchdog").AddComponent<test::Watchdog>();
}

class WalkToTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SceneManager::Register("WalkBoot", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) { BuildWalkScene(scene, true); });
        });
        SceneManager::Register("WalkBootNoStick", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) { BuildWalkScene(scene, false); });
        });
    }

    int Run(const std::string& boot, std::string_view text) {
        const ParsedScript script = ScriptParser::Parse(text);
        EXPECT_TRUE(script.ok());
        session.reset();
        session = std::make_unique<GameSession>(boot, kFrame);
        EXPECT_TRUE(session->OpenProfile());
        ScriptRunner runner(*session, "walk.lurno", out, err);
        return runner.Run(script.commands);
    }

    GameObject& Find(std::string_view name) const {
        GameObject* found = SceneManager::ActiveScene()->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(WalkToTest, WalksIntoTheTriggerThroughTheJoystickAndLetsGo) {
    ASSERT_EQ(Run("WalkBoot", "wait 0.5\nwalk-to Goal 20\n"), ScriptRunner::kPassed) << err.str();
    auto* controller = Find("MainMale_Free").GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsInTrigger(*Find("Goal").GetComponent<BoxCollider>()));
    const glm::vec3 feet = controller->transform().position();
    EXPECT_NEAR(feet.y, 0.0f, 0.05f) << "walked on the floor";
    EXPECT_FALSE(PointerRouter::IsPressed(1)) << "the finger was lifted at the end";
    EXPECT_EQ(Find("Joystick").GetComponent<Joystick>()->value(), glm::vec2(0.0f));
}

TEST_F(WalkToTest, FailsPastItsLimitSayingHowFarIsLeft) {
    EXPECT_EQ(Run("WalkBoot", "wait 0\nwalk-to Goal 1\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("walk.lurno:2: walk-to Goal: not inside its trigger within 1 s"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find(" m from its centre"), std::string::npos) << err.str();
}

struct Missing {
    std::string boot;
    std::string line;
    std::string message;
};

void PrintTo(const Missing& missing, std::ostream* out) {
    *out << missing.boot << ": " << missing.line;
}

class WalkToMissing : public WalkToTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(WalkToMissing, FailsNamingWhatIsMissing) {
    EXPECT_EQ(Run(GetParam().boot, "wait 0\n" + GetParam().line + "\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("walk.lurno:2: walk-to: " + GetParam().message), std::string::npos)
        << err.str();
}

INSTANTIATE_TEST_SUITE_P(Pieces, WalkToMissing,
                         ::testing::Values(Missing{"WalkBoot", "walk-to Nowhere",
                                                   "there is no active object named \"Nowhere\""},
                                           Missing{"WalkBoot", "walk-to Crate",
                                                   "\"Crate\" has no trigger volume"},
                                           Missing{"WalkBootNoStick", "walk-to Goal",
                                                   "there is no on-screen \"Joystick\""}));

}  // namespace
}  // namespace lurno
