// The third-person character on a floor: walking and running pace from the strength of the
// wish, turning towards the motion, the height of a jump, the animator parameters it drives,
// the user control reading the axes relative to the camera, and the follow camera keeping
// behind the character and in front of walls.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Camera.h"

namespace lurno::test {
namespace {

// Each test stands a character on the ground, drives it and reads the result from its position,
// its heading and the animator's parameters. Most call Move directly, one call per physics step;
// the user-control test sets axes and keys and lets the component do the calling. The camera tests
// leave the character standing and check where the follow camera places itself. Input state is
// static and shared, so it is cleared after each test.
class ThirdPersonCharacterTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        Ground();
        GameObject& object = GameObject::Create("Walker");
        object.AddComponent<CharacterController>();
        animator = &object.AddComponent<Animator>();
        // The character drives these by name, and the tests read "Forward", "Turn" and "OnGround"
        // back to see what it did.
        animator->AddParameter("Forward", Animator::ParameterType::Float);
        animator->AddParameter("Turn", Animator::ParameterType::Float);
        animator->AddParameter("OnGround", Animator::ParameterType::Bool);
        animator->AddParameter("Jump", Animator::ParameterType::Float);
        character = &object.AddComponent<ThirdPersonCharacter>();
        // A short stand with no wish lets the character settle on the ground before a test
        // measures anything.
        Moving(glm::vec3(0.0f), 0.1f);
    }
    void TearDown() override {
        input.reset();
        // Tests end with an axis, a key or a finger still held, which would steer the next one.
        Input::Reset();
        PhysicsTest::TearDown();
    }

    // Calls Move every step for `seconds`, as the user control does every frame.
    void Moving(glm::vec3 wish, float seconds, bool jumpFirst = false) {
        // Adding 0.5 before the cast rounds to the nearest step count; a quotient of 4.9999 would
        // otherwise lose a step.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            // The jump is asked for in the first call only, so a longer run does not jump again on
            // landing.
            character->Move(wish, jumpFirst && i == 0);
            Steps(1);
        }
    }
    glm::vec3 Feet() const { return character->transform().position(); }
    // Degrees from +z towards +x: facing +z gives 0, +x gives 90, -x gives -90. Facing -z may come
    // out as 180 or -180, so tests of that heading take the absolute value.
    float Yaw() const {
        const glm::vec3 f = character->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    std::unique_ptr<InputSystem> input;
    // Both pointers are borrowed from components of the "Walker" object and hold only while it
    // exists.
    ThirdPersonCharacter* character = nullptr;
    Animator* animator = nullptr;
};

// One row: the length of the wish, and the speed and parameter it should settle at.
struct PaceCase {
    float strength;
    float speed;    // m/s
    float forward;  // the "Forward" parameter
};

class PaceTest : public ThirdPersonCharacterTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, TheWishSetsThePaceAndTheForwardParameter) {
    const PaceCase pace = GetParam();
    // This first half second brings the character up to pace, so the speed measured afterwards is
    // not dragged down by the start.
    Moving({0.0f, 0.0f, pace.strength}, 0.5f);
    const float start = Feet().z;
    Moving({0.0f, 0.0f, pace.strength}, 2.0f);
    // Average speed over the two seconds: at strength 0.25 the character should cover 1.6 m, which
    // is 0.8 m/s.
    EXPECT_NEAR((Feet().z - start) / 2.0f, pace.speed, 0.05f);
    EXPECT_NEAR(animator->GetFloat("Forward"), pace.forward, 0.02f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
}

// The rows lie on two straight lines: speed climbs to 1.6 at strength 0.5, then more steeply to
// 4.5 at 1. Strength 0.75 is halfway along the second, (1.6 + 4.5) / 2 = 3.05. "Forward" simply
// follows the clipped strength.
INSTANTIATE_TEST_SUITE_P(Strengths, PaceTest,
                         ::testing::Values(PaceCase{0.25f, 0.8f, 0.25f}, PaceCase{0.5f, 1.6f, 0.5f},
                                           PaceCase{0.75f, 3.05f, 0.75f},
                                           // A wish longer than 1 is clipped to a run.
                                           PaceCase{1.0f, 4.5f, 1.0f}, PaceCase{3.0f, 4.5f, 1.0f}));

TEST_F(ThirdPersonCharacterTest, TurnsTowardsTheWayItMoves) {
    // Kept short so that the quarter turn is still under way when "Turn" is read; once the heading
    // is reached it falls back to 0.
    Moving({1.0f, 0.0f, 0.0f}, 0.05f);
    EXPECT_GT(animator->GetFloat("Turn"), 0.0f) << "still turning right";
    Moving({1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(Yaw(), 90.0f, 1.0f);
    EXPECT_NEAR(animator->GetFloat("Turn"), 0.0f, 1e-3f);
    Moving({0.0f, 0.0f, -1.0f}, 1.0f);
    EXPECT_NEAR(std::abs(Yaw()), 180.0f, 1.0f);
    // Standing still keeps the heading.
    Moving(glm::vec3(0.0f), 0.5f);
    EXPECT_NEAR(std::abs(Yaw()), 180.0f, 1.0f);
}

TEST_F(ThirdPersonCharacterTest, AMoveThatIsNotANumberStandsStill) {
    // Only x is bad, yet the valid z must not move the character either: the whole wish is
    // dropped.
    Moving({NAN, 0.0f, 1.0f}, 0.5f);
    EXPECT_NEAR(glm::length(Feet()), 0.0f, 0.03f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    EXPECT_TRUE(Log::Contains("standing still"));
    // A good wish straight afterwards shows that no NaN stayed behind in the speed, heading or
    // position.
    Moving({0.0f, 0.0f, 1.0f}, 0.5f);
    EXPECT_GT(Feet().z, 1.0f) << "still walks afterwards";
}

TEST_F(ThirdPersonCharacterTest, JumpsToItsJumpHeightAndLandsAgain) {
    float highest = 0.0f;
    bool leftGround = false;
    // The loop is written out here because the height has to be sampled after every step, which
    // Moving does not allow.
    character->Move(glm::vec3(0.0f), true);
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        character->Move(glm::vec3(0.0f), false);
        // The peak is only seen at whole steps and may fall between two of them, hence the
        // tolerance below.
        highest = std::max(highest, Feet().y);
        // Latched, because by the end of the loop the character has landed and "OnGround" is true
        // again.
        leftGround = leftGround || !animator->GetBool("OnGround");
    }
    EXPECT_NEAR(highest, character->jumpHeight, 0.06f);
    EXPECT_TRUE(leftGround) << "OnGround went false in the air";
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

TEST_F(ThirdPersonCharacterTest, TheUserControlWalksRelativeToTheCamera) {
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    // The camera looks along +x, down a little: "up" on the keys walks along +x.
    eye.transform().SetEulerAngles({20.0f, 90.0f, 0.0f});
    // From here the test only lets time pass; the component turns the axes into calls to Move.
    character->gameObject().AddComponent<ThirdPersonUserControl>();
    Input::SetAxis("Vertical", 1.0f);
    Seconds(1.0f);
    EXPECT_GT(Feet().x, 1.0f);
    // Walking straight along +x leaves z alone; axes read in world space would have moved the
    // character along +z.
    EXPECT_NEAR(Feet().z, 0.0f, 0.05f);
    // The keys walk; held Shift runs.
    EXPECT_NEAR(animator->GetFloat("Forward"), 0.5f, 0.05f);
    // The axis is still held at 1, so Shift alone takes "Forward" from 0.5 to 1.
    Input::SetKey("Left Shift", true);
    Seconds(0.5f);
    EXPECT_NEAR(animator->GetFloat("Forward"), 1.0f, 0.05f);
}

TEST_F(ThirdPersonCharacterTest, TheFollowCameraSitsBehindAboveAndInFrontOfWalls) {
    character->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& eye = GameObject::Create("Eye");
    auto& follow = eye.AddComponent<FollowCamera>();
    follow.target = Handle<GameObject>(character->gameObject());
    // Places the camera at once, so the checks below need no step.
    follow.SnapBehind();
    const glm::vec3 look = Feet() + glm::vec3(0.0f, follow.height, 0.0f);
    EXPECT_NEAR(glm::distance(eye.transform().position(), look), follow.distance, 1e-3f);
    EXPECT_LT(eye.transform().position().x, -2.5f) << "behind a character facing +x";
    EXPECT_GT(eye.transform().position().y, look.y) << "above its look point";
    // A dot product above 0.9 allows about 25 degrees off +x, which leaves room for the downward
    // tilt.
    EXPECT_GT(glm::dot(eye.transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.9f);

    // A wall between the character and where the camera would be pulls the camera in.
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({-1.5f, 1.5f, 0.0f});
    // The wall is 0.2 thick around x = -1.5, so the face towards the character is at -1.4. The
    // camera, until now beyond -2.5, has to end up a collision radius in front of that face, give
    // or take 0.05.
    wall.AddComponent<BoxCollider>().size = {0.2f, 3.0f, 6.0f};
    Steps(2);
    EXPECT_GT(eye.transform().position().x, -1.4f + follow.collisionRadius - 0.05f);
}

TEST_F(ThirdPersonCharacterTest, AFingerDraggedAcrossTheViewTurnsTheFollowCamera) {
    GameObject& eye = GameObject::Create("Eye");
    auto& follow = eye.AddComponent<FollowCamera>();
    follow.target = Handle<GameObject>(character->gameObject());
    follow.SnapBehind();
    // The character faces +z, so the yaw starts at 0 and the drag alone accounts for what is read
    // later.
    ASSERT_NEAR(follow.yaw(), 0.0f, 1e-3f);
    Input::TouchDown(7, {600.0f, 300.0f});
    // A step after each touch event lets the camera see the finger go down, move and lift in
    // separate updates.
    Steps(1);
    Input::TouchMove(7, {680.0f, 300.0f});
    Steps(1);
    Input::TouchUp(7, {680.0f, 300.0f});
    Steps(1);
    // The finger moved 80 pixels, from 600 to 680, and lifting it at the same spot adds nothing.
    EXPECT_NEAR(follow.yaw(), 80.0f * follow.orbitDegreesPerPixel, 0.01f);
    const glm::vec3 look = Feet() + glm::vec3(0.0f, follow.height, 0.0f);
    const glm::vec3 away = eye.transform().position() - look;
    // A positive yaw turns the view towards +x, so the camera behind it swings to -x.
    EXPECT_LT(away.x, -0.5f) << "swung round to the character's left";

    // The same drag with orbiting off must leave the yaw where the first one put it, not double
    // it.
    follow.touchOrbit = false;
    Input::TouchDown(7, {600.0f, 300.0f});
    Steps(1);
    Input::TouchMove(7, {680.0f, 300.0f});
    Steps(1);
    EXPECT_NEAR(follow.yaw(), 80.0f * follow.orbitDegreesPerPixel, 0.01f);
}

}  // namespace
}  // namespace lurno::test
