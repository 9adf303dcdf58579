// Drives Input from the main loop: at the start of every frame it makes the device reports since
// the previous frame that frame's state. Making one installs it in the runtime and starts with
// every key up; destroying it removes it again. The runtime must outlive it.
#pragma once

#include "engine/core/Runtime.h"

namespace lurno {

class InputSystem : public RuntimeSystem {
public:
    explicit InputSystem(Runtime& runtime);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override;

    void BeginFrame() override;

private:
    Runtime& runtime_;
};

}  // namespace lurno
