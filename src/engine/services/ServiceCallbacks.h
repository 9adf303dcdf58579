// How the local services answer: never inside the call that asked, always later on the main
// loop, the way a remote service's completion arrives. Callers therefore see the same order of
// events with the stand-ins as with the real services (the request returns first, the result
// comes on a later frame).
#pragma once

#include <functional>

namespace lurno {

class ServiceCallbacks {
public:
    // Runs `callback` on the main loop after `gameSeconds` of game time, and never before the
    // next frame. The callback belongs to the running runtime: it is dropped, unrun, when that
    // runtime ends first. Without a runtime the callback is dropped with a log line.
    static void Later(std::function<void()> callback, float gameSeconds = 0.0f);
};

}  // namespace lurno
