/*
 * Bends arms and legs towards goals, turns the head towards a point and applies one-off bone
 * rotations, on top of a pose already in the skeleton. A pass begins by recording the posed hands
 * and feet, then the caller sets goals, then the solve writes the bones. Goal positions, goal
 * rotations and bone overrides last for one pass, while weights and the look-at point stay until
 * changed. Goals and the look-at point are in world space, overrides in the bone's local space.
 */
#include "engine/anim/HumanoidIK.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/core/Transform.h"

namespace lurno {

namespace {

struct Limb {
    HumanBone upper, lower, end;
    bool arm;
};

// Indexed by the value of AvatarIKGoal, as are the goals, so the rows must stay in that enum's
// order.
constexpr std::array<Limb, 4> kLimbs{{
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, false},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, false},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, true},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, true},
}};

// The head turns no further than this from where the neck points.
constexpr float kMaxLookDegrees = 80.0f;
// The neck turns first and takes this share: for a target 50 degrees off at full weight it turns
// 20, and the head is then aimed from where it stands.
constexpr float kNeckShare = 0.4f;

size_t Index(AvatarIKGoal goal) {
    return static_cast<size_t>(goal);
}

glm::vec3 Perpendicular(glm::vec3 v, glm::vec3 axis) {
    // The axis must be of unit length. The result is near zero when the two are parallel, so
    // callers check its length before normalizing.
    return v - glm::dot(v, axis) * axis;
}

// The shortest turn taking direction `from` to `to`, both unit length.
glm::quat TurnBetween(glm::vec3 from, glm::vec3 to) {
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    glm::vec3 axis = glm::cross(from, to);
    // Parallel directions give no axis. Equal ones need no turn; opposite ones need half a turn
    // about any perpendicular, built from x unless the direction lies close to x.
    if (glm::length(axis) < 1e-6f) {
        if (cosine > 0.0f) {
            return {1.0f, 0.0f, 0.0f, 0.0f};
        }
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

// The rotation whose local x, y and z are the given (orthonormal) world axes.
glm::quat FromAxes(glm::vec3 x, glm::vec3 y, glm::vec3 z) {
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

void HumanoidIK::MapBone(HumanBone bone, std::string_view path) {
    // An empty path means the bone is not mapped.
    paths_[static_cast<size_t>(bone)] = std::string(path);
}

bool HumanoidIK::HasBone(HumanBone bone) const {
    return !paths_[static_cast<size_t>(bone)].empty();
}

void HumanoidIK::SetPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[Index(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void HumanoidIK::SetRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[Index(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void HumanoidIK::SetPosition(AvatarIKGoal goal, glm::vec3 worldPosition) {
    goals_[Index(goal)].position = worldPosition;
    // The flag matters as much as the weight: without a position set in this pass, a leftover
    // weight moves nothing.
    goals_[Index(goal)].positionSet = true;
}

void HumanoidIK::SetRotation(AvatarIKGoal goal, glm::quat worldRotation) {
    goals_[Index(goal)].rotation = glm::normalize(worldRotation);
    goals_[Index(goal)].rotationSet = true;
}

float HumanoidIK::positionWeight(AvatarIKGoal goal) const {
    return goals_[Index(goal)].positionWeight;
}

float HumanoidIK::rotationWeight(AvatarIKGoal goal) const {
    return goals_[Index(goal)].rotationWeight;
}

glm::vec3 HumanoidIK::position(AvatarIKGoal goal) const {
    const Goal& g = goals_[Index(goal)];
    // Until a goal is set, this gives where the clip put the hand or foot, so a listener can read
    // it, shift it and set it back.
    return g.positionSet ? g.position : g.posedPosition;
}

glm::quat HumanoidIK::rotation(AvatarIKGoal goal) const {
    const Goal& g = goals_[Index(goal)];
    return g.rotationSet ? g.rotation : g.posedRotation;
}

void HumanoidIK::SetLookAtWeight(float weight) {
    lookAtWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void HumanoidIK::SetLookAtPosition(glm::vec3 worldPosition) {
    lookAtPosition_ = worldPosition;
}

void HumanoidIK::SetBoneLocalRotation(HumanBone bone, glm::quat localRotation) {
    overrides_[static_cast<size_t>(bone)] = {true, glm::normalize(localRotation)};
}

Transform* HumanoidIK::Bone(const Skeleton& skeleton, HumanBone bone) const {
    const std::string& path = paths_[static_cast<size_t>(bone)];
    return path.empty() ? nullptr : skeleton.BoneTransform(skeleton.IndexOf(path));
}

void HumanoidIK::BeginPass(const Skeleton& skeleton) {
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        // Clearing the flags makes a goal that is not set again let go of the limb in this pass.
        goals_[i].positionSet = false;
        goals_[i].rotationSet = false;
        if (const Transform* end = Bone(skeleton, kLimbs[i].end)) {
            goals_[i].posedPosition = end->position();
            goals_[i].posedRotation = end->rotation();
        }
    }
}

void HumanoidIK::Solve(const Skeleton& skeleton, const Transform& root) {
    // Overrides come first, as they can move the bones that the look-at and limb steps measure
    // from.
    for (size_t i = 0; i < overrides_.size(); ++i) {
        if (!overrides_[i].set) {
            continue;
        }
        if (Transform* bone = Bone(skeleton, static_cast<HumanBone>(i))) {
            bone->SetLocalRotation(overrides_[i].rotation);
        }
        // Cleared even if the bone was not found, so an old rotation cannot show up in a later
        // pass.
        overrides_[i].set = false;
    }
    LookAt(skeleton);
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        SolveLimb(skeleton, root, static_cast<AvatarIKGoal>(i));
    }
}

void HumanoidIK::SolveLimb(const Skeleton& skeleton, const Transform& root, AvatarIKGoal which) {
    const Limb& limb = kLimbs[Index(which)];
    const Goal& goal = goals_[Index(which)];
    Transform* upper = Bone(skeleton, limb.upper);
    Transform* lower = Bone(skeleton, limb.lower);
    Transform* end = Bone(skeleton, limb.end);
    if (upper == nullptr || lower == nullptr || end == nullptr) {
        return;
    }
    if (goal.positionWeight > 0.0f && goal.positionSet) {
        const glm::vec3 a = upper->position(), b = lower->position(), c = end->position();
        const float upperLength = glm::distance(a, b), lowerLength = glm::distance(b, c);
        // The weight moves the target, not the angles: 0.5 aims halfway between the posed hand or
        // foot and the goal.
        const glm::vec3 target = glm::mix(c, goal.position, goal.positionWeight);
        const glm::vec3 toTarget = target - a;
        if (upperLength > 1e-4f && lowerLength > 1e-4f && glm::length(toTarget) > 1e-5f) {
            // Keeps the target within what two bones can span. With lengths of 0.45 and 0.4 the
            // reach lies between about 0.05 and 0.85; a farther target gets a nearly straight limb
            // pointing at it. The small margins keep the joint off the line and the reach above
            // zero.
            const float reach =
                std::clamp(glm::length(toTarget), std::abs(upperLength - lowerLength) + 1e-4f,
                           upperLength + lowerLength - 1e-5f);
            const glm::vec3 along = glm::normalize(toTarget);
            // Knees bend towards the front (and up when the thigh points forward, as seated);
            // elbows towards the back, down and out to the limb's side.
            const float side = glm::dot(a - root.position(), root.right()) < 0.0f ? -1.0f : 1.0f;
            const glm::vec3 hint =
                limb.arm ? -root.up() - 0.3f * root.forward() + 0.5f * side * root.right()
                         : root.forward() + root.up();
            glm::vec3 bend = Perpendicular(hint, along);
            // The hint gives no bend direction when the limb points along it, as with a leg aimed
            // forward and up. Forward alone, or back for an arm, then decides.
            if (glm::length(bend) < 1e-4f) {
                bend = Perpendicular(limb.arm ? -root.forward() : root.forward(), along);
            }
            bend = glm::normalize(bend);
            // Law of cosines for the angle at the hip or shoulder. With both bones 0.4 and a reach
            // of 0.6 it is (0.16 + 0.36 - 0.16) / 0.48 = 0.75, which puts the joint 0.3 along the
            // line and about 0.26 out to the bend side.
            const float cosine =
                std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                               (2.0f * upperLength * reach),
                           -1.0f, 1.0f);
            const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
            const glm::vec3 joint = a + upperLength * (cosine * along + sine * bend);
            const glm::vec3 reached = a + reach * along;

            // Each bone hangs along its local -y; the hinge is its local x, its front +z (the
            // knee's side for a leg, the side away from the elbow for an arm).
            const glm::vec3 upperY = glm::normalize(a - joint);
            glm::vec3 front = Perpendicular(bend, upperY);
            front = glm::length(front) > 1e-5f ? glm::normalize(front) : root.forward();
            const glm::vec3 upperZ = limb.arm ? -front : front;
            // Both bones share this axis. It is square to the plane of the bent limb, so it is
            // perpendicular to the lower bone as well.
            const glm::vec3 hinge = glm::normalize(glm::cross(upperY, upperZ));
            upper->SetRotation(FromAxes(hinge, upperY, glm::cross(hinge, upperY)));
            const glm::vec3 lowerY = glm::normalize(joint - reached);
            lower->SetRotation(FromAxes(hinge, lowerY, glm::cross(hinge, lowerY)));
        }
    }
    // Done after the bending, so the blend starts from the rotation the end bone has now and the
    // limb's turn does not disturb the result.
    if (goal.rotationWeight > 0.0f && goal.rotationSet) {
        end->SetRotation(glm::slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

void HumanoidIK::LookAt(const Skeleton& skeleton) {
    Transform* head = Bone(skeleton, HumanBone::Head);
    // The head is needed even for the neck's share, because the direction is measured from the
    // head.
    if (lookAtWeight_ <= 0.0f || head == nullptr) {
        return;
    }
    Transform* neck = Bone(skeleton, HumanBone::Neck);
    const auto turn = [&](Transform& bone, float share) {
        // Worked out anew for each bone, as turning the neck may have moved the head.
        const glm::vec3 to = lookAtPosition_ - head->position();
        if (glm::length(to) < 1e-4f) {
            return;
        }
        const glm::vec3 forward = bone.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        glm::quat full = TurnBetween(glm::normalize(forward), glm::normalize(to));
        const float angle = glm::degrees(glm::angle(full));
        if (angle > kMaxLookDegrees) {
            // The limit applies before the share: a target 120 degrees off is cut to 80, of which
            // the neck at full weight takes 32.
            full = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), full, kMaxLookDegrees / angle);
        }
        const glm::quat part = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), full, share);
        // The turn is in world space, so it goes on the left of the bone's rotation.
        bone.SetRotation(glm::normalize(part * bone.rotation()));
    };
    if (neck != nullptr) {
        turn(*neck, kNeckShare * lookAtWeight_);
    }
    turn(*head, lookAtWeight_);
}

}  // namespace lurno
