// The avatar's animator controllers, registered as named resources for the avatar to load:
// "ThirdPersonAnimatorController" on foot (idle, walk, run, jump, and getting into and out of a
// car) and "MainMaleDriver" seated at the wheel. Both know the booleans "CarEnter", "CarExit",
// "BikeEnter" and "BikeExit".
#pragma once

#include "engine/anim/AnimatorController.h"

namespace lurno {

class AvatarControllers {
public:
    static AnimatorControllerRef OnFoot();
    static AnimatorControllerRef Driver();
    // Registers both under their names (again: replaces them).
    static void Register();
};

}  // namespace lurno
