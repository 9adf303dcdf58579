/*
 * A constant table pairs bones with local angles, and Apply writes each row to the Animator it is
 * given. It keeps no state between calls, so callers repeat it on each IK pass.
 */
#include "game/avatar/GripPose.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace lurno {

const std::array<GripPose::Entry, 15>& GripPose::Table() {
    static constexpr glm::vec3 kIndexProximal{95.79f, -1.17f, -3.71f};
    static constexpr glm::vec3 kIndexIntermediate{42.92f, -6.69f, -3.05f};
    static constexpr glm::vec3 kIndexDistal{86.0f, -1.2f, 0.18f};
    static constexpr glm::vec3 kMiddleProximal{22.68f, 60.99f, 16.48f};
    static constexpr glm::vec3 kMiddleIntermediate{-13.47f, -8.18f, -7.6f};
    static constexpr glm::vec3 kMiddleDistal{-4.29f, -1.45f, 3.3f};
    // Each hand has three index, three middle and one thumb bone, so two hands give 14 rows and
    // the spine makes 15. Left and right fingers share their angles, but the thumbs have separate
    // ones. The array size must follow the rows: a shorter list would compile and leave zeroed
    // entries that Apply would still write.
    static const std::array<Entry, 15> table{{
        {HumanBone::LeftIndexProximal, kIndexProximal},
        {HumanBone::RightIndexProximal, kIndexProximal},
        {HumanBone::LeftIndexIntermediate, kIndexIntermediate},
        {HumanBone::RightIndexIntermediate, kIndexIntermediate},
        {HumanBone::LeftIndexDistal, kIndexDistal},
        {HumanBone::RightIndexDistal, kIndexDistal},
        {HumanBone::LeftMiddleProximal, kMiddleProximal},
        {HumanBone::RightMiddleProximal, kMiddleProximal},
        {HumanBone::LeftMiddleIntermediate, kMiddleIntermediate},
        {HumanBone::RightMiddleIntermediate, kMiddleIntermediate},
        {HumanBone::LeftMiddleDistal, kMiddleDistal},
        {HumanBone::RightMiddleDistal, kMiddleDistal},
        {HumanBone::LeftThumbProximal, {36.91f, -3.22f, -44.19f}},
        {HumanBone::RightThumbProximal, {30.46f, 18.35f, 52.14f}},
        {HumanBone::Spine, {-24.09f, 0.04f, -0.095f}},
    }};
    return table;
}

void GripPose::Apply(Animator& animator) {
    for (const Entry& entry : Table()) {
        animator.SetBoneLocalRotation(entry.bone, Transform::Euler(entry.degrees));
    }
}

}  // namespace lurno
