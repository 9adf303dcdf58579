// The game-wide short notice ("Money is not enough."): shown opaque for the asked time, then
// faded out over one second. One per scene, on its own text element; all state is class-wide so
// that the current scene's notice is the one addressed.
#pragma once

#include <string_view>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Text;

class TextNote : public Component {
    LURNO_COMPONENT(TextNote)
    using Color32 = glm::u8vec4;

    static inline Handle<Text> textNote;
    static inline Color32 textColor{240, 240, 240, 255};
    static inline Color32 alphaColor{240, 240, 240, 0};
    static inline bool isLook = false;
    static inline float durationSec = 0.0f;
    static inline float maxDurationSec = 0.0f;
    static inline float lerpColorT = 0.0f;

    static constexpr float kFadeSeconds = 1.0f;

    // Shows `text`, opaque for `seconds`, then fading; replaces any notice at once. Without a
    // notice element in the scene the text only goes to the log.
    static void TextNotification(std::string_view text, float seconds);
    // The 8-bit blend from a to b by t (clamped to 0..1), each channel truncated.
    static Color32 Lerp(Color32 a, Color32 b, float t);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace lurno
