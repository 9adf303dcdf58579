// The character-selection object of a garage: it makes its avatar the player when the title
// menu's Start is pressed, and counts the avatar's jumps for the jump quest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/CameraWallClip.h"

namespace lurno {

class GameObject;

class Characters : public Component {
    LURNO_COMPONENT(Characters)
public:
    // The avatar's tag; the camera's wall clip looks through objects with it.
    static constexpr const char* kPlayerTag = CameraWallClip::kIgnoredTag;

    Handle<GameObject> human;

    // The avatar becomes Menu::player, tagged kPlayerTag and shown. Logs and does nothing
    // without an avatar.
    void SetTag();
    // Jump button: one more jump towards the jump quest.
    void AllHumanJump();
};

}  // namespace lurno
