// The lock markers of a garage: one child of this object per car, named after the car's stem
// followed by "Lock" ("SkylineLock" stands for "Skyline_withDoor"). The marker of an owned car
// shows nothing; the others are tinted with the `close` colour.
#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace lurno {

class LockSystem : public Component {
    LURNO_COMPONENT(LockSystem)
public:
    // A marker's name is the car's stem followed by this.
    static constexpr std::string_view kLockSuffix = "Lock";

    glm::vec4 close{0.85f, 0.16f, 0.14f, 1.0f};

    // Refreshes every marker from the profile.
    void LockControl();
    // Shows or hides the marker of that car (a full "..._withDoor" name). An unknown car logs.
    void PassiveActiveLockObj(std::string_view carName, bool shown);

protected:
    void Start() override;
};

}  // namespace lurno
