// Worlds nest: a newer world is current until it ends, and it must end before the one it was
// made over. Breaking that order is misuse and stops the program.
#include <memory>

#include "PhysicsFixture.h"

namespace lurno::test {
namespace {

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, ABodyLeavingItsWorldWhileANewerWorldIsCurrentStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Rigidbody& crate = Box("Crate", glm::vec3(0.0f, 1.0f, 0.0f));
    Steps(1);
    ASSERT_EQ(world->bodyCount(), 1);
    auto newer = std::make_unique<PhysicsWorld>(*runtime);
    EXPECT_DEATH(crate.SetEnabled(false),
                 "PhysicsWorld: Rigidbody 'Crate' left a world that does not hold it");
    newer.reset();
    crate.SetEnabled(false);
    EXPECT_EQ(world->bodyCount(), 0);
}

TEST_F(PhysicsWorldTest, EndingAWorldWhileANewerOneIsAliveStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto newer = std::make_unique<PhysicsWorld>(*runtime);
    ASSERT_EQ(PhysicsWorld::Current(), newer.get());
    EXPECT_DEATH(world.reset(), "PhysicsWorld: ended while a newer world is alive");
    newer.reset();
    EXPECT_EQ(PhysicsWorld::Current(), world.get());
}

}  // namespace
}  // namespace lurno::test
