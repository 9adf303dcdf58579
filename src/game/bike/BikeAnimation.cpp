/*
 * The rider is either seated or thrown. While seated, Update probes ahead for an obstacle, holds
 * him on the seat and feeds speed, steering and ground contact to the Animator, whose IK pass then
 * ties his limbs to the bike. A hit calls Crash, which detaches him, hands his body to the ragdoll
 * and starts `restTimer_`. When the timer runs out, BackOnTheBike seats him again and stands the
 * bike up.
 */
#include "game/bike/BikeAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/character/FollowCamera.h"
#include "engine/character/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/VehicleParts.h"
#include "game/bike/BikeControl.h"

namespace lurno {
namespace {

constexpr float kGroundedHold = 2.0f;   // the grounded timer's value on the ground
constexpr float kGroundedFall = 10.0f;  // per second in the air: airborne after 0.2 s
constexpr float kPushUp = 10000.0f;     // N on the bike stood up again
constexpr float kRagdollCameraMove = 10.0f;
constexpr float kRiderCameraMove = 3.0f;
constexpr float kRiderCameraTurn = 1.0f;
constexpr float kLeftFootSpeed = 30.0f;

bool Within(const GameObject& object, const GameObject& root) {
    // The climb starts at the object itself, so an object counts as within itself.
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

void Show(const Handle<GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

// Callers must handle null: the bike may be gone or carry no BikeControl.
BikeControl* BikeAnimation::Bike() const {
    GameObject* bike = myBike.Get();
    return bike != nullptr ? bike->GetComponent<BikeControl>() : nullptr;
}

void BikeAnimation::Awake() {
    animator_ = Handle<Animator>(gameObject().GetComponent<Animator>());
    ragdoll_ = Handle<Ragdoll>(gameObject().GetComponent<Ragdoll>());
    if (Ragdoll* ragdoll = ragdoll_.Get()) {
        // The rider starts posed by his Animator, with the ragdoll off.
        ragdoll->SetRagdoll(false);
    }
    isRagdoll = false;
}

void BikeAnimation::OnEnable() {
    // IK stays off until BackOnTheBike has put him on the seat, so his limbs do not reach for the
    // bike from elsewhere.
    ikReady_ = false;
    GameObject* bike = myBike.Get();
    if (!IKPosition && bike != nullptr) {
        IKPosition = Handle<GameObject>(bike->FindDeepChild(VehicleParts::kIKPositionBike));
    }
    if (GameObject* seat = IKPosition.Get()) {
        // The seat's pose is kept as local values and later written under the bike's main body, or
        // under the bike when there is none. It must therefore make sense relative to that parent.
        seatPosition_ = seat->transform().localPosition();
        seatRotation_ = seat->transform().localRotation();
    }
}

void BikeAnimation::OnDisable() {
    if (Animator* animator = animator_.Get()) {
        for (const AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand,
                                        AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
            // Clearing the weights lets go of the handlebars and pegs, which would otherwise keep
            // pulling his limbs.
            animator->SetIKPositionWeight(goal, 0.0f);
            animator->SetIKRotationWeight(goal, 0.0f);
        }
    }
    // Off the bike he stands on his own: never carried along by it.
    if (GameObject* bike = myBike.Get(); bike != nullptr && gameObject().parent() != nullptr &&
                                         Within(*gameObject().parent(), *bike)) {
        gameObject().SetParent(nullptr);
    }
    ikReady_ = false;
}

void BikeAnimation::Update() {
    const float dt = Time::deltaTime();
    // Clamping at 0 is what makes the exact comparison with 0 below reliable.
    restTimer_ = std::max(restTimer_ - dt, 0.0f);
    BikeControl* bike = Bike();
    if (bike == nullptr) {
        return;
    }
    // The probe runs before the timer is checked: a crash in this frame sets the timer to
    // RestTime, so he is not put back on the bike at once.
    if (!isRagdoll) {
        Probe();
    }
    // With no rest pending this runs every frame, which is what keeps him fixed to the seat.
    if (restTimer_ == 0.0f) {
        BackOnTheBike();
    }
    if (bike->grounded) {
        groundedTimer_ = kGroundedHold;
    } else {
        // The countdown hides short hops: in 0.05 s frames it falls 2.0, 1.5, 1.0, 0.5, 0, so the
        // Animator hears of the air on the fourth frame.
        groundedTimer_ = std::max(groundedTimer_ - kGroundedFall * dt, 0.0f);
    }
    animGrounded_ = groundedTimer_ > 0.0f;
    if (bike->speed > kCrashSpeed && animGrounded_) {
        steerParam_ = bike->steer;
    } else {
        // In the air or at low speed the lean fades out by 10 a second, so a full value of 1 takes
        // 0.1 s.
        steerParam_ = math::MoveTowards(steerParam_, 0.0f, 10.0f * dt);
    }
    // Reversing is shown by a negative value, which the IK pass also reads: speed 5 in gear 0 with
    // Backward set gives -5.
    speedParam_ = bike->currentGear == 0 && bike->Backward ? -bike->speed : bike->speed;
    if (Animator* animator = animator_.Get(); animator != nullptr && animator->enabled()) {
        animator->SetFloat(kSpeedParameter, speedParam_);
        animator->SetFloat(kRightParameter, steerParam_);
        animator->SetBool(kGroundedParameter, animGrounded_);
    }
}

void BikeAnimation::Probe() {
    BikeControl* bike = Bike();
    GameObject* probe = eventPoint.Get();
    if (bike == nullptr || probe == nullptr || bike->speed <= kCrashSpeed) {
        return;
    }
    const Transform& from = probe->transform();
    // In the air the ray tilts about 14 degrees below straight ahead (0.25 down for 1 forward), to
    // meet the ground or an obstacle the bike is dropping onto.
    const glm::vec3 direction =
        bike->grounded ? from.forward() : from.TransformDirection(glm::vec3(0.0f, -0.25f, 1.0f));
    RaycastHit hit;
    // Trigger volumes are ignored, so riding through one does not throw the rider.
    if (!Physics::Raycast(from.position(), direction, hit, kProbeLength, Physics::kAllLayers,
                          QueryTriggerInteraction::Ignore, bike->body())) {
        return;
    }
    // The rider's own colliders can lie in the ray's path and must not count as an obstacle.
    if (hit.collider != nullptr && Within(hit.collider->gameObject(), gameObject())) {
        return;
    }
    Log::Info("BikeAnimation: '{}' struck '{}' at speed {:.0f}; the rider is thrown off",
              bike->gameObject().name(),
              hit.collider != nullptr ? hit.collider->gameObject().name() : std::string("?"),
              bike->speed);
    Crash();
}

void BikeAnimation::Crash() {
    BikeControl* bike = Bike();
    // A second call while he is already thrown would replay the sound and restart the rest.
    if (bike == nullptr || isRagdoll) {
        return;
    }
    if (AudioSource* sound = crashSound.Get()) {
        sound->Play();
    }
    // Still parented, he would be dragged along by the bike instead of falling on his own.
    if (gameObject().parent() != nullptr) {
        gameObject().SetParent(nullptr);
    }
    Ragdoll* ragdoll = ragdoll_.Get();
    if (FollowCamera* camera = autocam.Get();
        camera != nullptr && ragdoll != nullptr && ragdoll->hips() != nullptr) {
        camera->Retarget(*ragdoll->hips(), kRagdollCameraMove, 0.0f);
    }
    Show(cameraRig, true);
    Show(vexo_Camera, false);
    const Rigidbody* body = bike->body();
    if (ragdoll != nullptr) {
        // Starting with the bike's velocity carries him onward from the impact; without a body he
        // starts at rest.
        ragdoll->SetRagdoll(true, body != nullptr ? body->velocity() : glm::vec3(0.0f));
    }
    isRagdoll = true;
    if (Animator* animator = animator_.Get()) {
        // A running Animator would write the bones the ragdoll is now moving.
        animator->SetEnabled(false);
    }
    bike->crash = true;
    restTimer_ = RestTime;
}

void BikeAnimation::BackOnTheBike() {
    // Update has already checked that the bike exists, and this method relies on it.
    BikeControl* bike = Bike();
    if (Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
    }
    // The camera and ragdoll are switched back only after a throw, not on the ordinary frames that
    // also come through here.
    if (isRagdoll) {
        if (Ragdoll* ragdoll = ragdoll_.Get()) {
            ragdoll->SetRagdoll(false);
        }
        if (FollowCamera* camera = autocam.Get()) {
            camera->Retarget(gameObject(), kRiderCameraMove, kRiderCameraTurn);
        }
        Show(cameraRig, false);
        Show(vexo_Camera, true);
        isRagdoll = false;
    }
    GameObject* seatParent = bike->bikeSetting.MainBody.Get();
    if (seatParent == nullptr) {
        seatParent = myBike.Get();
    }
    // His heading is read before he is placed on the seat, since the seat's rotation then replaces
    // it. Facing +z gives 0 degrees and facing +x gives 90.
    const glm::vec3 facing = transform().forward();
    const float riderYaw = glm::degrees(std::atan2(facing.x, facing.z));
    if (seatParent != nullptr) {
        // Reparenting happens only when needed, but the local pose is rewritten each time so he
        // cannot drift off the seat.
        if (gameObject().parent() != seatParent) {
            gameObject().SetParent(seatParent, false);
        }
        transform().SetLocalPosition(seatPosition_);
        transform().SetLocalRotation(seatRotation_);
    }
    ikReady_ = true;
    // Once per crash the bike is stopped and set level, keeping only the rider's yaw. Clearing the
    // flag keeps later frames from halting it again.
    if (bike->crash) {
        if (Rigidbody* body = bike->body()) {
            body->AddForce(glm::vec3(0.0f, kPushUp, 0.0f));
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        bike->transform().SetEulerAngles(glm::vec3(0.0f, riderYaw, 0.0f));
        bike->crash = false;
    }
}

void BikeAnimation::OnAnimatorIK(Animator& animator) {
    const BikeControl* bike = Bike();
    // These conditions leave the pose alone while he is thrown, not yet seated or without a bike.
    if (isRagdoll || !ikReady_ || !animator.enabled() || bike == nullptr) {
        return;
    }
    const auto hold = [&](AvatarIKGoal goal, const Handle<GameObject>& point) {
        if (const GameObject* at = point.Get()) {
            animator.SetIKPosition(goal, at->transform().position());
            animator.SetIKRotation(goal, at->transform().rotation());
        }
    };
    if (!ikActive) {
        animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
        animator.SetIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
        return;
    }
    for (const AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand,
                                    AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        animator.SetIKPositionWeight(goal, 1.0f);
        // With rotation weight 0 only the positions of the holding points take effect, although
        // `hold` passes their rotations too.
        animator.SetIKRotationWeight(goal, 0.0f);
    }
    hold(AvatarIKGoal::LeftHand, leftHand);
    // When reversing at 1 or faster only the left hand is given a new target.
    if (speedParam_ > -1.0f) {
        hold(AvatarIKGoal::RightHand, rightHand);
        hold(AvatarIKGoal::RightFoot, rightFoot);
        // At exactly 30 the foot is still down; it goes to its peg only above that speed.
        if (bike->speed > kLeftFootSpeed) {
            hold(AvatarIKGoal::LeftFoot, leftFoot);
        } else {
            // Slow, the riding pose puts the left foot down on the ground.
            animator.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.0f);
        }
    }
}

void BikeAnimation::RemapReferences(const CloneMap& map) {
    map.Remap(IKPosition);
    map.Remap(autocam);
    map.Remap(vexo_Camera);
    map.Remap(cameraRig);
}

}  // namespace lurno
