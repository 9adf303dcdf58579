// What readies its own looks just before a frame is built: a model placed on what the physics
// did (a wheel on its suspension). Such work is for the eye only, so it runs once per drawn
// frame, inside the frame build, and not at all while nothing draws (a headless run).
//
// A component that is one joins in OnEnable (JoinFrames) and leaves in OnDisable (LeaveFrames);
// the frame builder calls PrepareFrame on each, in the order they joined, before it reads any
// transform.
#pragma once

#include "engine/render/Registered.h"

namespace lurno {

class FramePreparer : public Registered<FramePreparer> {
public:
    virtual ~FramePreparer() = default;
    virtual void PrepareFrame() = 0;

    // Every joined preparer, once: what the frame builder calls first.
    static void PrepareAll();

protected:
    void JoinFrames() { Join(this); }
    void LeaveFrames() { Leave(this); }
};

inline void FramePreparer::PrepareAll() {
    // By index: a preparer may leave while it prepares.
    const auto& all = Enabled();
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->PrepareFrame();
    }
}

}  // namespace lurno
