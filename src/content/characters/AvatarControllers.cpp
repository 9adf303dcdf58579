/*
 * Builds the animation state machines for walking, driving a car and riding a motorbike, and
 * registers them by name as resources. Each one is made on first use, kept in a function-local
 * static and shared by its users, so it must hold nothing that belongs to a single avatar. The
 * states take their clips from AvatarClips and RiderClips, and the transitions react to the
 * parameters that are declared here and set from outside.
 */
#include "content/characters/AvatarControllers.h"

#include <memory>
#include <string>

#include "content/characters/AvatarClips.h"
#include "content/characters/RiderClips.h"
#include "engine/core/Resources.h"
#include "game/avatar/AICharacterControl.h"
#include "game/bike/BikeAnimation.h"

namespace lurno {
namespace {

using Mode = Animator::ConditionMode;
using Type = Animator::ParameterType;

// The same four flags go on each controller, so code that sets them finds them whichever
// controller an avatar has at the time. No transition in these controllers tests them.
void AddVehicleBooleans(AnimatorController& controller) {
    for (std::string_view name : {AICharacterControl::kCarEnter, AICharacterControl::kCarExit,
                                  AICharacterControl::kBikeEnter, AICharacterControl::kBikeExit}) {
        controller.AddParameter(std::string(name), Type::Bool);
    }
}

}  // namespace

AnimatorControllerRef AvatarControllers::OnFoot() {
    static const AnimatorControllerRef controller = [] {
        auto onFoot = std::make_shared<AnimatorController>();
        onFoot->name = std::string(AICharacterControl::kOnFootController);
        onFoot->AddParameter("Forward", Type::Float);
        onFoot->AddParameter("Turn", Type::Float);
        // Starts true, so an avatar whose ground state has not been reported yet does not drop
        // straight into the jump.
        onFoot->AddParameter("OnGround", Type::Bool, 1.0f);
        onFoot->AddParameter("Jump", Type::Float);
        AddVehicleBooleans(*onFoot);
        onFoot->AddState("Idle", AvatarClips::Idle());
        // "Forward" is 0.5 at walking pace and 1 at running pace: the cycles keep up with the
        // feet.
        onFoot->AddState("Walk", AvatarClips::Walk(), 2.0f, "Forward");
        // The number multiplies "Forward": a walk at 0.5 plays at 2.0 * 0.5 = 1 times its speed,
        // and a run at 1 also plays at 1. At 0.72, where walking gives way to running, the walk is
        // at 1.44 times its speed and the run starts at 0.72.
        onFoot->AddState("Run", AvatarClips::Run(), 1.0f, "Forward");
        onFoot->AddState("Jump", AvatarClips::Jump());
        // No transition here leads into the car and bike states, and the two entering states have
        // none leading out either.
        onFoot->AddState(std::string(AICharacterControl::kEnteringCar), AvatarClips::EnteringCar());
        onFoot->AddState(std::string(AICharacterControl::kExitCarState), AvatarClips::ExitCar());
        onFoot->AddState(std::string(AICharacterControl::kEnterBike), RiderClips::EnterBike());
        onFoot->AddState(std::string(AICharacterControl::kExitBikeState), RiderClips::ExitBike());
        const std::string exitCar(AICharacterControl::kExitCarState);
        const std::string entering(AICharacterControl::kEnteringCar);
        // Falling while a car clip plays is the car's doing, not a jump.
        onFoot->AddTransition({"Idle", "Jump", 0.12f, {{"OnGround", Mode::IfNot, 0.0f}}});
        onFoot->AddTransition({"Walk", "Jump", 0.12f, {{"OnGround", Mode::IfNot, 0.0f}}});
        onFoot->AddTransition({"Run", "Jump", 0.12f, {{"OnGround", Mode::IfNot, 0.0f}}});
        // Landing goes to Idle whatever the speed. A runner then passes through Walk to Run again,
        // as each threshold below is met.
        onFoot->AddTransition({"Jump", "Idle", 0.15f, {{"OnGround", Mode::If, 0.0f}}});
        // Each pair of thresholds leaves a gap, so a value that wavers near the limit does not
        // flip the state back and forth. At 0.05 he stays in Idle or Walk, whichever he is in, and
        // at 0.70 the same holds for Walk and Run.
        onFoot->AddTransition({"Idle", "Walk", 0.2f, {{"Forward", Mode::Greater, 0.06f}}});
        onFoot->AddTransition({"Walk", "Idle", 0.25f, {{"Forward", Mode::Less, 0.04f}}});
        onFoot->AddTransition({"Walk", "Run", 0.25f, {{"Forward", Mode::Greater, 0.72f}}});
        onFoot->AddTransition({"Run", "Walk", 0.25f, {{"Forward", Mode::Less, 0.68f}}});
        // Standing clear of the car, he is back on his feet.
        onFoot->AddTransition({exitCar, "Idle", 0.2f, {}, 1.0f});
        // With no conditions, only the exit time counts: 1.0 is the end of the clip, so getting
        // off is played out before the blend to Idle.
        onFoot->AddTransition(
            {std::string(AICharacterControl::kExitBikeState), "Idle", 0.2f, {}, 1.0f});
        return onFoot;
    }();
    return controller;
}

// A single state with a still pose and no transitions, since the driver's IK moves the hands and
// feet from there.
AnimatorControllerRef AvatarControllers::Driver() {
    static const AnimatorControllerRef controller = [] {
        auto driver = std::make_shared<AnimatorController>();
        driver->name = std::string(AICharacterControl::kDriverController);
        AddVehicleBooleans(*driver);
        driver->AddState("Driving", AvatarClips::Seated());
        return driver;
    }();
    return controller;
}

// The flag picks both the name and the clips: true gives kBikeController with the low pose, false
// kBikeController2 with the upright one. The first call builds both, whichever is asked for.
AnimatorControllerRef AvatarControllers::Motorbike(bool crouched) {
    const auto make = [](bool low) {
        auto rider = std::make_shared<AnimatorController>();
        rider->name = std::string(low ? AICharacterControl::kBikeController
                                      : AICharacterControl::kBikeController2);
        AddVehicleBooleans(*rider);
        rider->AddParameter(std::string(BikeAnimation::kSpeedParameter), Type::Float);
        rider->AddParameter(std::string(BikeAnimation::kRightParameter), Type::Float);
        rider->AddParameter(std::string(BikeAnimation::kGroundedParameter), Type::Bool, 1.0f);
        rider->AddState("Stopped", RiderClips::Stopped(low));
        rider->AddState("Ride", RiderClips::Riding(low));
        // At walking pace the left foot goes down, and comes up again once under way.
        rider->AddTransition(
            {"Stopped",
             "Ride",
             0.3f,
             {{std::string(BikeAnimation::kSpeedParameter), Mode::Greater, 8.0f}}});
        // Lower than the 8 that starts the ride, so at a speed of 6 the rider keeps the pose he
        // has and the foot does not tap up and down.
        rider->AddTransition({"Ride",
                              "Stopped",
                              0.4f,
                              {{std::string(BikeAnimation::kSpeedParameter), Mode::Less, 5.0f}}});
        return AnimatorControllerRef(rider);
    };
    static const AnimatorControllerRef sport = make(true);
    static const AnimatorControllerRef upright = make(false);
    return crouched ? sport : upright;
}

// Each name must be paired with the controller that carries it, as in Motorbike. The cast only
// removes const and copies nothing: the resource is the shared controller itself, so a change made
// through it reaches every avatar that uses it.
void AvatarControllers::Register() {
    Resources::Register<AnimatorController>(std::string(AICharacterControl::kBikeController), [] {
        return std::const_pointer_cast<AnimatorController>(Motorbike(true));
    });
    Resources::Register<AnimatorController>(std::string(AICharacterControl::kBikeController2), [] {
        return std::const_pointer_cast<AnimatorController>(Motorbike(false));
    });
    Resources::Register<AnimatorController>(std::string(AICharacterControl::kOnFootController), [] {
        return std::const_pointer_cast<AnimatorController>(OnFoot());
    });
    Resources::Register<AnimatorController>(std::string(AICharacterControl::kDriverController), [] {
        return std::const_pointer_cast<AnimatorController>(Driver());
    });
}

}  // namespace lurno
