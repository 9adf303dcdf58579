// The course builder on a small pool: one placed prop per frame, surplus pool objects switched
// off and switched on again by a bigger course, a course with more poses than its group holds,
// a pool child of unknown name (one frame, left alone), and a course with every list empty.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/FlowFixture.h"
#include "game/modes/LevelCreator.h"
#include "game/modes/ParkPropKinds.h"
#include "game/modes/ParkingSystem.h"

namespace lurno::test {
namespace {

constexpr size_t kBox = *ParkPropKinds::ByGroup("box 1");
constexpr size_t kBarrel = *ParkPropKinds::ByGroup("barrel 1");
constexpr glm::vec3 kUnknownPlace{7.0f, 0.0f, 7.0f};

ParkPose Pose(float x, float z, float yaw = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    return {{x, 0.0f, z}, {0.0f, yaw, 0.0f}, scale};
}

class ParkLevelBuildTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SceneManager::Register("ParkPool", [this](SceneBuilder& builder) {
            builder.Step([this](Scene& scene) { Build(scene); });
        });
        Load("ParkPool");
        ASSERT_NE(parking, nullptr);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        FlowTest::TearDown();
    }
    void Build(Scene& scene) {
        GameObject& pool = scene.CreateObject(std::string(ParkingSystem::kParkObjects));
        GameObject& boxes = pool.CreateChild("box 1");
        for (int i = 0; i < 2; ++i) {
            boxes.CreateChild("box1").SetActive(false);
        }
        pool.CreateChild("Mystery").transform().SetPosition(kUnknownPlace);
        pool.CreateChild(std::string(ParkingSystem::kStartPos)).SetActive(false);
        pool.CreateChild("barrel 1").CreateChild("barrel1").SetActive(false);
        pool.CreateChild(std::string(ParkingSystem::kFinish)).SetActive(false);

        GameObject& ladder = scene.CreateObject("ParkLevels");
        parking = &scene.CreateObject("Canvas").AddComponent<ParkingSystem>();
        parking->parkObjects = Handle<GameObject>(pool);
        // 0: one box; 1: three boxes (the group holds two) and the barrel; 2: nothing.
        for (int n = 0; n < 3; ++n) {
            LevelCreator& level = ladder.CreateChild("Level").AddComponent<LevelCreator>();
            level.StartPos = Pose(0.0f, -10.0f - n, 90.0f, glm::vec3(3.0f));
            level.Finish = Pose(0.0f, 10.0f + n, 0.0f, {2.5f, 2.0f, 5.0f});
            parking->levels.emplace_back(level);
        }
        parking->levels[0]->props[kBox] = {Pose(1.0f, 1.0f, 30.0f, glm::vec3(2.0f))};
        parking->levels[1]->props[kBox] = {Pose(2.0f, 2.0f), Pose(3.0f, 3.0f), Pose(4.0f, 4.0f)};
        parking->levels[1]->props[kBarrel] = {Pose(5.0f, 5.0f)};
    }
    // Builds course `level` and counts the frames it took.
    int BuildCounting(int level) {
        parking->StartSequence(parking->BuildParkLevel(level));
        int frames = 0;
        while (parking->isBuilding() && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }
    GameObject& Group(std::string_view name) const {
        return *parking->parkObjects->FindChild(name);
    }
    static int Active(const GameObject& group) {
        int active = 0;
        for (const auto& child : group.children()) {
            active += child->activeSelf() ? 1 : 0;
        }
        return active;
    }

    ParkingSystem* parking = nullptr;
};

TEST_F(ParkLevelBuildTest, PlacesOnePropAFrameAndSwitchesSurplusOff) {
    const int empty = BuildCounting(2);
    // Every list empty: the markers, one frame for the unknown child, then the second's pause.
    EXPECT_GE(empty, 60);
    EXPECT_LE(empty, 62);
    EXPECT_EQ(Active(Group("box 1")), 0);
    EXPECT_EQ(Active(Group("barrel 1")), 0);
    EXPECT_TRUE(parking->startPos->activeSelf());
    EXPECT_TRUE(parking->finishPos->activeSelf());

    EXPECT_EQ(BuildCounting(0) - empty, 1);
    GameObject& boxes = Group("box 1");
    EXPECT_EQ(Active(boxes), 1);
    const Transform& placed = boxes.GetChild(0)->transform();
    EXPECT_LT(glm::distance(placed.position(), glm::vec3(1.0f, 0.0f, 1.0f)), 1e-4f);
    EXPECT_NEAR(placed.eulerAngles().y, 30.0f, 0.01f);
    EXPECT_LT(glm::distance(placed.localScale(), glm::vec3(2.0f)), 1e-5f);

    // Three boxes asked of a group of two: two placed; and the surplus of the last course back.
    EXPECT_EQ(BuildCounting(1) - empty, 3);
    EXPECT_EQ(Active(boxes), 2);
    EXPECT_EQ(Active(Group("barrel 1")), 1);
    EXPECT_LT(glm::distance(boxes.GetChild(1)->transform().position(), glm::vec3(3, 0, 3)), 1e-4f);

    // And a smaller course switches them off again.
    BuildCounting(0);
    EXPECT_EQ(Active(boxes), 1);
    EXPECT_EQ(Active(Group("barrel 1")), 0);
}

TEST_F(ParkLevelBuildTest, MarkersTakeTheCoursesPosesAndTheUnknownChildIsLeftAlone) {
    BuildCounting(1);
    const Transform& start = parking->startPos->transform();
    EXPECT_LT(glm::distance(start.position(), glm::vec3(0.0f, 0.0f, -11.0f)), 1e-4f);
    EXPECT_NEAR(start.eulerAngles().y, 90.0f, 0.01f);
    // The start marker keeps its own scale; the finish volume takes the course's size.
    EXPECT_LT(glm::distance(start.localScale(), glm::vec3(1.0f)), 1e-5f);
    const Transform& finish = parking->finishPos->transform();
    EXPECT_LT(glm::distance(finish.position(), glm::vec3(0.0f, 0.0f, 11.0f)), 1e-4f);
    EXPECT_LT(glm::distance(finish.localScale(), glm::vec3(2.5f, 2.0f, 5.0f)), 1e-5f);
    EXPECT_LT(glm::distance(Group("Mystery").transform().position(), kUnknownPlace), 1e-5f);
    EXPECT_TRUE(Group("Mystery").activeSelf());
}

TEST_F(ParkLevelBuildTest, ACourseOutsideTheLadderBuildsNothing) {
    EXPECT_EQ(BuildCounting(3), 0);
    EXPECT_EQ(BuildCounting(-1), 0);
    EXPECT_FALSE(parking->startPos);
}

}  // namespace
}  // namespace lurno::test
