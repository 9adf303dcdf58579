// Dereferencing a handle that holds nothing is misuse and stops the program; asking is not.
#include <gtest/gtest.h>

#include "CoreFixture.h"

#include "engine/core/Handle.h"

namespace lurno::test {
namespace {

using HandleTest = CoreTest;

TEST_F(HandleTest, DereferencingAnEmptyHandleStopsWithItsType) {
    // The "threadsafe" style runs the dying statement in a freshly started copy of the test
    // program, so it does not depend on the state of threads in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Handle<Component> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_DEATH(empty->enabled(), "Handle<Component> dereferenced while empty");
    EXPECT_DEATH((*empty).enabled(), "Handle<Component> dereferenced while empty");
}

TEST_F(HandleTest, DereferencingAHandleToADestroyedObjectStopsWithItsType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Handle<GameObject> star;
    LoadTestScene([&](Scene& scene) { star = scene.CreateObject("Star"); });
    EXPECT_EQ(star->name(), "Star");
    GameObject::Destroy(*star);
    // A frame is stepped so the object is gone before the handle is asked. From here bool and
    // Get() answer as for an empty handle, and the stop message is what tells the two cases apart.
    StepFrames(1);
    EXPECT_FALSE(star);
    EXPECT_EQ(star.Get(), nullptr);
    EXPECT_DEATH(star->name(), "Handle<GameObject> dereferenced after its object was destroyed");
    EXPECT_DEATH((*star).name(), "Handle<GameObject> dereferenced after its object was destroyed");
}

}  // namespace
}  // namespace lurno::test
