#include "app/QuitSignal.h"

#include <atomic>
#include <csignal>

namespace lurno {
namespace {

std::atomic<bool> raised{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

void OnSignal(int /*signal*/) {
    raised.store(true);
}

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The first signal asks politely; a second one gets the default, immediate end.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Raised() {
    return raised.load();
}

}  // namespace lurno
