// The character-selection object of a garage: it makes its avatar the player when the title
// menu's Start is pressed, and counts the avatar's jumps for the jump quest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

class Characters : public Component {
    LURNO_COMPONENT(Characters)
public:
    Handle<GameObject> human;

    // The avatar becomes Menu::player, tagged "Player" and shown. Logs and does nothing
    // without an avatar.
    void SetTag();
    // Jump button: one more jump towards the jump quest.
    void AllHumanJump();
};

}  // namespace lurno
