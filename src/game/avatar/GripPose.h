// The fixed pose of a driver's hands and back: the index and middle fingers and the thumbs
// curled about a steering wheel's rim and the spine leant back into the seat. Applied on an
// IK pass (it replaces what the clips gave those bones for that pass); bones the model does not
// have are passed over.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/anim/HumanoidIK.h"

namespace lurno {

class Animator;

class GripPose {
public:
    struct Entry {
        HumanBone bone;
        glm::vec3 degrees;  // local Euler angles, Transform's order
    };
    static const std::array<Entry, 15>& Table();

    static void Apply(Animator& animator);
};

}  // namespace lurno
