// Button handler that opens a scene at once, without the loading screen.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace lurno {

class LevelLoader : public Component {
    LURNO_COMPONENT(LevelLoader)
    // Unknown names log and change nothing.
    void LoadLevel(std::string_view sceneName);
};

}  // namespace lurno
