// Inverse kinematics for a humanoid skeleton, run by its Animator after each animation pass:
// two-bone limbs (thigh, shin, foot; upper arm, forearm, hand) that reach for a goal position
// and take a goal rotation, each with its own weight, a look-at that turns the neck and head
// towards a point, and bone rotations set outright (a grip pose of the fingers, a lean of the
// spine) that replace what the clips gave before the limbs are solved.
//
// The bones are named by HumanBone and mapped to the skeleton's bone paths once. Limbs hang
// along their bones' local -y at rest; knees bend towards the character's front, elbows towards
// its back and a little out. Weights persist until changed; goal positions and rotations last
// one pass (until one is set, a goal is where the pose put the limb's end), and a limb whose
// goal was not set this pass, or whose weight is 0, stays as the clips posed it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lurno {

class Skeleton;
class Transform;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftThumbProximal,
    LeftIndexProximal,
    LeftIndexIntermediate,
    LeftIndexDistal,
    LeftMiddleProximal,
    LeftMiddleIntermediate,
    LeftMiddleDistal,
    RightThumbProximal,
    RightIndexProximal,
    RightIndexIntermediate,
    RightIndexDistal,
    RightMiddleProximal,
    RightMiddleIntermediate,
    RightMiddleDistal,
    Count
};

class HumanoidIK {
public:
    // Maps a bone to a path of the skeleton ("Hips/Spine"); an empty path unmaps it.
    void MapBone(HumanBone bone, std::string_view path);
    bool HasBone(HumanBone bone) const;
    // The skeleton path mapped to the bone; empty when unmapped.
    const std::string& BonePath(HumanBone bone) const { return paths_[static_cast<size_t>(bone)]; }

    void SetPositionWeight(AvatarIKGoal goal, float weight);  // clamped to 0..1
    void SetRotationWeight(AvatarIKGoal goal, float weight);
    void SetPosition(AvatarIKGoal goal, glm::vec3 worldPosition);
    void SetRotation(AvatarIKGoal goal, glm::quat worldRotation);
    float positionWeight(AvatarIKGoal goal) const;
    float rotationWeight(AvatarIKGoal goal) const;
    // The goal as set; before one is set, where the limb's end is in the current pose.
    glm::vec3 position(AvatarIKGoal goal) const;
    glm::quat rotation(AvatarIKGoal goal) const;

    void SetLookAtWeight(float weight);
    void SetLookAtPosition(glm::vec3 worldPosition);
    float lookAtWeight() const { return lookAtWeight_; }

    // Replaces the bone's local rotation from the clips on this pass only.
    void SetBoneLocalRotation(HumanBone bone, glm::quat localRotation);

    // Called by the Animator once the clips have posed `skeleton` and the listeners have set
    // the goals: records where each limb's end is (the current IK positions), applies the bone
    // rotations, then turns the head and solves the limbs. `root` is the character's own
    // transform, whose axes give the bend directions.
    void BeginPass(const Skeleton& skeleton);
    void Solve(const Skeleton& skeleton, const Transform& root);

private:
    struct Goal {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool positionSet = false;
        bool rotationSet = false;
        // The limb's end as the clips posed it on this pass.
        glm::vec3 posedPosition{0.0f};
        glm::quat posedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Override {
        bool set = false;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Transform* Bone(const Skeleton& skeleton, HumanBone bone) const;
    void SolveLimb(const Skeleton& skeleton, const Transform& root, AvatarIKGoal goal);
    void LookAt(const Skeleton& skeleton);

    std::array<std::string, static_cast<size_t>(HumanBone::Count)> paths_;
    std::array<Goal, 4> goals_;
    std::array<Override, static_cast<size_t>(HumanBone::Count)> overrides_;
    float lookAtWeight_ = 0.0f;
    glm::vec3 lookAtPosition_{0.0f};
};

}  // namespace lurno
