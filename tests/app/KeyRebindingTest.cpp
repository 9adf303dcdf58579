// A key chosen for an action holds in the next run of the game: the player binds gas to T,
// quits, starts again and drives the car on a map with T.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSession.h"
#include "app/RunnerScenes.h"
#include "content/GameScenes.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/car/CarController.h"
#include "game/controls/KeyBindings.h"
#include "game/flow/CarSpawn.h"
#include "support/SeatedPlayer.h"

namespace lurno {
namespace {

class KeyRebindingTest : public test::SessionTest {
protected:
    void TearDown() override {
        session.reset();
        KeyBindings::Apply();  // the defaults again, for whoever runs next
        SessionTest::TearDown();
    }

    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            session->StepFrame();
        }
    }
};

TEST_F(KeyRebindingTest, GasBoundToAnotherKeyDrivesTheCarAfterARestart) {
    GameScenes::Register();
    session = std::make_unique<GameSession>("City", kFrame);
    ASSERT_TRUE(session->OpenProfile());
    ASSERT_TRUE(KeyBindings::Bind("Gas", "T").bound);
    session.reset();

    session = std::make_unique<GameSession>("City", kFrame);
    ASSERT_TRUE(session->OpenProfile());
    ASSERT_TRUE(session->Start());
    StepSeconds(2.0f);
    ASSERT_TRUE(test::SeatPlayerInCar());
    StepSeconds(1.0f);
    GameObject* seated = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
    ASSERT_NE(seated, nullptr);
    const CarController& car = *seated->GetComponent<CarController>();
    EXPECT_LT(car.speed, 1.0f);
    Input::SetKey("T", true);
    StepSeconds(3.0f);
    EXPECT_GT(car.speed, 20.0f) << "T is the gas now";
    Input::SetKey("T", false);
}

}  // namespace
}  // namespace lurno
