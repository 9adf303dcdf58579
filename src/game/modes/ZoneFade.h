// The fade of a zone's offer panel, shared by the mission zones: in, the panel is shown and
// its canvas group's alpha climbs by 0.05 every 0.04 s to exactly 1; out, it falls the same
// way to exactly 0 and the panel is hidden. Start one from the zone's component after
// stopping the one running, so that a fade reverses where it stands.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace lurno {

class CanvasGroup;

class ZoneFade {
public:
    static constexpr float kStep = 0.05f;
    static constexpr float kStepSeconds = 0.04f;

    // A panel whose group is gone by the next step ends the fade quietly.
    static Sequence Fade(Handle<CanvasGroup> group, bool fadeIn);
};

}  // namespace lurno
