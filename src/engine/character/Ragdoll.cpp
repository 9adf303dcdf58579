/*
 * Builds a jointed figure of colliders and bodies on an animated character's bones, then switches
 * it on and off. Build works in the skeleton's rest pose: it adds a collider and a body to the
 * major bones, links them by joints and puts the old pose back. SetRagdoll does nothing until
 * Build has succeeded. The table of parts, bodies_ and joints_ share one index, so the row order
 * must match the part names used as indices.
 */
#include "engine/character/Ragdoll.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lurno {
namespace {

// One row per body part. The parent indexes the same table and is -1 only in row 0, which has no
// joint.
struct BodyPiece {
    HumanBone bone;
    HumanBone end;  // the bone where the part ends (its length), or the part itself
    int parent;     // index of the parent part, -1 for the hips
    float massShare;
    bool hinge;
    // Limits, degrees: hinges from minimum to maximum about the bone's x (a knee folds back,
    // an elbow forward); cone-twist swing about x, swing about z and twist.
    float limitA, limitB, twist;
    float radius;  // m
};

// A person's mass by part (hips with the pelvis, spine with the chest and arms' roots).
constexpr std::array<BodyPiece, Ragdoll::kPartCount> kPieces{{
    {HumanBone::Hips, HumanBone::Spine, -1, 0.15f, false, 0, 0, 0, 0.15f},
    {HumanBone::Spine, HumanBone::Neck, Ragdoll::Hips, 0.3f, false, 30, 20, 20, 0.15f},
    {HumanBone::Head, HumanBone::Head, Ragdoll::Spine, 0.08f, false, 40, 30, 40, 0.11f},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, Ragdoll::Hips, 0.1f, false, 60, 35, 20,
     0.07f},
    {HumanBone::LeftLowerLeg, HumanBone::LeftFoot, Ragdoll::LeftUpperLeg, 0.07f, true, 0, 130, 0,
     0.055f},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, Ragdoll::Hips, 0.1f, false, 60, 35, 20,
     0.07f},
    {HumanBone::RightLowerLeg, HumanBone::RightFoot, Ragdoll::RightUpperLeg, 0.07f, true, 0, 130, 0,
     0.055f},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, Ragdoll::Spine, 0.03f, false, 70, 70, 30,
     0.05f},
    {HumanBone::LeftLowerArm, HumanBone::LeftHand, Ragdoll::LeftUpperArm, 0.025f, true, -130, 0, 0,
     0.04f},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, Ragdoll::Spine, 0.03f, false, 70, 70, 30,
     0.05f},
    {HumanBone::RightLowerArm, HumanBone::RightHand, Ragdoll::RightUpperArm, 0.025f, true, -130, 0,
     0, 0.04f},
}};

Transform* BoneOf(const Skeleton& skeleton, const HumanoidIK& ik, HumanBone bone) {
    const std::string& path = ik.BonePath(bone);
    return path.empty() ? nullptr : skeleton.BoneTransform(skeleton.IndexOf(path));
}

}  // namespace

GameObject* Ragdoll::hips() const {
    Rigidbody* hips = bodies_[Hips].Get();
    return hips != nullptr ? &hips->gameObject() : nullptr;
}

// Calling it again after a success returns true and adds nothing. All bones are looked up before
// the first component is added, so a character lacking one is left untouched.
bool Ragdoll::Build() {
    if (built_) {
        return true;
    }
    const auto* skeleton = gameObject().GetComponent<Skeleton>();
    auto* animator = gameObject().GetComponent<Animator>();
    if (skeleton == nullptr || animator == nullptr) {
        Log::Warning("Ragdoll: '{}' has no Skeleton and Animator to build on", gameObject().name());
        return false;
    }
    const HumanoidIK& ik = animator->ik();
    std::array<Transform*, kPartCount> bones{};
    std::array<Transform*, kPartCount> ends{};
    for (size_t i = 0; i < kPieces.size(); ++i) {
        bones[i] = BoneOf(*skeleton, ik, kPieces[i].bone);
        ends[i] = BoneOf(*skeleton, ik, kPieces[i].end);
        if (bones[i] == nullptr || ends[i] == nullptr) {
            Log::Warning("Ragdoll: '{}' lacks a major bone ({} of {}); no rag-doll",
                         gameObject().name(), i, kPieces.size());
            return false;
        }
    }
    // The joints' rest is the skeleton's rest: pose it so while the joints take their frames.
    struct Saved {
        Transform* bone;
        glm::vec3 position;
        glm::quat rotation;
    };
    // Held until the joints are made, with no return in between, so the character gets back the
    // pose it had.
    std::vector<Saved> saved;
    for (const Skeleton::Bone& bone : skeleton->bones()) {
        if (GameObject* object = bone.object.Get()) {
            Transform& t = object->transform();
            saved.push_back({&t, t.localPosition(), t.localRotation()});
            t.SetLocalPosition(bone.restPosition);
            t.SetLocalRotation(bone.restRotation);
        }
    }

    // The shares need not add up to 1. The table's sum is 0.98, so with a totalMass of 70 the hips
    // weigh 70 * 0.15 / 0.98, about 10.7, and the parts together weigh 70.
    float totalShare = 0.0f;
    for (const BodyPiece& piece : kPieces) {
        totalShare += piece.massShare;
    }
    for (size_t i = 0; i < kPieces.size(); ++i) {
        const BodyPiece& piece = kPieces[i];
        GameObject& object = bones[i]->gameObject();
        // The end of the part in the bone's own space, so half of it is the middle of the part.
        // For the head both bones are the same and this is zero; the sphere does not use it.
        const glm::vec3 toEnd = bones[i]->InverseTransformPoint(ends[i]->position());
        const float length = glm::length(toEnd);
        Collider* collider = nullptr;
        if (i == Hips || i == Spine) {
            auto& box = object.AddComponent<BoxCollider>();
            // The hips' height is fixed, and the spine gets at least 0.3 even when its two bones
            // lie closer together.
            const float height = i == Hips ? 0.22f : std::max(length, 0.3f);
            box.size = {piece.radius * 2.2f, height, piece.radius * 1.4f};
            box.center = i == Hips ? glm::vec3(0.0f, 0.02f, 0.0f) : toEnd * 0.5f;
            collider = &box;
        } else if (i == Head) {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.radius = piece.radius;
            sphere.center = {0.0f, 0.1f, 0.01f};
            collider = &sphere;
        } else {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.radius = piece.radius * 1.25f;
            // A lower leg with its foot 0.4 down gets a height of 0.4 + 0.055 = 0.455 and a centre
            // 0.2 down.
            capsule.height = length + piece.radius;
            capsule.center = toEnd * 0.5f;
            capsule.direction = 1;  // the limbs hang along their bones' y
            collider = &capsule;
        }
        // Collider and body stay disabled until SetRagdoll switches them on, so building alone
        // does not make the character fall.
        collider->SetEnabled(false);
        colliders_.emplace_back(collider);
        auto& body = object.AddComponent<Rigidbody>();
        body.mass = totalMass * piece.massShare / totalShare;
        body.angularDrag = 2.0f;
        body.drag = 0.2f;
        body.maxAngularVelocity = 30.0f;
        body.sleepThreshold = 0.25f;
        // Thin limbs fall fast: swept, so that none passes through the ground.
        body.collisionDetectionMode = CollisionDetectionMode::Continuous;
        body.SetEnabled(false);
        bodies_[i] = Handle<Rigidbody>(body);
    }
    // Starts at 1: the hips have no parent, and their -1 would index outside bodies_.
    for (size_t i = 1; i < kPieces.size(); ++i) {
        const BodyPiece& piece = kPieces[i];
        GameObject& object = bones[i]->gameObject();
        Joint* joint = nullptr;
        if (piece.hinge) {
            auto& hinge = object.AddComponent<HingeJoint>();
            hinge.axis = {1.0f, 0.0f, 0.0f};
            hinge.useLimits = true;
            // Sorting the limits lets the table list them either way round: a knee runs from 0 to
            // 130, an elbow from -130 to 0.
            hinge.minAngle = std::min(piece.limitA, piece.limitB);
            hinge.maxAngle = std::max(piece.limitA, piece.limitB);
            joint = &hinge;
        } else {
            auto& cone = object.AddComponent<CharacterJoint>();
            // Twist along the bone: down a limb, up the spine and the neck.
            cone.axis = i == Spine || i == Head ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
            cone.secondaryAxis = {1.0f, 0.0f, 0.0f};
            cone.swingLimit1 = piece.limitA;
            cone.swingLimit2 = piece.limitB;
            cone.twistLimit = piece.twist;
            joint = &cone;
        }
        joint->connectedBody = bodies_[static_cast<size_t>(piece.parent)];
        // Needs connectedBody set and the rest pose still in place, so it must run before the
        // saved pose is restored.
        joint->CaptureConnectedFrame();
        joints_[i] = Handle<Joint>(joint);
    }
    for (const Saved& s : saved) {
        s.bone->SetLocalPosition(s.position);
        s.bone->SetLocalRotation(s.rotation);
    }
    built_ = true;
    return true;
}

// Asking for the state it is already in does nothing, so a second call with true does not change
// the velocity. Switching on gives all bodies the same velocity and no spin, so the figure first
// moves as one. Switching off does not put the bones back.
void Ragdoll::SetRagdoll(bool on, const glm::vec3& velocity) {
    if (!built_ || on == on_) {
        return;
    }
    on_ = on;
    for (const Handle<Collider>& collider : colliders_) {
        if (Collider* c = collider.Get()) {
            c->SetEnabled(on);
        }
    }
    for (const Handle<Rigidbody>& handle : bodies_) {
        if (Rigidbody* body = handle.Get()) {
            body->SetEnabled(on);
            if (on) {
                body->SetVelocity(velocity);
                body->SetAngularVelocity(glm::vec3(0.0f));
            }
        }
    }
}

// One awake body above either limit is enough for false. With speed 0.1 and turn 0.5, a body
// moving at 0.05 but turning at 0.8 gives false, unless it sleeps. Missing bodies are skipped, so
// with none at all the answer is true.
bool Ragdoll::AtRest(float speed, float turn) const {
    for (const Handle<Rigidbody>& handle : bodies_) {
        const Rigidbody* body = handle.Get();
        if (body == nullptr) {
            continue;
        }
        if (!body->isSleeping() && (glm::length(body->velocity()) > speed ||
                                    glm::length(body->angularVelocity()) > turn)) {
            return false;
        }
    }
    return true;
}

// A clone's handles must lead to its own bodies, joints and colliders, or switching the clone
// would act on the original's.
void Ragdoll::RemapReferences(const CloneMap& map) {
    for (auto& body : bodies_) {
        map.Remap(body);
    }
    for (auto& joint : joints_) {
        map.Remap(joint);
    }
    for (auto& collider : colliders_) {
        map.Remap(collider);
    }
}

}  // namespace lurno
