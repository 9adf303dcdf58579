/*
 * Runs a callback as a sequence on the main loop, after its waits.
 */
#include "engine/services/ServiceCallbacks.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurno {
namespace {

// Taken by value because the coroutine outlives the Later call that starts it.
Sequence RunLater(std::function<void()> callback, float gameSeconds) {
    // Comes before the delay test so that even a zero delay waits a frame.
    co_await NextFrame();
    if (gameSeconds > 0.0f) {
        co_await Wait(gameSeconds);
    }
    callback();
}

}  // namespace

void ServiceCallbacks::Later(std::function<void()> callback, float gameSeconds) {
    if (!Runtime::Exists()) {
        Log::Error("ServiceCallbacks: no main loop is running; a service answer is dropped");
        return;
    }
    Runtime::Current().sequences().Start(RunLater(std::move(callback), gameSeconds), nullptr);
}

}  // namespace lurno
