#include "content/characters/AvatarClips.h"

#include <memory>

#include "content/characters/AvatarBones.h"
#include "game/avatar/AICharacterControl.h"

namespace lurno {
namespace {

// One side's pose at one key, in degrees about the bone's x axis (positive swings a hanging
// limb backwards) and, for the upper arm, out from the body.
struct LegPose {
    float thigh = 0.0f;
    float knee = 0.0f;   // positive folds the shin back
    float ankle = 0.0f;  // positive points the toe down
};
struct ArmPose {
    float shoulder = 0.0f;
    float elbow = 0.0f;  // negative folds the forearm forward
};
struct BodyPose {
    float bob = 0.0f;    // hips up, metres
    float lean = 0.0f;   // spine forward, degrees
    float twist = 0.0f;  // hips yaw, degrees; the chest turns back against it
};

constexpr float kArmOut = 6.0f;

void Key(AnimationClip& clip, float time, const BodyPose& body, const LegPose& left,
         const LegPose& right, const ArmPose& leftArm, const ArmPose& rightArm) {
    clip.AddPosition(AvatarBones::kHips, time, AvatarBones::kHipsRest + glm::vec3(0, body.bob, 0));
    clip.AddEuler(AvatarBones::kHips, time, {0.0f, body.twist, 0.0f});
    clip.AddEuler(AvatarBones::kSpine, time, {body.lean * 0.6f, 0.0f, 0.0f});
    clip.AddEuler(AvatarBones::kChest, time, {body.lean * 0.4f, -body.twist * 1.6f, 0.0f});
    clip.AddEuler(AvatarBones::kHead, time, {-body.lean * 0.5f, body.twist * 0.6f, 0.0f});
    const auto leg = [&](const AvatarBones::Side& side, const LegPose& pose) {
        clip.AddEuler(side.thigh, time, {pose.thigh, 0.0f, 0.0f});
        clip.AddEuler(side.shin, time, {pose.knee, 0.0f, 0.0f});
        clip.AddEuler(side.foot, time, {pose.ankle - pose.thigh - pose.knee, 0.0f, 0.0f});
    };
    const auto arm = [&](const AvatarBones::Side& side, const ArmPose& pose, float out) {
        clip.AddEuler(side.upperArm, time, {pose.shoulder, 0.0f, out});
        clip.AddEuler(side.forearm, time, {pose.elbow, 0.0f, 0.0f});
    };
    leg(AvatarBones::kLeft, left);
    leg(AvatarBones::kRight, right);
    arm(AvatarBones::kLeft, leftArm, -kArmOut);
    arm(AvatarBones::kRight, rightArm, kArmOut);
}

// A cycle from two half-cycle keys (contact, passing) mirrored for the other leg.
AnimationClipRef Cycle(const char* name, float length, const BodyPose& contactBody,
                       const BodyPose& passingBody, const LegPose& front, const LegPose& back,
                       const LegPose& support, const LegPose& swing, const ArmPose& armFront,
                       const ArmPose& armBack) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    BodyPose mirrored = contactBody;
    mirrored.twist = -contactBody.twist;
    Key(*clip, 0.0f, contactBody, front, back, armBack, armFront);
    Key(*clip, length * 0.25f, passingBody, support, swing, ArmPose{0.0f, armBack.elbow},
        ArmPose{0.0f, armFront.elbow});
    Key(*clip, length * 0.5f, mirrored, back, front, armFront, armBack);
    Key(*clip, length * 0.75f, passingBody, swing, support, ArmPose{0.0f, armFront.elbow},
        ArmPose{0.0f, armBack.elbow});
    return clip;
}

// A whole-body key for the car clips: the hips placed freely, both legs alike, each arm with
// its swing, its spread from the body (positive away from the body) and its elbow.
struct FreeArm {
    float shoulder = 0.0f;
    float spread = 0.0f;
    float elbow = 0.0f;
};
struct SeatPose {
    glm::vec3 hips{AvatarBones::kHipsRest};
    float lean = 0.0f;
    float twist = 0.0f;
    float thigh = 0.0f;
    float knee = 2.0f;
    FreeArm left{2.0f, 0.0f, -8.0f};
    FreeArm right{2.0f, 0.0f, -8.0f};
    float head = 0.0f;  // yaw
};

void Key(AnimationClip& clip, float time, const SeatPose& pose) {
    clip.AddPosition(AvatarBones::kHips, time, pose.hips);
    clip.AddEuler(AvatarBones::kHips, time, {0.0f, pose.twist, 0.0f});
    clip.AddEuler(AvatarBones::kSpine, time, {pose.lean * 0.6f, 0.0f, 0.0f});
    clip.AddEuler(AvatarBones::kChest, time, {pose.lean * 0.4f, -pose.twist * 0.5f, 0.0f});
    clip.AddEuler(AvatarBones::kHead, time, {-pose.lean * 0.4f, pose.head, 0.0f});
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        clip.AddEuler(side->thigh, time, {pose.thigh, 0.0f, 0.0f});
        clip.AddEuler(side->shin, time, {pose.knee, 0.0f, 0.0f});
        clip.AddEuler(side->foot, time, {-pose.thigh - pose.knee, 0.0f, 0.0f});
        const FreeArm& arm = side->sign < 0.0f ? pose.left : pose.right;
        clip.AddEuler(side->upperArm, time,
                      {arm.shoulder, 0.0f, side->sign * (kArmOut + arm.spread)});
        clip.AddEuler(side->forearm, time, {arm.elbow, 0.0f, 0.0f});
    }
}

// Sitting: thighs along the seat, shins down to the pedals, hands forward at the wheel.
SeatPose SittingPose() {
    SeatPose pose;
    pose.hips = {0.0f, AvatarBones::kSeatedHipsHeight, 0.0f};
    pose.lean = -8.0f;
    pose.thigh = -80.0f;
    pose.knee = 70.0f;
    pose.left = {-55.0f, -4.0f, -30.0f};
    pose.right = {-55.0f, -4.0f, -30.0f};
    return pose;
}

void Option(AnimationClip& clip, float time, int option) {
    clip.AddEvent(time, std::string(AICharacterControl::kEnterAnimOptions), option);
}

}  // namespace

AnimationClipRef AvatarClips::EnteringCar() {
    static const AnimationClipRef clip = [] {
        auto entering = std::make_shared<AnimationClip>();
        entering->name = std::string(AICharacterControl::kEnteringCar);
        entering->length = kEnteringLength;
        entering->loop = false;
        const SeatPose stand;
        Key(*entering, 0.0f, stand);
        // Facing the car: the right hand goes to the handle at the door's rear edge.
        SeatPose reach = stand;
        reach.lean = 10.0f;
        reach.twist = -10.0f;
        reach.right = {-72.0f, 8.0f, -18.0f};
        Key(*entering, 0.4f, reach);
        Key(*entering, 0.55f, reach);
        // The door comes out towards him and swings forward: the hand pulls back and left.
        SeatPose pulled = stand;
        pulled.lean = 2.0f;
        pulled.twist = 22.0f;
        pulled.right = {-62.0f, -38.0f, -70.0f};
        pulled.head = 18.0f;
        Key(*entering, 1.0f, pulled);
        Option(*entering, 1.0f, 6);
        // Turned to the front, ducking under the roof as he slides across onto the seat.
        Option(*entering, 1.1f, 1);
        SeatPose duck = stand;
        duck.hips = {0.0f, 0.72f, -0.05f};
        duck.lean = 32.0f;
        duck.thigh = -45.0f;
        duck.knee = 60.0f;
        duck.left = {-30.0f, 10.0f, -40.0f};
        duck.right = {-20.0f, 4.0f, -30.0f};
        Key(*entering, 1.45f, duck);
        SeatPose seated = SittingPose();
        seated.left = {-20.0f, 6.0f, -50.0f};
        seated.right = {-25.0f, 0.0f, -50.0f};
        Key(*entering, 1.95f, seated);
        // The right hand reaches across for the open door on his left and pulls it shut.
        Option(*entering, 2.0f, 7);
        SeatPose across = seated;
        across.twist = -14.0f;
        across.head = -25.0f;
        across.right = {-60.0f, -70.0f, -10.0f};
        Key(*entering, 2.25f, across);
        SeatPose shut = seated;
        shut.twist = -6.0f;
        shut.right = {-50.0f, -40.0f, -70.0f};
        Key(*entering, 2.6f, shut);
        Option(*entering, 2.6f, 0);
        Key(*entering, 2.85f, SittingPose());
        Option(*entering, 2.85f, 2);
        return entering;
    }();
    return clip;
}

AnimationClipRef AvatarClips::ExitCar() {
    static const AnimationClipRef clip = [] {
        auto exit = std::make_shared<AnimationClip>();
        exit->name = std::string(AICharacterControl::kExitCarState);
        exit->length = kExitLength;
        exit->loop = false;
        Key(*exit, 0.0f, SittingPose());
        // Engine off; the right hand reaches across to the door and pushes it open.
        Option(*exit, 0.1f, 8);
        SeatPose push = SittingPose();
        push.twist = -14.0f;
        push.head = -30.0f;
        push.right = {-50.0f, -55.0f, -50.0f};
        Key(*exit, 0.4f, push);
        SeatPose pushed = push;
        pushed.right = {-65.0f, -78.0f, -5.0f};
        Key(*exit, 0.75f, pushed);
        // Out: he ducks under the roof, stands up and straightens beside the car.
        Option(*exit, 0.8f, 3);
        SeatPose duck;
        duck.hips = {0.0f, 0.7f, -0.05f};
        duck.lean = 30.0f;
        duck.thigh = -45.0f;
        duck.knee = 65.0f;
        duck.left = {-20.0f, 12.0f, -30.0f};
        duck.right = {-55.0f, -10.0f, -40.0f};
        Key(*exit, 1.25f, duck);
        SeatPose up;
        up.lean = 4.0f;
        up.right = {-40.0f, 10.0f, -30.0f};
        Key(*exit, 1.6f, up);
        Option(*exit, 1.6f, 6);
        // The door stands open at his right: he takes it and swings it shut.
        Option(*exit, 1.9f, 7);
        SeatPose take = up;
        take.twist = -18.0f;
        take.head = -20.0f;
        take.right = {-70.0f, 20.0f, -15.0f};
        Key(*exit, 2.0f, take);
        SeatPose shut = up;
        shut.twist = -25.0f;
        shut.right = {-75.0f, 38.0f, -5.0f};
        Key(*exit, 2.4f, shut);
        Option(*exit, 2.4f, 4);
        Key(*exit, 2.75f, SeatPose{});
        Option(*exit, 2.75f, 5);
        return exit;
    }();
    return clip;
}

AnimationClipRef AvatarClips::Idle() {
    static const AnimationClipRef clip = [] {
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "Idle";
        idle->length = 4.0f;
        const LegPose stand{0.0f, 2.0f, 0.0f};
        Key(*idle, 0.0f, BodyPose{0.0f, 0.0f, 0.0f}, stand, stand, ArmPose{2.0f, -8.0f},
            ArmPose{2.0f, -8.0f});
        // Breathing in: the chest lifts and the shoulders open a touch.
        Key(*idle, 2.0f, BodyPose{0.006f, -1.5f, 1.0f}, stand, stand, ArmPose{0.0f, -11.0f},
            ArmPose{1.0f, -10.0f});
        return idle;
    }();
    return clip;
}

AnimationClipRef AvatarClips::Walk() {
    static const AnimationClipRef clip =
        Cycle("Walk", kWalkCycle, BodyPose{-0.018f, 3.0f, 5.0f}, BodyPose{0.012f, 3.0f, 0.0f},
              LegPose{-26.0f, 4.0f, -8.0f}, LegPose{18.0f, 14.0f, 14.0f}, LegPose{2.0f, 6.0f, 0.0f},
              LegPose{-14.0f, 48.0f, 6.0f}, ArmPose{-20.0f, -24.0f}, ArmPose{18.0f, -8.0f});
    return clip;
}

AnimationClipRef AvatarClips::Run() {
    static const AnimationClipRef clip = Cycle(
        "Run", kRunCycle, BodyPose{-0.03f, 11.0f, 8.0f}, BodyPose{0.04f, 11.0f, 0.0f},
        LegPose{-34.0f, 14.0f, -6.0f}, LegPose{26.0f, 62.0f, 20.0f}, LegPose{4.0f, 34.0f, 4.0f},
        LegPose{-52.0f, 104.0f, 10.0f}, ArmPose{-42.0f, -92.0f}, ArmPose{36.0f, -70.0f});
    return clip;
}

AnimationClipRef AvatarClips::Jump() {
    static const AnimationClipRef clip = [] {
        auto jump = std::make_shared<AnimationClip>();
        jump->name = "Jump";
        jump->length = 0.35f;
        jump->loop = false;
        Key(*jump, 0.0f, BodyPose{0.0f, 6.0f, 0.0f}, LegPose{-10.0f, 20.0f, 0.0f},
            LegPose{-10.0f, 20.0f, 0.0f}, ArmPose{-20.0f, -30.0f}, ArmPose{-20.0f, -30.0f});
        // The tuck: knees drawn up, arms forward for balance.
        Key(*jump, 0.35f, BodyPose{0.0f, 14.0f, 0.0f}, LegPose{-58.0f, 88.0f, 10.0f},
            LegPose{-44.0f, 96.0f, 10.0f}, ArmPose{-48.0f, -56.0f}, ArmPose{-40.0f, -60.0f});
        return jump;
    }();
    return clip;
}

AnimationClipRef AvatarClips::Seated() {
    static const AnimationClipRef clip = [] {
        auto seated = std::make_shared<AnimationClip>();
        seated->name = "Seated";
        seated->length = 0.0f;
        // The hips on the cushion, thighs forward, shins down, hands forward: the driver's IK
        // then puts the feet on the pedals and the hands on the wheel from here.
        const float drop = AvatarBones::kSeatedHipsHeight - AvatarBones::kHipsRest.y;
        Key(*seated, 0.0f, BodyPose{drop, 0.0f, 0.0f}, LegPose{-85.0f, 80.0f, -10.0f},
            LegPose{-85.0f, 80.0f, -10.0f}, ArmPose{-50.0f, -35.0f}, ArmPose{-50.0f, -35.0f});
        return seated;
    }();
    return clip;
}

}  // namespace lurno
