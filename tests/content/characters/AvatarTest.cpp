// The avatar as the garages use it, headless: a man's proportions in one merged mesh, pivot at
// the feet; walking, running and jumping from the keys with the animator following; the
// on-screen controls in their corners, the jump button jumping; the camera behind him.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "content/UiBuilder.h"
#include "content/characters/Avatar.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/MeshFilter.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiScreen.h"
#include "game/GameClassState.h"

namespace lurno::test {
namespace {

// Puts the avatar on flat ground at (2, 0, 3), facing +x, and checks its build, its movement and
// its camera without a window. Tests feed keys, axes or pointer touches into the shared input
// state, advance the physics by steps or seconds, then read the position of the feet and the
// animator's state. Because the avatar starts away from the origin, distances are measured
// relative to Feet(). Input and pointer state outlive a single test, so TearDown clears both.
class AvatarTest : public PhysicsTest {
protected:
    void SetUp() override {
        GameClassState::Register();
        PhysicsTest::SetUp();
        // Needs the runtime that the base SetUp provides, so it cannot come earlier.
        input = std::make_unique<InputSystem>(*runtime);
        Ground();
        scene = SceneManager::ActiveScene();
        avatar = &Avatar::Build(*scene, "MainMale_Free", {2.0f, 0.0f, 3.0f}, 90.0f);
        animator = avatar->GetComponent<Animator>();
        // A few steps let the avatar settle on the ground before a test reads its position or
        // state.
        Steps(5);
    }
    void TearDown() override {
        // The input system goes before the base class takes down the runtime it was built on. The
        // two clears that follow keep a key or finger still held, as after an assertion that ended
        // a test early, from reaching the next test.
        input.reset();
        Input::Reset();
        PointerRouter::Clear();
        PhysicsTest::TearDown();
    }

    glm::vec3 Feet() const { return avatar->transform().position(); }

    // The scene, avatar and animator are borrowed pointers, valid only until the base TearDown;
    // the input system alone is owned here.
    Scene* scene = nullptr;
    GameObject* avatar = nullptr;
    Animator* animator = nullptr;
    std::unique_ptr<InputSystem> input;
};

TEST_F(AvatarTest, IsAGrownManInOneSkinnedMeshStandingOnHisPivot) {
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_EQ(avatar->tag(), "Untagged") << "the garage sets the tag";
    for (const bool present :
         {avatar->GetComponent<CharacterController>() != nullptr, animator != nullptr,
          avatar->GetComponent<ThirdPersonCharacter>() != nullptr,
          avatar->GetComponent<ThirdPersonUserControl>() != nullptr}) {
        EXPECT_TRUE(present);
    }

    const auto* skeleton = avatar->GetComponent<Skeleton>();
    ASSERT_NE(skeleton, nullptr);
    // Five bones lie on the midline, which leaves 21 - 5 = 16, or eight for the arm and leg of
    // each side.
    EXPECT_EQ(skeleton->bones().size(), 21u)
        << "hips, spine, chest, neck, head, two arms with fingers and thumb, two legs";
    for (const Skeleton::Bone& bone : skeleton->bones()) {
        EXPECT_NE(bone.object.Get(), nullptr) << bone.path;
    }

    // Dressed from the profile and merged into one skinned mesh.
    std::vector<MeshRenderer*> parts;
    // Asking for the base renderer type also collects skinned renderers, so a clothing part left
    // unmerged would raise the count above one.
    avatar->GetComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), 1u) << "one merged mesh";
    auto* skin = dynamic_cast<SkinnedMeshRenderer*>(parts.front());
    ASSERT_NE(skin, nullptr);
    EXPECT_GT(skin->sharedMesh->vertices.size(), 2000u) << "no bare box";
    // Poses the mesh explicitly, so that the vertices read next match the current bones.
    skin->Skin();
    std::vector<glm::vec3> vertices;
    skin->WorldVertices(vertices);
    // The bounds start inside out, so the first vertex replaces both. Subtracting the feet makes
    // them relative to the pivot: a vertex at (2.1, 1.8, 3.2) counts as (0.1, 1.8, 0.2).
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const glm::vec3& vertex : vertices) {
        low = glm::min(low, vertex - Feet());
        high = glm::max(high, vertex - Feet());
    }
    EXPECT_NEAR(low.y, 0.0f, 0.02f) << "soles on the pivot";
    EXPECT_NEAR(high.y, 1.8f, 0.05f) << "a 1.8 m man";
    // Facing +x, so the shoulders span z.
    EXPECT_NEAR(high.z - low.z, 0.5f, 0.1f) << "shoulder width with the arms down";
    EXPECT_NEAR(high.x - low.x, 0.35f, 0.1f) << "chest to back, and the shoes";
}

TEST_F(AvatarTest, WalksRunsAndJumpsWithTheAnimatorFollowing) {
    EXPECT_EQ(animator->currentState(), "Idle");
    // The axis keeps its value until it is set again, so he is still moving forward when Shift is
    // added and when he jumps.
    Input::SetAxis("Vertical", 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(animator->currentState(), "Walk");
    Input::SetKey("Left Shift", true);
    Seconds(1.0f);
    EXPECT_EQ(animator->currentState(), "Run");
    // Measured only after a second with Shift down, so the change from walking is left out. Over
    // exactly one second the distance equals the speed, here 4.3 to 4.7 metres per second.
    const glm::vec3 running = Feet();
    Seconds(1.0f);
    EXPECT_NEAR(glm::distance(Feet(), running), 4.5f, 0.2f) << "run pace";

    Input::SetKey("Space", true);
    // Space is down for a single step, which makes one jump; the check comes 0.3 seconds later,
    // while he is still in the air.
    Steps(1);
    Input::SetKey("Space", false);
    Seconds(0.3f);
    EXPECT_GT(Feet().y, 0.6f);
    EXPECT_EQ(animator->currentState(), "Jump");
    // Let go in mid-air, so that after landing he comes to rest in Idle instead of running on.
    Input::SetAxis("Vertical", 0.0f);
    Input::SetKey("Left Shift", false);
    Seconds(2.0f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AvatarTest, TheWalkControlsSitInTheLowerCornersAndTheButtonJumps) {
    GameObject& canvas = UiBuilder::Canvas(*scene, "Canvas", 0);
    GameObject& holder = Avatar::AddWalkControls(canvas);
    EXPECT_EQ(holder.name(), "HumanControllers");
    GameObject* stickObject = holder.FindChild("Joystick");
    GameObject* jump = holder.FindChild("Jump");
    ASSERT_NE(stickObject, nullptr);
    ASSERT_NE(jump, nullptr);
    auto* stick = stickObject->GetComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_NE(stickObject->FindChild("Knob"), nullptr);
    const glm::vec2 screen = UiScreen::Size();
    // Screen heights grow upwards, so the lower left corner means small values of both x and y.
    EXPECT_LT(stick->ScreenCenter().x, screen.x * 0.3f);
    EXPECT_LT(stick->ScreenCenter().y, screen.y * 0.5f);

    // A finger pushing the stick up walks the man away from the camera.
    Avatar::AddFollowCamera(*scene, *avatar);
    // The same pointer number must be used for down, move and up, as they make one touch. Moving
    // by the full radius pushes the stick to its edge, and with the camera behind him "up" means
    // +x.
    ASSERT_TRUE(PointerRouter::PointerDown(5, stick->ScreenCenter()));
    PointerRouter::PointerMove(5, stick->ScreenCenter() + glm::vec2(0.0f, stick->ScreenRadius()));
    const glm::vec3 before = Feet();
    Seconds(1.0f);
    PointerRouter::PointerUp(5, stick->ScreenCenter());
    EXPECT_GT(Feet().x - before.x, 3.0f) << "ran along his heading, +x";

    // Gives him time to stop after the stick is released, before the jump is tried.
    Seconds(0.5f);
    // Pressed and released with no step between, so the button has to pass on the jump without
    // being held.
    ASSERT_TRUE(PointerRouter::Press(*jump));
    PointerRouter::Release(jump);
    Seconds(0.3f);
    EXPECT_GT(Feet().y, 0.6f) << "the Jump button jumped";
}

TEST_F(AvatarTest, TheFollowCameraIsTheMainCameraBehindHim) {
    // No step runs before the checks, so the camera must be in place as soon as it is added. He
    // faces +x, so behind him means a smaller x.
    FollowCamera& follow = Avatar::AddFollowCamera(*scene, *avatar);
    EXPECT_EQ(follow.gameObject().name(), "AvatarCamera");
    EXPECT_EQ(Camera::main(), follow.gameObject().GetComponent<Camera>());
    const glm::vec3 eye = follow.transform().position();
    EXPECT_LT(eye.x, Feet().x - 2.0f) << "behind a man facing +x";
    EXPECT_GT(eye.y, 1.8f) << "above his head";
}

}  // namespace
}  // namespace lurno::test
