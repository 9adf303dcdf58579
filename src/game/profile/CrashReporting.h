// Starts the crash-reporting service when its scene object starts: the service checks its
// dependencies first and is used only when they are available; otherwise an error naming the
// dependency status is logged and the game plays on without crash reports.
#pragma once

#include "engine/core/Component.h"

namespace lurno {

class CrashReporting : public Component {
    LURNO_COMPONENT(CrashReporting)

    // True once the service's default instance is in use.
    bool available() const { return available_; }

protected:
    void Start() override;

private:
    bool available_ = false;
};

}  // namespace lurno
