/*
 * Checks where stars are placed, how pick-ups are counted and how the count is shown. The fixture
 * builds a map whose spawn groups lie 100 units apart, so a star's x tells its group. Loading the
 * map places stars according to the count stored for it, pick-ups raise that count and a total,
 * and the label shows the count against a cap of 25. A stored count therefore has to be set before
 * the map loads.
 */
#include "game/profile/StarSystem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

constexpr const char* kMap = "StarTestMap";

// A map with `points` spawn points in each of the three groups, each at its own x.
class StarSystemTest : public FlowTest {
protected:
    // Registers the map again on each call, so one test can load it repeatedly. `points` is
    // captured by value because the builder runs later, during the load.
    void LoadMap(int points) {
        SceneManager::Register(kMap, [points](SceneBuilder& builder) {
            builder.Step([points](Scene& scene) {
                StarSystem& system = scene.CreateObject("StarSystem").AddComponent<StarSystem>();
                GameObject& holder = scene.CreateObject("StarTransforms");
                for (int group = 0; group < 3; ++group) {
                    GameObject& spawns = holder.CreateChild(fmt::format("Group{}", group));
                    for (int i = 0; i < points; ++i) {
                        // Point 3 of group 2 lands at x 203. With five points, group 0 covers 0 to
                        // 4, hence the "below 5" check.
                        spawns.CreateChild(fmt::format("P{}", i))
                            .transform()
                            .SetLocalPosition({100.0f * group + i, 2.0f, 0.0f});
                    }
                }
                GameObject& star = scene.CreateObject("StarTemplate");
                star.SetTag("Star");
                // The template is turned by 45 degrees and inactive, so a star that merely kept
                // the template's state would fail the checks for active and unrotated stars.
                star.transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
                star.SetActive(false);
                system.starTransforms = &holder;
                system.starTemplate = &star;
                system.stars = &scene.CreateObject("Stars");
            });
        });
        Load(kMap);
        Step();
    }
    static GameObject& Stars() { return *SceneManager::Find("Stars"); }
    static StarSystem& System() {
        return *SceneManager::Find("StarSystem")->GetComponent<StarSystem>();
    }
};

TEST(StarPlacement, ModeChoosesCountAndGroup) {
    struct Case {
        bool surf;
        bool portal;
        int count;
        int group;
    };
    // The last case sets both flags: portal wins over surf and gives 7 stars from group 2.
    for (const Case& c : {Case{false, false, 3, 0}, Case{true, false, 2, 1},
                          Case{false, true, 7, 2}, Case{true, true, 7, 2}}) {
        const StarSystem::Placement placement = StarSystem::PlacementFor(c.surf, c.portal);
        EXPECT_EQ(placement.count, c.count) << c.surf << c.portal;
        EXPECT_EQ(placement.group, c.group) << c.surf << c.portal;
    }
}

TEST_F(StarSystemTest, NormalPlayPlacesThreeStarsAtDistinctPointsOfGroupZero) {
    LoadMap(5);
    ASSERT_EQ(Stars().childCount(), 3u);
    // Points within a group differ in x, so three distinct values prove that no point was used
    // twice.
    std::set<float> xs;
    for (const auto& star : Stars().children()) {
        EXPECT_TRUE(star->activeSelf());
        EXPECT_TRUE(star->CompareTag("Star"));
        const glm::vec3 at = star->transform().position();
        EXPECT_LT(at.x, 5.0f) << "group 0 only";
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        EXPECT_NEAR(star->transform().localEulerAngles().y, 0.0f, 1e-3f) << "unrotated";
        xs.insert(at.x);
    }
    EXPECT_EQ(xs.size(), 3u) << "a spawn point is used once";
    EXPECT_EQ(System().starOrders.size(), 2u);
    EXPECT_EQ(SceneManager::Find("StarTransforms"), nullptr) << "the holder is removed";
}

TEST_F(StarSystemTest, TheCapStopsPlacementOnlyWhenAlreadyReached) {
    struct Case {
        int32_t count;
        size_t placed;
    };
    // The cap is compared once, before placing, and not per star: at 24 all three stars still
    // appear, though only one is missing to 25.
    for (const Case& c : {Case{0, 3}, Case{24, 3}, Case{25, 0}, Case{30, 0}, Case{2147483647, 0}}) {
        PrefsStore::SetInt(ProfileKeys::StarCountKey(kMap), c.count);
        LoadMap(3);
        EXPECT_EQ(Stars().childCount(), c.placed) << "count " << c.count;
        EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::StarCountKey(kMap)), c.count);
    }
}

TEST_F(StarSystemTest, AGroupShortOfPointsPlacesWhatItHasAndSaysSo) {
    LoadMap(2);
    EXPECT_EQ(Stars().childCount(), 2u);
    EXPECT_TRUE(Log::Contains("StarTestMap group 0 has only 2 spawn points for 3 stars"));
}

TEST_F(StarSystemTest, PickUpCountsOnlyStarsTouchedByThePlayersCar) {
    LoadMap(3);
    Scene& scene = *SceneManager::ActiveScene();
    GameObject& car = scene.CreateObject("Car");
    car.SetTag("PlayerCar");
    // The trigger sits two levels below the tagged car and has no tag of its own, so the pick-up
    // has to search up through the parents.
    GameObject& body = car.CreateChild("Body").CreateChild("Trigger");
    GameObject& otherCar = scene.CreateObject("AiCar");
    GameObject& notAStar = scene.CreateObject("Coin");

    GameObject& star = *Stars().GetChild(0);
    EXPECT_FALSE(StarSystem::PickUp(star, otherCar, kMap));
    EXPECT_FALSE(StarSystem::PickUp(notAStar, body, kMap));
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 0);

    EXPECT_TRUE(StarSystem::PickUp(star, body, kMap));
    // The star object still exists until the next step, so a repeated touch must be refused or one
    // star would count twice.
    EXPECT_FALSE(StarSystem::PickUp(star, car, kMap)) << "a second collider the same frame";
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::StarCountKey(kMap)), 1);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 1);
    Step();
    EXPECT_EQ(Stars().childCount(), 2u);
}

TEST_F(StarSystemTest, PickingUpPastTheCapIsCountedThenTheGarageTrimsIt) {
    PrefsStore::SetInt(ProfileKeys::StarCountKey(kMap), 24);
    PrefsStore::SetInt("TotalStarCount", 24);
    LoadMap(3);
    GameObject& car = SceneManager::ActiveScene()->CreateObject("Car");
    car.SetTag("PlayerCar");
    // Picked stars leave the list at the step, not while the inner loop walks it. The outer loop
    // ends only because pick-ups remove stars. Three of them take the count from 24 to 27.
    while (Stars().childCount() > 0) {
        for (const auto& star : Stars().children()) {
            StarSystem::PickUp(*star, car, kMap);
        }
        Step();
    }
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::StarCountKey(kMap)), 27);
    // Asking for the label also writes: it lowers the stored 27 to 25. The check for 27 must
    // therefore come before this call.
    EXPECT_EQ(StarSystem::CountLabel(kMap), "25/25");
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::StarCountKey(kMap)), 25);
    EXPECT_EQ(PrefsStore::GetInt("TotalStarCount"), 27) << "the total is never lowered";
}

TEST_F(StarSystemTest, CountLabelHasTwoDigits) {
    // A negative count is shown as zero and is the one case here that must be logged; the others
    // must stay silent.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00/25"}, {7, "07/25"}, {10, "10/25"}, {25, "25/25"}, {-3, "00/25"}};
    Log::SetQuiet(true);
    for (const auto& [count, label] : cases) {
        PrefsStore::SetInt(ProfileKeys::StarCountKey("Desert"), count);
        Log::ClearHistory();
        EXPECT_EQ(StarSystem::CountLabel("Desert"), label) << count;
        EXPECT_EQ(Log::Contains("Desert_HadStarCount holds"), count < 0) << count;
    }
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lurno::test
