// The ears of the scene, usually on the camera: world sounds are heard from its object's
// position and facing. The most recently enabled listener is the one in use (when it goes, the
// one enabled before it takes over); with none, the listener stands at the origin facing +z.
// `volume` is the master volume of all sound.
#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioListener : public Component {
    LURNO_COMPONENT(AudioListener)

    // Master volume, 0..1 (values outside are clamped when sent); kept across scenes.
    static inline float volume = 1.0f;
    // A share of `volume` heard for now (0..1): the game ducks every sound under a pause while
    // the player's volume stays as he set it.
    static inline float duck = 1.0f;

    // The listener in use, or null.
    static AudioListener* Active() { return enabled_.empty() ? nullptr : enabled_.back(); }
    // What the output hears from this frame; the velocity is the motion of the listener in use
    // since the previous call `seconds` ago (zero when the listener changed).
    static AudioListenerState FrameState(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<AudioListener*> enabled_;
    static inline Handle<AudioListener> last_;
    static inline glm::vec3 lastPosition_{0.0f};
};

}  // namespace lurno
