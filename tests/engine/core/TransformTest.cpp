// Transform: poses through parents, SetParent, cached world values, Euler angles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

// Checks that local position, rotation and scale combine through a chain of parents into the right
// world values, and that world values can be turned back into local ones. Expected results are
// either worked out by hand for small hierarchies or rebuilt from the local values by walking up
// the parents without a cache. Reads and edits are interleaved on purpose: a read fills the cached
// world values, and only an edit after it can expose one left stale. The last tests turn to Euler
// angles, where several triples can describe one rotation, so they mostly compare rotations
// instead of numbers.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                float eps = kEps) {
    // This is an absolute distance, so callers with large coordinates or long chains pass a wider
    // eps. NaN fails the <= and ends in the failure message; eps 0 demands an exact match.
    if (glm::length(actual - expected) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                        float eps = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and abs folds q and -q together. The default eps of 1e-5 therefore accepts about 0.5
    // degrees, 1e-4 about 1.6 and 1e-6 about 0.16.
    const float dot = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
    if (dot >= 1.0f - eps) {
        return ::testing::AssertionSuccess();
    }
    const float angle = glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// The world matrix computed from scratch from the local values up the chain.
glm::mat4 ReferenceWorld(const GameObject& object) {
    // With column vectors the rightmost factor acts first: scale, then rotation, then translation.
    // The recursion puts each ancestor's matrix on the left and ends at the root.
    const Transform& t = object.transform();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                      glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    return object.parent() != nullptr ? ReferenceWorld(*object.parent()) * local : local;
}

// Multiplies rotations only, so no scale has to be divided out of a matrix. This equals the world
// rotation as long as scales are uniform and positive, as they are where it is used.
glm::quat ReferenceRotation(const GameObject& object) {
    const glm::quat local = object.transform().localRotation();
    return object.parent() != nullptr ? ReferenceRotation(*object.parent()) * local : local;
}

class TransformTest : public CoreTest {
protected:
    // The base class goes first because loading a scene needs its runtime. The objects that the
    // tests create without naming a scene then go into this empty one.
    void SetUp() override {
        CoreTest::SetUp();
        LoadTestScene([](Scene&) {});
    }
};

// Worked through: the child's offset (0,0,1) is doubled to (0,0,2), turned by the parent's yaw to
// (2,0,0) and added to (10,0,0). Yaws about the same axis add, 90 + 90 = 180, and uniform scales
// multiply, 2 * 3 = 6.
TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = parent.CreateChild("Child");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    child.transform().SetLocalPosition({0, 0, 1});
    child.transform().SetLocalEulerAngles({0, 90, 0});
    child.transform().SetLocalScale(glm::vec3(3.0f));

    // +90 about y turns forward (+z) towards right (+x); the parent's scale doubles the offset.
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(SameRotation(child.transform().rotation(), Transform::Euler({0, 180, 0})));
    EXPECT_TRUE(Near(child.transform().worldScale(), glm::vec3(6.0f)));
    EXPECT_TRUE(Near(child.transform().forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.transform().right(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent.transform().up(), {0, 1, 0}));
    EXPECT_TRUE(Near(child.transform().eulerAngles(), {0, 180, 0}, 1e-3f));
    // Local values are untouched by the parent.
    EXPECT_TRUE(Near(child.transform().localPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(child.transform().localScale(), glm::vec3(3.0f)));
}

// Kilometres from the world origin a trip through world space loses millimetres; the origin of
// a descendant in an ancestor's frame is composed from the local values in between instead.
TEST_F(TransformTest, OriginInAnAncestorStaysExactFarFromTheWorldOrigin) {
    GameObject& car = GameObject::Create("Car");
    GameObject& body = car.CreateChild("Body");
    GameObject& centre = body.CreateChild("COM");
    // Near 13500 neighbouring floats are about 0.001 apart, so the 1e-6 demanded below can't be
    // met by subtracting world positions.
    car.transform().SetLocalPosition({3.0f, 0.5f, -13500.0f});
    car.transform().SetLocalEulerAngles({2.0f, 37.0f, -1.0f});
    body.transform().SetLocalPosition({0.0f, 0.3f, 0.1f});
    body.transform().SetLocalEulerAngles({0.0f, 0.0f, 3.0f});
    centre.transform().SetLocalPosition({0.02f, 0.35f, -0.4f});

    // No scale is set in this chain, so the body's position and rotation are enough. The car's own
    // pose drops out, because the answer is in the car's frame.
    const glm::vec3 expected =
        body.transform().localPosition() +
        body.transform().localRotation() * centre.transform().localPosition();
    EXPECT_TRUE(Near(centre.transform().OriginIn(car.transform()), expected, 1e-6f));
    EXPECT_TRUE(Near(centre.transform().OriginIn(centre.transform()), glm::vec3(0.0f), 0.0f));
    // Not an ancestor: the answer goes through world space.
    GameObject& other = GameObject::Create("Other");
    other.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(Near(centre.transform().OriginIn(other.transform()),
                     other.transform().InverseTransformPoint(centre.transform().position()),
                     1e-3f));
}

TEST_F(TransformTest, WorldSettersSolveForTheLocalValues) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = parent.CreateChild("Child");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, -90, 0});
    parent.transform().SetLocalScale(glm::vec3(0.5f));

    child.transform().SetPosition({1, 2, 5});
    EXPECT_TRUE(Near(child.transform().position(), {1, 2, 5}));
    // At yaw -90 the parent's right points to world +z, so the world offset (0,0,2) is 2 along
    // its local +x, at half scale: local (4,0,0).
    EXPECT_TRUE(Near(child.transform().localPosition(), {4, 0, 0}));

    // The local rotation is inverse(parent) * world: 45 - (-90) = 135.
    child.transform().SetRotation(Transform::Euler({0, 45, 0}));
    EXPECT_TRUE(SameRotation(child.transform().rotation(), Transform::Euler({0, 45, 0})));
    EXPECT_TRUE(SameRotation(child.transform().localRotation(), Transform::Euler({0, 135, 0})));

    // With yaws alone the factors commute and a swapped order would go unnoticed; three non-zero
    // angles expose it.
    child.transform().SetEulerAngles({10, 20, 30});
    EXPECT_TRUE(SameRotation(child.transform().rotation(), Transform::Euler({10, 20, 30})));
}

TEST_F(TransformTest, PointsAndDirectionsGoBothWays) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& object = parent.CreateChild("Object");
    parent.transform().SetLocalPosition({-3, 1, 7});
    parent.transform().SetLocalEulerAngles({20, 40, 60});
    object.transform().SetLocalPosition({1, 1, 1});
    object.transform().SetLocalEulerAngles({-15, 100, 5});
    object.transform().SetLocalScale(glm::vec3(1.5f));
    const Transform& t = object.transform();
    for (const glm::vec3& p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-5, 0.5f, 9)}) {
        EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(t.InverseTransformDirection(t.TransformDirection(p)), p, 1e-3f));
        // The round trips above would still pass if both directions shared an error, so the
        // forward one is also checked against the reference matrix.
        EXPECT_TRUE(
            Near(t.TransformPoint(p), glm::vec3(ReferenceWorld(object) * glm::vec4(p, 1)), 1e-3f));
    }
    EXPECT_TRUE(Near(t.TransformPoint(glm::vec3(0)), t.position()));
    const glm::mat4 round = t.localToWorldMatrix() * t.worldToLocalMatrix();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(glm::vec3(round[i]), glm::vec3(glm::mat4(1.0f)[i]), 1e-4f));
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject& base = GameObject::Create("Base");
    base.transform().SetLocalPosition({5, 0, 0});
    base.transform().SetLocalEulerAngles({0, 90, 0});
    base.transform().SetLocalScale(glm::vec3(2.0f));

    GameObject& kept = GameObject::Create("Kept");
    kept.transform().SetLocalPosition({1, 2, 3});
    kept.transform().SetLocalEulerAngles({0, 30, 0});
    // Keeping the world pose means solving for new local values: world scale 1 under a parent
    // scale of 2 leaves local 0.5.
    kept.SetParent(&base, true);
    EXPECT_EQ(kept.parent(), &base);
    EXPECT_TRUE(Near(kept.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(kept.transform().rotation(), Transform::Euler({0, 30, 0})));
    EXPECT_TRUE(Near(kept.transform().worldScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(kept.transform().localScale(), glm::vec3(0.5f)));

    GameObject& local = GameObject::Create("Local");
    local.transform().SetLocalPosition({0, 0, 1});
    // Keeping the local pose moves the object in the world: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and lands at (7,0,0).
    local.SetParent(&base, false);
    EXPECT_TRUE(Near(local.transform().localPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(local.transform().position(), {7, 0, 0}));

    // Back to a root, keeping the world pose.
    kept.SetParent(nullptr, true);
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_TRUE(Near(kept.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(kept.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(kept.transform().localScale(), glm::vec3(1.0f)));
    // Only Local is left under the base, and an object that becomes a root again goes to the end
    // of the scene's root list.
    EXPECT_EQ(base.childCount(), 1u);
    EXPECT_EQ(SceneManager::ActiveScene()->roots().back().get(), &kept);
}

TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAboveThem) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = a.CreateChild("B");
    GameObject& c = b.CreateChild("C");
    GameObject& other = GameObject::Create("Other");
    c.transform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(c.transform().position(), {0, 0, 1}));  // caches every level

    a.transform().SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(Near(c.transform().position(), {10, 0, 1}));
    // An edit in the middle of the chain: the offset (0,0,1) turns to (1,0,0), giving x = 11, so
    // the position just cached for C must be dropped.
    b.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(c.transform().position(), {11, 0, 0}));
    // Read the parent only, then move the grandparent: the child must not keep a stale value.
    EXPECT_TRUE(Near(b.transform().position(), {10, 0, 0}));
    a.transform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_TRUE(Near(c.transform().position(), {12, 0, 0}));
    other.transform().SetLocalPosition({0, 100, 0});
    // Reparenting must invalidate the whole subtree, not just B: C keeps its turned offset
    // (1,0,0), loses A's position and scale and gains Other's (0,100,0).
    b.SetParent(&other, false);
    EXPECT_TRUE(Near(c.transform().position(), {1, 100, 0}));
    other.transform().Translate({0, 0, 5}, true);
    EXPECT_TRUE(Near(c.transform().position(), {1, 100, 5}));
}

TEST_F(TransformTest, CachedWorldValuesMatchAFreshComputationAfterRandomEdits) {
    std::vector<GameObject*> objects;
    GameObject& root = GameObject::Create("Root");
    objects.push_back(&root);
    for (int i = 1; i < 12; ++i) {
        // Lays the nodes out like a binary heap: node i hangs under (i - 1) / 2, so N11 is below
        // N5, N2 and Root. With four levels, an edit high up has to reach several cached
        // descendants.
        GameObject& parent = *objects[static_cast<size_t>(i - 1) / 2];
        objects.push_back(&parent.CreateChild(fmt::format("N{}", i)));
    }
    // The fixed seed replays the same edits on each run. The engine's output is set by the C++
    // standard but the distribution's is not, so another standard library may walk a different
    // sequence.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto pick = [&] { return objects[random() % objects.size()]; };
    for (int step = 0; step < 400; ++step) {
        GameObject& target = *pick();
        switch (random() % 6) {
            case 0:
                target.transform().SetLocalPosition(
                    {unit(random) * 5, unit(random) * 5, unit(random) * 5});
                break;
            case 1:
                target.transform().SetLocalEulerAngles(
                    {unit(random) * 180, unit(random) * 180, unit(random) * 180});
                break;
            case 2:
                // Scales are uniform and lie between 0.5 and 1.5. They are never zero, so the
                // world matrices can be inverted, and without shear the world rotation stays the
                // plain product of the local ones.
                target.transform().SetLocalScale(glm::vec3(1.0f + 0.5f * unit(random)));
                break;
            case 3:
                // y is fixed at 1, so the random axis can't be the zero vector, which has no
                // direction.
                target.transform().Rotate({unit(random), 1, unit(random)}, unit(random) * 90,
                                          random() % 2 == 0);
                break;
            case 4:
                target.transform().Translate({unit(random), unit(random), unit(random)},
                                             random() % 2 == 0);
                break;
            default: {
                // Reads come up about once in six steps, so several edits usually pile up in
                // between, and each read fills caches for later edits to invalidate.
                GameObject& read = *pick();
                const glm::mat4 expected = ReferenceWorld(read);
                ASSERT_TRUE(Near(read.transform().position(), glm::vec3(expected[3]), 1e-2f))
                    << "step " << step << " " << read.name();
                ASSERT_TRUE(
                    SameRotation(read.transform().rotation(), ReferenceRotation(read), 1e-4f))
                    << "step " << step << " " << read.name();
                // The inverse is cached too: it must follow every edit above as well.
                const glm::vec3 local(1, 2, 3);
                ASSERT_TRUE(Near(read.transform().InverseTransformPoint(
                                     glm::vec3(expected * glm::vec4(local, 1))),
                                 local, 1e-2f))
                    << "step " << step << " " << read.name();
            }
        }
    }
    // Chance may have left some nodes unread since their last change, so a final pass reads each
    // one.
    for (GameObject* object : objects) {
        EXPECT_TRUE(
            Near(object->transform().position(), glm::vec3(ReferenceWorld(*object)[3]), 1e-2f))
            << object->name();
    }
}

TEST_F(TransformTest, VersionChangesWithEveryEditThatCanMoveTheWorldPose) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = a.CreateChild("B");
    GameObject& c = b.CreateChild("C");
    GameObject& sibling = b.CreateChild("Sibling");
    GameObject& other = GameObject::Create("Other");
    const Transform& t = c.transform();
    // The cases run in order on one shared hierarchy. The old parent case relies on the new parent
    // case having moved C under Other before it.
    const struct {
        const char* edit;
        std::function<void()> apply;
        bool moves;
    } cases[] = {
        {"own position",
         [&] {
             c.transform().SetLocalPosition({1, 0, 0});
         },
         true},
        {"own rotation",
         [&] {
             c.transform().SetRotation(Transform::Euler({0, 30, 0}));
         },
         true},
        {"own scale", [&] { c.transform().SetLocalScale(glm::vec3(2.0f)); }, true},
        {"parent",
         [&] {
             b.transform().SetLocalEulerAngles({10, 0, 0});
         },
         true},
        {"grandparent",
         [&] {
             a.transform().Translate({0, 1, 0}, true);
         },
         true},
        {"new parent", [&] { c.SetParent(&other, true); }, true},
        {"old parent after leaving it",
         [&] {
             b.transform().SetLocalPosition({0, 9, 0});
         },
         false},
        {"sibling",
         [&] {
             sibling.transform().SetLocalPosition({4, 0, 0});
         },
         false},
        {"reads only", [&] { (void)t.worldToLocalMatrix(), (void)b.transform().position(); },
         false},
    };
    for (const auto& test : cases) {
        (void)t.position();  // a clean transform, as the physics world reads it
        const unsigned before = t.version();
        test.apply();
        // Only inequality is tested, so an edit may change the number more than once; in the cases
        // that don't move C it must stay the same.
        EXPECT_EQ(t.version() != before, test.moves) << test.edit;
    }
}

TEST_F(TransformTest, RotateAndTranslateInLocalOrWorldSpace) {
    GameObject& object = GameObject::Create("O");
    object.transform().SetLocalEulerAngles({0, 90, 0});
    object.transform().Translate({0, 0, 1});  // along its forward, which is world +x
    EXPECT_TRUE(Near(object.transform().position(), {1, 0, 0}));
    object.transform().Translate({0, 0, 1}, true);
    EXPECT_TRUE(Near(object.transform().position(), {1, 0, 1}));

    // Local: pitch about its own right axis (world -z). World: about world x.
    object.transform().Rotate({1, 0, 0}, 90);
    // At yaw 90 forward is +x, and a quarter turn about -z takes +x to -y.
    EXPECT_TRUE(Near(object.transform().forward(), {0, -1, 0}));
    object.transform().SetLocalEulerAngles({0, 90, 0});
    object.transform().Rotate({1, 0, 0}, 90, true);
    // Forward lies on the axis of rotation and stays put, while up turns from +y to +z.
    EXPECT_TRUE(Near(object.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(object.transform().up(), {0, 0, 1}));
}

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
    const glm::vec3 forward(0, 0, 1);
    EXPECT_TRUE(Near(Transform::Euler({0, 90, 0}) * forward, {1, 0, 0}));
    EXPECT_TRUE(Near(Transform::Euler({90, 0, 0}) * forward, {0, -1, 0}));
    EXPECT_TRUE(Near(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}));
    // The rightmost factor acts first. Turns about a single axis, as above, say nothing about
    // order, so all three are combined here with different angles.
    const glm::quat composed = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(SameRotation(Transform::Euler({20, 30, 10}), composed));
}

// fmod keeps the sign of its input, so -20 stays -20 and needs 360 added to become 340; 720 gives
// 0. A tiny negative such as -1e-9 rounds to 360 itself, which AngleGap then counts as 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Distance the short way round the circle: 359.99 and 0.01 differ by 359.98, which becomes 0.02.
float AngleGap(float a, float b) {
    const float gap = std::fmod(std::abs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

TEST_F(TransformTest, ToEulerInvertsEulerForATableOfAngles) {
    // The table includes negative angles, full turns and both poles. At pitch 90 yaw and roll turn
    // about the same axis, so many triples describe one rotation and only the rotation can be
    // checked.
    const std::vector<glm::vec3> angles = {
        {0, 0, 0},       {10, 20, 30},     {-10, -20, -30},  {45, 0, 0},     {0, 45, 0},
        {0, 0, 45},      {0, 180, 0},      {0, -90, 0},      {0, 270, 0},    {30, 200, 300},
        {-45, 135, -60}, {80, 10, 170},    {-80, 350, 5},    {89, 30, 45},   {-89, 30, 45},
        {89.5f, 30, 45}, {-89.5f, 30, 45}, {89.9f, 60, -20}, {0, 359.9f, 0}, {5, 0.001f, -0.001f},
        {90, 30, 0},     {-90, 30, 0},     {90, 0, 0},       {0, 720, 0},    {360, 360, 360},
    };
    for (const glm::vec3& a : angles) {
        SCOPED_TRACE(::testing::Message()
                     << "angles (" << a.x << ", " << a.y << ", " << a.z << ")");
        const glm::quat q = Transform::Euler(a);
        const glm::vec3 e = Transform::ToEuler(q);
        // The angles come back in [0, 360) and give the same rotation.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(SameRotation(Transform::Euler(e), q, 1e-6f));
        // Away from the poles (pitch within 89 degrees of level) the decomposition is unique:
        // the same angles come back, wrapped.
        if (std::abs(Wrap360(a.x + 180.0f) - 180.0f) < 89.0f) {
            // The condition folds pitch into [-180, 180) before taking its size, so 360 counts as
            // level and -80 as 80. Its strict < leaves out the rows at 89 and -89 as well as the
            // steeper ones.
            const glm::vec3 w(Wrap360(a.x), Wrap360(a.y), Wrap360(a.z));
            for (int i = 0; i < 3; ++i) {
                EXPECT_LT(AngleGap(e[i], w[i]), 1e-2f) << "axis " << i << " gave " << e[i];
            }
        }
    }
}

// Near straight up or down yaw and roll are still well defined: the angles must give back the
// rotation, not a gimbal-lock guess (pitch -89.2 with roll near 180 is the hard case).
TEST_F(TransformTest, ToEulerStaysPreciseNearThePoles) {
    double worst = 0.0;
    glm::vec3 worstAngles(0.0f);
    for (int xi = 0; xi <= 200; ++xi) {
        // Indices 0 to 100 climb from 80 to 90 and 101 to 200 go from -80.1 down to -90, so the
        // sweep ends at both poles.
        const float pitch = xi <= 100 ? 80.0f + 0.1f * static_cast<float>(xi)
                                      : -80.0f - 0.1f * static_cast<float>(xi - 100);
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 37.0f) {
            for (float roll = 0.0f; roll < 360.0f; roll += 23.0f) {
                const glm::vec3 angles(pitch, yaw, roll);
                const glm::quat q = Transform::Euler(angles);
                // Compared in double precision: one float step below 1 in the dot product already
                // means about 0.04 degrees, too coarse against a limit of 0.1.
                const glm::dquat back(Transform::Euler(Transform::ToEuler(q)));
                // Rounding can push the dot just above 1, where acos returns NaN, and NaN would
                // never compare greater than worst.
                const double dot = std::min(
                    1.0, std::abs(glm::dot(glm::normalize(back), glm::normalize(glm::dquat(q)))));
                const double error = glm::degrees(2.0 * std::acos(dot));
                if (error > worst) {
                    worst = error;
                    worstAngles = angles;
                }
            }
        }
    }
    EXPECT_LT(worst, 0.1) << "worst at (" << worstAngles.x << ", " << worstAngles.y << ", "
                          << worstAngles.z << ")";
}

TEST_F(TransformTest, LocalEulerAnglesRoundTripThroughTheTransform) {
    GameObject& object = GameObject::Create("O");
    object.transform().SetLocalEulerAngles({15, 250, 330});
    // These angles already lie in [0, 360) with pitch far from the poles, so the same triple must
    // come back and plain distance can be used.
    EXPECT_TRUE(Near(object.transform().localEulerAngles(), {15, 250, 330}, 1e-2f));
    GameObject& child = object.CreateChild("Child");
    object.transform().SetLocalEulerAngles({0, 40, 0});
    child.transform().SetLocalEulerAngles({0, 50, 0});
    EXPECT_TRUE(Near(child.transform().eulerAngles(), {0, 90, 0}, 1e-2f));
}

}  // namespace
}  // namespace lurno::test
