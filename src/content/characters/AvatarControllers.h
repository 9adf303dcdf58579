// The avatar's animator controllers, registered as named resources for the avatar to load:
// "ThirdPersonAnimatorController" on foot (idle, walk, run, jump, and getting into and out of a
// car or onto and off a motorbike), "MainMaleDriver" seated at the wheel, and the two riding
// controllers "MotorbikeController" (crouched, for "Bike1") and "MotorbikeController2" (sitting
// up), which read the rider's "speed", "right" and "grounded". All know the booleans
// "CarEnter", "CarExit", "BikeEnter" and "BikeExit".
#pragma once

#include "engine/anim/AnimatorController.h"

namespace lurno {

class AvatarControllers {
public:
    static AnimatorControllerRef OnFoot();
    static AnimatorControllerRef Driver();
    static AnimatorControllerRef Motorbike(bool crouched);
    // Registers them under their names (again: replaces them).
    static void Register();
};

}  // namespace lurno
