// A stand-alone fade overlay. Forward, it darkens from clear over two seconds and then opens
// `SceneName`; reversed, it starts dark and lightens, then removes itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Image;

class BlackScreen : public Component {
    LURNO_COMPONENT(BlackScreen)
    bool reverse = false;

    static inline float ColorTime = 0.0f;
    // The scene a forward fade opens. Nothing in the game sets it; a forward fade that reaches
    // its end with no known scene here stays in the current scene and removes itself.
    static inline std::string SceneName;

    static constexpr float kReverseStart = 1.5f;
    static constexpr float kEnd = 2.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Handle<Image> image_;
    bool finished_ = false;
};

}  // namespace lurno
