// Asks the app store for its review dialog now and then, with growing gaps: counting the starts
// of the scene that carries it, it requests the review flow on the 2nd start, then after 3 more,
// then after 4 more, and so on. A failed request logs and waits for the next gap.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class InAppReview : public Component {
    LURNO_COMPONENT(InAppReview)
public:
    static constexpr int32_t kFirstGap = 2;

    // Counts one start and returns whether the review flow was requested.
    static bool CountStart();

protected:
    void Start() override;
};

}  // namespace lurno
