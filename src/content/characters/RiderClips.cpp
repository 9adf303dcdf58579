/*
 * Builds the motorbike animation clips from a handful of body poses. A RiderPose holds the angles,
 * Key() writes one pose into a clip at one time, and each clip function chooses the poses, times
 * and events. A clip is made on the first call and the same object is returned from then on, so a
 * change made through one returned reference shows for every user.
 */
#include "content/characters/RiderClips.h"

#include <memory>

#include "content/characters/AvatarBones.h"
#include "game/avatar/AICharacterControl.h"

namespace lurno {
namespace {

// Degrees about each bone's x (positive swings a hanging limb backwards); the hips' height
// above the feet's pivot, metres.
struct RiderPose {
    // A default RiderPose is the standing rest pose, hips at rest height and all angles zero;
    // ExitBike() ends on it.
    float hips = AvatarBones::kHipsRest.y;
    float lean = 0.0f;  // the spine forward
    float leftThigh = 0.0f, leftKnee = 0.0f;
    float rightThigh = 0.0f, rightKnee = 0.0f;
    float rightSpread = 0.0f;  // the right leg swung out to the side, degrees
    float shoulder = 0.0f, elbow = 0.0f;
};

// On the seat the hips sit this high over the rider's pivot (the bike's seat anchor).
constexpr float kSeatedHips = 0.6f;

void Key(AnimationClip& clip, float time, const RiderPose& pose) {
    clip.AddPosition(AvatarBones::kHips, time, glm::vec3(0.0f, pose.hips, 0.0f));
    // Spine and chest share the lean 60 to 40 and the head takes back 80% of it: a lean of 45
    // gives 27 and 18, then -36, leaving the head 9 degrees forward.
    clip.AddEuler(AvatarBones::kSpine, time, {pose.lean * 0.6f, 0.0f, 0.0f});
    clip.AddEuler(AvatarBones::kChest, time, {pose.lean * 0.4f, 0.0f, 0.0f});
    // The head stays up, eyes on the road.
    clip.AddEuler(AvatarBones::kHead, time, {-pose.lean * 0.8f, 0.0f, 0.0f});
    clip.AddEuler(AvatarBones::kLeft.thigh, time, {pose.leftThigh, 0.0f, 0.0f});
    clip.AddEuler(AvatarBones::kLeft.shin, time, {pose.leftKnee, 0.0f, 0.0f});
    clip.AddEuler(AvatarBones::kRight.thigh, time, {pose.rightThigh, 0.0f, pose.rightSpread});
    clip.AddEuler(AvatarBones::kRight.shin, time, {pose.rightKnee, 0.0f, 0.0f});
    for (const AvatarBones::Side* side : {&AvatarBones::kLeft, &AvatarBones::kRight}) {
        clip.AddEuler(side->upperArm, time, {pose.shoulder, 0.0f, side->sign * 8.0f});
        clip.AddEuler(side->forearm, time, {pose.elbow, 0.0f, 0.0f});
    }
}

RiderPose RidingPose(bool crouched) {
    RiderPose pose;
    pose.hips = kSeatedHips;
    pose.lean = crouched ? 45.0f : 15.0f;
    // A negative thigh angle lifts the knee forwards and a positive knee angle folds the shin
    // back: -60 and 95 leave the shin 35 degrees behind the vertical.
    pose.leftThigh = pose.rightThigh = crouched ? -70.0f : -60.0f;
    pose.leftKnee = pose.rightKnee = crouched ? 115.0f : 95.0f;
    pose.shoulder = crouched ? -40.0f : -50.0f;
    pose.elbow = -30.0f;
    return pose;
}

}  // namespace

AnimationClipRef RiderClips::EnterBike() {
    static const AnimationClipRef clip = [] {
        auto enter = std::make_shared<AnimationClip>();
        enter->name = std::string(AICharacterControl::kEnterBike);
        enter->length = kEnterLength;
        enter->loop = false;
        RiderPose standing;
        standing.shoulder = -35.0f;  // a hand out for the bar
        standing.elbow = -20.0f;
        Key(*enter, 0.0f, standing);
        RiderPose swing = standing;
        swing.hips = AvatarBones::kHipsRest.y + 0.05f;
        swing.lean = 20.0f;
        swing.rightThigh = -40.0f;
        swing.rightSpread = 70.0f;  // the right leg over the seat
        swing.rightKnee = 40.0f;
        Key(*enter, 0.6f, swing);
        // Ends in the upright pose for either kind of bike; the hips move to seat height over the
        // last second.
        Key(*enter, kEnterLength, RidingPose(false));
        enter->AddEvent(0.3f, std::string(AICharacterControl::kEnterAnimOptionsBike), 1);
        // At 1.55 s, so it falls inside the clip rather than on its last instant.
        enter->AddEvent(kEnterLength - 0.05f,
                        std::string(AICharacterControl::kEnterAnimOptionsBike), 2);
        return enter;
    }();
    return clip;
}

AnimationClipRef RiderClips::ExitBike() {
    static const AnimationClipRef clip = [] {
        auto exit = std::make_shared<AnimationClip>();
        exit->name = std::string(AICharacterControl::kExitBikeState);
        exit->length = kExitLength;
        exit->loop = false;
        Key(*exit, 0.0f, RidingPose(false));
        // Starts from the default pose, not the riding one, so the left leg is already straight by
        // 0.8 s.
        RiderPose swing;
        swing.hips = AvatarBones::kHipsRest.y + 0.05f;
        swing.lean = 20.0f;
        swing.rightThigh = -40.0f;
        swing.rightSpread = 70.0f;
        swing.rightKnee = 40.0f;
        swing.shoulder = -35.0f;
        Key(*exit, 0.8f, swing);
        Key(*exit, kExitLength, RiderPose{});
        exit->AddEvent(0.2f, std::string(AICharacterControl::kEnterAnimOptionsBike), 3);
        exit->AddEvent(kExitLength - 0.05f, std::string(AICharacterControl::kEnterAnimOptionsBike),
                       4);
        return exit;
    }();
    return clip;
}

AnimationClipRef RiderClips::Riding(bool crouched) {
    static const AnimationClipRef sport = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Ride";
        // A single key and no length: the clip just holds one pose.
        clip->length = 0.0f;
        Key(*clip, 0.0f, RidingPose(true));
        return clip;
    }();
    static const AnimationClipRef upright = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Ride";
        clip->length = 0.0f;
        Key(*clip, 0.0f, lurno::RidingPose(false));
        return clip;
    }();
    return crouched ? sport : upright;
}

AnimationClipRef RiderClips::Stopped(bool crouched) {
    const auto make = [](bool low) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Stopped";
        clip->length = 0.0f;
        RiderPose pose = RidingPose(low);
        // Straightens the back from 45 to 27 degrees, or from 15 to 9.
        pose.lean *= 0.6f;
        // The left leg straightens down to the ground beside the bike.
        pose.leftThigh = -15.0f;
        pose.leftKnee = 10.0f;
        Key(*clip, 0.0f, pose);
        // RiderPose has no sideways angle for the left leg, so the thigh is keyed again at the
        // same time, after Key(). The -15 repeats the pose's value; change both together.
        clip->AddEuler(AvatarBones::kLeft.thigh, 0.0f, {-15.0f, 0.0f, -18.0f});
        return AnimationClipRef(clip);
    };
    static const AnimationClipRef sport = make(true);
    static const AnimationClipRef upright = make(false);
    return crouched ? sport : upright;
}

}  // namespace lurno
