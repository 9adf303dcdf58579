/*
 * Enabling is passed on to the owning object, sequences to the runtime's scheduler. Delayed and
 * repeating calls are coroutines started through StartSequence, so they are refused on an inactive
 * object and stopped like any other sequence.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace lurno {
namespace {

// The action is taken by value so that the coroutine's frame owns it after the caller has
// returned.
Sequence DelayedCall(std::function<void()> action, double at) {
    co_await WaitUntilGameTime(at);
    action();
}

Sequence RepeatingCall(std::function<void()> action, double first, double period) {
    double next = first;
    while (true) {
        co_await WaitUntilGameTime(next);
        action();
        // Counts from the planned time, not the current one: a first call at 2 with period 0.5
        // aims at 2.5 and 3 even if a frame runs late.
        next += period;
    }
}

}  // namespace

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // With no object yet, only the flag changes.
    if (gameObject_ != nullptr) {
        gameObject_->RefreshComponent(*this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyRequested_) {
        Log::Warning("{}: a sequence was not started because \"{}\" is inactive", TypeName(),
                     gameObject_ != nullptr ? gameObject_->name() : std::string("(no object)"));
        return {};
    }
    return Runtime::Current().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceHandle handle) {
    // Stopping once the runtime is gone does nothing.
    if (Runtime::Exists() && handle) {
        Runtime::Current().sequences().Stop(handle);
    }
}

void Component::StopAllSequences() {
    if (Runtime::Exists()) {
        Runtime::Current().sequences().StopAllOf(this);
    }
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    return Runtime::Exists() && handle && Runtime::Current().sequences().IsRunning(handle);
}

SequenceHandle Component::Invoke(std::function<void()> action, float delay) {
    return StartSequence(DelayedCall(std::move(action), Time::timeAsDouble() + delay));
}

SequenceHandle Component::InvokeRepeating(std::function<void()> action, float firstDelay,
                                          float period) {
    // Written as a negation so that NaN is refused too; with a period of 0 the next time would
    // never advance.
    if (!(period > 0.0f)) {
        Log::Error("{}: refused a repeating call with period {}", TypeName(), period);
        return {};
    }
    return StartSequence(
        RepeatingCall(std::move(action), Time::timeAsDouble() + firstDelay, period));
}

}  // namespace lurno
