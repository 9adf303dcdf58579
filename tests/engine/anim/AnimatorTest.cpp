// The animator's state machine on a two-bone skeleton: parameters of each kind, transitions by
// their conditions (triggers spent once), crossfade weights between the two clips' poses, and
// bad names refused with a log line.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/CoreFixture.h"

namespace lurno::test {
namespace {

// A clip that holds the bone "Arm" at `degrees` about x.
AnimationClipRef Hold(float degrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    // A single key gives the same angle at every sample time, so the arm's angle in a test depends
    // only on the states and their blend weights, not on how far a clip has run.
    clip->AddEuler("Arm", 0.0f, {degrees, 0.0f, 0.0f});
    return clip;
}

class AnimatorTest : public CoreTest {
protected:
    // The bones get their local poses before the Skeleton collects them, so 1.4 for the arm's
    // height and 5 degrees for the leg are the rest values that tests expect back. "Rest" is added
    // first and is therefore the state the machine starts in.
    void SetUp() override {
        CoreTest::SetUp();
        LoadTestScene([](Scene&) {});
        GameObject& root = GameObject::Create("Body");
        arm = &root.CreateChild("Arm");
        arm->transform().SetLocalPosition({0.3f, 1.4f, 0.0f});
        leg = &root.CreateChild("Leg");
        leg->transform().SetLocalEulerAngles({5.0f, 0.0f, 0.0f});
        auto& skeleton = root.AddComponent<Skeleton>();
        skeleton.AddAllDescendants();
        animator = &root.AddComponent<Animator>();
        animator->AddParameter("Speed", Animator::ParameterType::Float);
        animator->AddParameter("Sitting", Animator::ParameterType::Bool);
        animator->AddParameter("Wave", Animator::ParameterType::Trigger);
        animator->AddState("Rest", Hold(0.0f));
        animator->AddState("Reach", Hold(90.0f));
        animator->AddState("Sit", Hold(-30.0f));
    }

    // glm::angle gives no sign, so the sign is taken from the axis: -30 degrees about x comes back
    // as 30 about (-1, 0, 0) and is turned into -30 again. This holds only while the arm turns
    // about x alone.
    float ArmDegrees() const {
        const glm::quat rotation = arm->transform().localRotation();
        return glm::degrees(glm::angle(rotation)) * (glm::axis(rotation).x < 0.0f ? -1.0f : 1.0f);
    }

    // Plain pointers into the scene, set anew by SetUp; the game objects own what they point to.
    GameObject* arm = nullptr;
    GameObject* leg = nullptr;
    Animator* animator = nullptr;
};

using Mode = Animator::ConditionMode;

TEST_F(AnimatorTest, StartsInTheFirstStateAndPosesItsBones) {
    EXPECT_EQ(animator->currentState(), "Rest");
    animator->Play("Reach");
    animator->Advance(0.1f);
    EXPECT_NEAR(ArmDegrees(), 90.0f, 0.05f);
    // A bone the clip does not animate stays at its rest pose.
    EXPECT_NEAR(leg->transform().localEulerAngles().x, 5.0f, 0.01f);
    // Hold adds no position key, so the clip may turn the arm but must leave its height alone.
    EXPECT_NEAR(arm->transform().localPosition().y, 1.4f, 1e-5f);
}

TEST_F(AnimatorTest, FloatAndBoolConditionsChooseTheState) {
    animator->AddTransition({"Rest", "Reach", 0.0f, {{"Speed", Mode::Greater, 0.5f}}});
    animator->AddTransition({"Reach", "Rest", 0.0f, {{"Speed", Mode::Less, 0.2f}}});
    // An empty source name lets the transition start from whatever state is current.
    animator->AddTransition({"", "Sit", 0.0f, {{"Sitting", Mode::If, 0.0f}}});
    animator->AddTransition({"Sit", "Rest", 0.0f, {{"Sitting", Mode::IfNot, 0.0f}}});

    struct Step {
        float speed;
        bool sitting;
        const char* state;
    };
    // The rows run in sequence on one animator, so each starts from the state the row before left.
    // Speed 0.3 lies between the two limits, 0.2 and 0.5, and keeps "Reach". The last two rows
    // have equal inputs: an Advance takes one transition, so "Sit" goes to "Rest" first and to
    // "Reach" on the next step.
    const Step steps[] = {{0.4f, false, "Rest"}, {0.6f, false, "Reach"}, {0.3f, false, "Reach"},
                          {0.1f, false, "Rest"}, {0.1f, true, "Sit"},    {0.9f, true, "Sit"},
                          {0.9f, false, "Rest"}, {0.9f, false, "Reach"}};
    for (const Step& step : steps) {
        animator->SetFloat("Speed", step.speed);
        animator->SetBool("Sitting", step.sitting);
        animator->Advance(0.02f);
        EXPECT_EQ(animator->currentState(), step.state)
            << "speed " << step.speed << " sitting " << step.sitting;
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.9f);
    EXPECT_FALSE(animator->GetBool("Sitting"));
}

TEST_F(AnimatorTest, ATriggerIsSpentByTheTransitionThatTakesIt) {
    animator->AddTransition({"Rest", "Reach", 0.0f, {{"Wave", Mode::If, 0.0f}}});
    // No condition, only an exit time of 0.5, which is reached halfway through the 1 s clip.
    animator->AddTransition({"Reach", "Rest", 0.0f, {}, 0.5f});
    animator->SetTrigger("Wave");
    animator->Advance(0.02f);
    EXPECT_EQ(animator->currentState(), "Reach");
    // Back at rest after half the clip, and the spent trigger does not fire again.
    animator->Advance(0.3f);
    // Together the two steps carry "Reach" to at least 0.6 s, past the exit time.
    animator->Advance(0.3f);
    EXPECT_EQ(animator->currentState(), "Rest");
    animator->Advance(0.02f);
    EXPECT_EQ(animator->currentState(), "Rest");

    animator->SetTrigger("Wave");
    // Withdraws the trigger before an Advance could see it, so the transition must not fire.
    animator->ResetTrigger("Wave");
    animator->Advance(0.02f);
    EXPECT_EQ(animator->currentState(), "Rest");
}

TEST_F(AnimatorTest, ACrossfadeBlendsThePosesByItsWeight) {
    animator->AddTransition({"Rest", "Reach", 0.4f, {{"Speed", Mode::Greater, 0.5f}}});
    animator->SetFloat("Speed", 1.0f);
    // A step of zero length still tests the conditions, so the fade begins without using up any of
    // its 0.4 s and the weights below come out exact.
    animator->Advance(0.0f);
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->currentState(), "Reach") << "names the state faded into";

    // 0.1 s of 0.4 s is a weight of 0.25, and 0.25 of the way from 0 to 90 degrees is 22.5. The
    // next step reaches 0.3 s, giving 0.75 and 67.5 degrees.
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->TransitionWeight(), 0.25f, 1e-5f);
    EXPECT_NEAR(ArmDegrees(), 22.5f, 0.1f);
    animator->Advance(0.2f);
    EXPECT_NEAR(animator->TransitionWeight(), 0.75f, 1e-5f);
    EXPECT_NEAR(ArmDegrees(), 67.5f, 0.1f);
    // The total of 0.5 s exceeds the fade's 0.4 s, so the transition ends and "Reach" alone poses
    // the arm.
    animator->Advance(0.2f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(ArmDegrees(), 90.0f, 0.05f);

    // A fade can be asked for directly, with no transition declared between the two states.
    animator->CrossFade("Sit", 1.0f);
    animator->Advance(0.5f);
    EXPECT_NEAR(ArmDegrees(), 30.0f, 0.1f) << "halfway from 90 to -30";
}

TEST_F(AnimatorTest, AStateCanKeepPaceWithAParameter) {
    auto cycle = std::make_shared<AnimationClip>();
    cycle->length = 1.0f;
    cycle->AddEuler("Arm", 0.0f, {0.0f, 0.0f, 0.0f});
    cycle->AddEuler("Arm", 0.5f, {40.0f, 0.0f, 0.0f});
    // The state's own speed is multiplied by the parameter: 2.0 x 0.25 gives a rate of 0.5, so 0.5
    // s of play moves the clip to 0.25 s. That is midway between the keys at 0 and 0.5 s, hence 20
    // degrees.
    animator->AddState("Swing", cycle, 2.0f, "Speed");
    animator->Play("Swing");
    animator->SetFloat("Speed", 0.25f);
    animator->Advance(0.5f);
    EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(ArmDegrees(), 20.0f, 0.1f);
}

TEST_F(AnimatorTest, BadNamesAreLoggedAndIgnored) {
    animator->SetFloat("Nope", 1.0f);
    animator->SetBool("Speed", true);  // a float, not a bool
    animator->Play("Nowhere");
    // With neither a condition nor an exit time nothing would say when to take this transition, so
    // it is refused; the Advance that follows must stay in "Rest".
    animator->AddTransition({"Rest", "Reach", 0.1f, {}});
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Rest");
    // Still zero because SetBool on a float parameter writes nothing.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(Log::Contains("'Nope'"));
    EXPECT_TRUE(Log::Contains("'Nowhere'"));
    EXPECT_TRUE(Log::Contains("no condition and no exit time"));
}

TEST_F(AnimatorTest, PlaysEachFrameThroughLateUpdate) {
    animator->Play("Reach");
    // Advance is not called by hand here: the frame itself has to move the animator and pose the
    // arm.
    StepFrames(1);
    EXPECT_NEAR(ArmDegrees(), 90.0f, 0.05f);
}

// Writes down every clip event it hears; on "Jump" it plays another state, as the avatar's seat
// event loads another controller.
class EventLog : public Component, public AnimationEventReceiver {
    LURNO_COMPONENT(EventLog)
public:
    std::vector<std::pair<std::string, int>> heard;
    // Runs while the animator is still handing out events, so the Play call re-enters it in the
    // middle of an Advance.
    void OnAnimationEvent(const AnimationEvent& event) override {
        heard.emplace_back(event.function, event.intParameter);
        if (event.function == "Jump") {
            gameObject().GetComponent<Animator>()->Play("Rest");
        }
    }
};

TEST_F(AnimatorTest, ClipEventsReachTheObjectsReceiversOnceAtTheirFrame) {
    auto& log = animator->gameObject().AddComponent<EventLog>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    clip->loop = false;
    clip->AddEuler("Arm", 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddEvent(0.5f, "Option", 2);
    clip->AddEvent(0.0f, "Option", -1);
    clip->AddEvent(0.5f, "Option", 3);  // same time: after the first one added
    animator->AddState("Reaching", clip);
    animator->Play("Reaching");
    animator->Advance(0.1f);
    ASSERT_EQ(log.heard.size(), 1u) << "the event at 0 fires as the state begins";
    EXPECT_EQ(log.heard[0].second, -1);
    // The clip now stands at 0.4 s, short of the events at 0.5; the next step crosses them and
    // both arrive in the order they were added.
    animator->Advance(0.3f);
    EXPECT_EQ(log.heard.size(), 1u);
    animator->Advance(0.2f);
    ASSERT_EQ(log.heard.size(), 3u);
    EXPECT_EQ(log.heard[1].second, 2);
    EXPECT_EQ(log.heard[2].second, 3);
    animator->Advance(2.0f);
    EXPECT_EQ(log.heard.size(), 3u) << "a clip that holds its last key fires nothing more";
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsEveryLapAndAReceiverMayChangeTheState) {
    auto& log = animator->gameObject().AddComponent<EventLog>();
    auto cycle = std::make_shared<AnimationClip>();
    cycle->length = 1.0f;
    cycle->AddEuler("Arm", 0.0f, {0.0f, 0.0f, 0.0f});
    cycle->AddEvent(0.25f, "Step", 0);
    animator->AddState("Cycle", cycle);
    animator->Play("Cycle");
    // 30 steps of 0.1 s make three laps of the 1 s clip, crossing 0.25, 1.25 and 2.25. The clip's
    // loop flag is left at its default.
    for (int i = 0; i < 30; ++i) {
        animator->Advance(0.1f);
    }
    EXPECT_EQ(log.heard.size(), 3u) << "three laps";

    auto jump = std::make_shared<AnimationClip>();
    jump->length = 1.0f;
    jump->loop = false;
    jump->AddEvent(0.2f, "Jump", 0);
    jump->AddEvent(0.2f, "Land", 0);
    animator->AddState("Jumping", jump);
    log.heard.clear();
    animator->Play("Jumping");
    // This one step crosses both events at 0.2 s. "Jump" is heard first and switches to "Rest", so
    // "Land", which belongs to the state just left, must not be delivered.
    animator->Advance(0.5f);
    ASSERT_EQ(log.heard.size(), 1u) << "the state changed: the rest of its events are dropped";
    EXPECT_EQ(log.heard[0].first, "Jump");
    EXPECT_EQ(animator->currentState(), "Rest");
}

TEST_F(AnimatorTest, AControllerReplacesTheMachineAndStartsItsFirstState) {
    AnimatorController seated;
    seated.name = "Seated";
    seated.AddParameter("Steer", Animator::ParameterType::Float, 0.5f);
    seated.AddState("Hold", Hold(-30.0f));
    seated.AddState("Wave", Hold(60.0f));
    seated.AddTransition({"Hold", "Wave", 0.0f, {{"Steer", Mode::Greater, 0.8f}}});
    // Leaves the first state, so that finding "Hold" afterwards shows the new machine starts
    // afresh.
    animator->Play("Reach");
    animator->SetController(seated);
    EXPECT_EQ(animator->controllerName(), "Seated");
    EXPECT_EQ(animator->currentState(), "Hold");
    // The parameter begins at the default given to AddParameter, 0.5, which is below the 0.8
    // needed to leave "Hold".
    EXPECT_FLOAT_EQ(animator->GetFloat("Steer"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f) << "the old parameters are gone";
    animator->Advance(0.1f);
    EXPECT_NEAR(ArmDegrees(), -30.0f, 0.05f);
    animator->SetFloat("Steer", 0.9f);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Wave");
}

}  // namespace
}  // namespace lurno::test
