// The rider on a motorbike (on the avatar, beside AICharacterControl, which enables it when he
// is seated on a bike and binds the bike's parts to it). While enabled it sets the riding
// controller's "speed", "right" and "grounded", sits him on the bike's seat anchor under the
// leaning MainBody, and holds his hands on the grips and his feet on the pegs by IK (the left
// foot lets go at low speed, where the riding pose puts it down).
//
// A probe ahead of the front wheel ("Hiter") looks 0.5 m forward; meeting anything above speed
// 50 throws the rider off: the crash sound plays, the rider comes off the bike as a rag-doll
// that carries the bike's speed, the follow camera takes the hips, and the bike is `crash`ed.
// RestTime seconds later he is back on the bike, which is stood up and pointed his way, and
// the vehicle camera is back. `isRagdoll` (RiderAnimation) is set while he is thrown.
#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "game/bike/RiderAnimation.h"

namespace lurno {

class BikeControl;
class FollowCamera;
class Ragdoll;
class Rigidbody;

class BikeAnimation : public RiderAnimation, public AnimatorIKListener {
    LURNO_COMPONENT(BikeAnimation)
public:
    static constexpr std::string_view kSpeedParameter = "speed";
    static constexpr std::string_view kRightParameter = "right";
    static constexpr std::string_view kGroundedParameter = "grounded";
    static constexpr float kCrashSpeed = 50.0f;  // the bike's speed unit
    static constexpr float kProbeLength = 0.5f;  // m

    bool ikActive = true;
    float RestTime = 5.0f;           // s thrown off
    Handle<GameObject> IKPosition;   // the seat anchor; found on the bike when not set
    Handle<FollowCamera> autocam;    // the follow rig that watches the rag-doll
    Handle<GameObject> vexo_Camera;  // the vehicle camera
    Handle<GameObject> cameraRig;    // the follow rig's object

    float restTimer() const { return restTimer_; }
    bool animGrounded() const { return animGrounded_; }
    // Throws the rider off now, as the probe does.
    void Crash();

    void OnAnimatorIK(Animator& animator) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Probe();
    void BackOnTheBike();
    BikeControl* Bike() const;

    Handle<Animator> animator_;
    Handle<Ragdoll> ragdoll_;
    glm::vec3 seatPosition_{0.0f};
    glm::quat seatRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float restTimer_ = 0.0f;
    float steerParam_ = 0.0f;
    float speedParam_ = 0.0f;
    float groundedTimer_ = 0.0f;
    bool animGrounded_ = true;
    bool ikReady_ = false;
};

}  // namespace lurno
