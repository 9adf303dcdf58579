// The game's class-wide state on its own scenes (GameClassState.cpp): what a scene change puts
// down, what it carries on to the next scene, and that a new run starts all of it afresh.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "content/GameScenes.h"
#include "engine/core/ClassState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/store/TempProfile.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/CharacterMenu.h"
#include "game/avatar/HumanController.h"
#include "game/camera/CarCamera.h"
#include "game/car/WaterDriving.h"
#include "game/flow/BlackScreen.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/MainMusic.h"
#include "game/flow/TextNote.h"
#include "game/modes/ModeManager.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/RacingSystem.h"
#include "game/profile/SaveSystem.h"

namespace lurno::test {
namespace {

struct Row {
    const char* name;
    // Null when the scene itself raises it.
    std::function<void()> raise;
    std::function<bool()> isUp;
    bool downAfterSceneLoad;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // Missions, water and the garage's look-at state end with their scene.
        {"ParkingFlags::isInParking", [] { ParkingFlags::isInParking = true; },
         [] { return ParkingFlags::isInParking; }, true},
        {"ParkingFlags::isCrashed", [] { ParkingFlags::isCrashed = true; },
         [] { return ParkingFlags::isCrashed; }, true},
        {"ParkingFlags::isFinished", [] { ParkingFlags::isFinished = true; },
         [] { return ParkingFlags::isFinished; }, true},
        {"RacingSystem::isInRacing", [] { RacingSystem::isInRacing = true; },
         [] { return RacingSystem::isInRacing; }, true},
        {"WaterDriving::isCarInWater", [] { WaterDriving::isCarInWater = true; },
         [] { return WaterDriving::isCarInWater; }, true},
        {"HumanController::SelectedCar", [] { HumanController::SelectedCar = 3; },
         [] { return HumanController::SelectedCar != 0; }, true},
        {"HumanController::bodyMaterial",
         [] { HumanController::bodyMaterial = MakeMaterial(glm::vec4(1.0f)); },
         [] { return HumanController::bodyMaterial != nullptr; }, true},
        {"TextNote::maxDurationSec", [] { TextNote::maxDurationSec = 9.0f; },
         [] { return TextNote::maxDurationSec != 0.0f; }, true},
        // Set before a scene change for the next scene, or kept for the whole run.
        {"ModeManager::surfMode", [] { ModeManager::surfMode = true; },
         [] { return ModeManager::surfMode; }, false},
        {"ModeManager::portalMode", [] { ModeManager::portalMode = true; },
         [] { return ModeManager::portalMode; }, false},
        {"CharacterMenu::isComeOtherScene", [] { CharacterMenu::isComeOtherScene = true; },
         [] { return CharacterMenu::isComeOtherScene; }, false},
        {"MainMusic::firstSceneDone", nullptr, [] { return MainMusic::firstSceneDone; }, false},
        {"SaveSystem::savedImage",
         [] {
             SaveSystem::savedImage = {1, 2, 3};
         },
         [] { return !SaveSystem::savedImage.empty(); }, false},
        {"AdvertManager::firstRequestsDone", [] { AdvertManager::firstRequestsDone = true; },
         [] { return AdvertManager::firstRequestsDone; }, false},
        {"BlackScreen::SceneName", [] { BlackScreen::SceneName = "City"; },
         [] { return !BlackScreen::SceneName.empty(); }, false},
        {"CarCamera::cameraZPos", [] { CarCamera::cameraZPos = -5.0f; },
         [] { return CarCamera::cameraZPos != -3.0f; }, false},
    };
    return rows;
}

// The first scene of the run, with every row raised.
void RaiseAll() {
    for (const Row& row : Rows()) {
        if (row.raise) {
            row.raise();
        }
        ASSERT_TRUE(row.isUp()) << row.name;
    }
}

TEST_F(FlowTest, ASceneLoadPutsDownWhatBelongsToTheSceneAndKeepsWhatTheNextSceneReads) {
    Load("Characters");
    RaiseAll();
    Load("GarageMenu");
    ASSERT_EQ(SceneManager::ActiveSceneName(), "GarageMenu");
    for (const Row& row : Rows()) {
        EXPECT_EQ(row.isUp(), !row.downAfterSceneLoad) << row.name;
    }
}

TEST_F(FlowTest, ANewRunStartsEveryPieceOfTheGamesClassWideStateAfresh) {
    Load("Characters");
    RaiseAll();
    runtime.reset();
    ClassState::ResetAll();
    for (const Row& row : Rows()) {
        EXPECT_FALSE(row.isUp()) << row.name;
    }
}

// The game's start-up alone registers its state: run by itself, as ctest runs every test, no
// fixture has registered it before.
class GameStartUpTest : public TempProfileTest {};

TEST_F(GameStartUpTest, RegisteringTheScenesRegistersTheGamesClassWideState) {
    GameScenes::Register();
    ParkingFlags::isInParking = true;
    Runtime runtime;
    ASSERT_TRUE(SceneManager::LoadScene("GarageMenu"));
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(ParkingFlags::isInParking);
}

}  // namespace
}  // namespace lurno::test
