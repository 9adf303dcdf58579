// The rag-doll of a humanoid: a rigid body and a collider on each major bone of its skeleton
// (hips, spine, chest, head, both upper and lower arms and legs), joined by joints with human
// limits: cone-twist at the hips, shoulders, waist and neck, hinges at the knees and elbows.
// Bones are found through the Animator's humanoid map, by what they are, so bones added to the
// skeleton later (fingers, a face) change nothing.
//
// Built once (Build), it lies dormant: bodies and colliders off, the bones posed by the
// animation. SetRagdoll(true) takes over from the pose the bones have at that moment, the whole
// body moving at the velocity given; from then on the bodies move the bones, until
// SetRagdoll(false) hands them back to the animation. The rider's mass is spread over the parts
// as a person's is. Needs a Skeleton and an Animator on the same object (logged otherwise).
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Collider;
class Joint;
class Rigidbody;

class Ragdoll : public Component {
    LURNO_COMPONENT(Ragdoll)
public:
    enum Part {
        Hips,
        Spine,
        Head,
        LeftUpperLeg,
        LeftLowerLeg,
        RightUpperLeg,
        RightLowerLeg,
        LeftUpperArm,
        LeftLowerArm,
        RightUpperArm,
        RightLowerArm,
        kPartCount
    };

    float totalMass = 75.0f;  // kg

    // Adds the bodies, colliders and joints; false (logged) when the skeleton lacks a major
    // bone. Call while the skeleton stands in its rest pose or not: the joints' rest is taken
    // from the skeleton's rest pose either way.
    bool Build();
    bool built() const { return built_; }

    void SetRagdoll(bool on, const glm::vec3& velocity = glm::vec3(0.0f));
    bool isRagdoll() const { return on_; }

    Rigidbody* body(Part part) const { return bodies_[part].Get(); }
    Joint* joint(Part part) const { return joints_[part].Get(); }  // the joint to its parent part
    GameObject* hips() const;
    // Every part slower than `speed` (m/s) and turning slower than `turn` (rad/s).
    bool AtRest(float speed = 0.1f, float turn = 0.2f) const;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    std::array<Handle<Rigidbody>, kPartCount> bodies_;
    std::array<Handle<Joint>, kPartCount> joints_;
    std::vector<Handle<Collider>> colliders_;
    bool built_ = false;
    bool on_ = false;
};

}  // namespace lurno
