/*
 * Runs timed coroutines on the main loop, with one heap record per started sequence that holds its
 * root frame, the coroutine to resume next and its current wait. Start runs a sequence up to its
 * first wait, whose awaiter stores itself in the record; the update and fixed phases compare
 * stored waits with the clock and resume those that are due. Nested sequences share the outermost
 * one's record. Stopping marks a record, and Compact frees it once no phase is looping over the
 * list.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace lurno {

// A nested sequence jumps straight back to the one awaiting it, within the same Resume call, so no
// frame passes between them. The outermost has no continuation and finishes the record instead.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(CoroutineHandle done) noexcept {
    promise_type& promise = done.promise();
    if (promise.continuation) {
        promise.record->current = promise.continuation;
        return promise.continuation;
    }
    promise.record->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() noexcept {
    Log::Error("Sequence: an exception escaped a timed sequence");
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

// Shares the parent's record, so a wait inside the child holds up the whole chain. Returning the
// child's handle starts it at once.
std::coroutine_handle<> Sequence::await_suspend(CoroutineHandle parent) noexcept {
    promise_type& child = handle_.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    child.record->current = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(Sequence::CoroutineHandle handle) noexcept {
    SequenceRecord* record = handle.promise().record;
    assert(record != nullptr && "a wait was awaited outside a started sequence");
    // Stamped at suspension, not when the awaiter was made; the phases use these to keep a wait
    // from ending in the frame or fixed step it began in.
    wait.suspendedFrame = Time::frameCount();
    wait.suspendedFixedStep = Runtime::FixedStepCount();
    record->wait = std::move(wait);
    record->current = handle;
}

WaitAwaiter Wait(float seconds) {
    // The deadline is set when Wait is called: Wait(0.5f) at game time 10.0 ends in the first
    // later frame whose game time is at least 10.5. Zero or negative seconds still last until the
    // next frame.
    return WaitUntilGameTime(Time::timeAsDouble() + static_cast<double>(seconds));
}

WaitAwaiter WaitUntilGameTime(double time) {
    WaitAwaiter awaiter;
    awaiter.wait.kind = SequenceWait::Kind::GameTime;
    awaiter.wait.resumeAt = time;
    return awaiter;
}

WaitAwaiter WaitRealtime(float seconds) {
    WaitAwaiter awaiter;
    awaiter.wait.kind = SequenceWait::Kind::RealTime;
    awaiter.wait.resumeAt = Time::unscaledTimeAsDouble() + static_cast<double>(seconds);
    return awaiter;
}

WaitAwaiter NextFrame() {
    WaitAwaiter awaiter;
    awaiter.wait.kind = SequenceWait::Kind::Frame;
    return awaiter;
}

WaitAwaiter NextFixedStep() {
    WaitAwaiter awaiter;
    awaiter.wait.kind = SequenceWait::Kind::FixedStep;
    return awaiter;
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitAwaiter awaiter;
    awaiter.wait.kind = SequenceWait::Kind::Until;
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Component* owner) {
    if (!sequence.handle_) {
        return {};
    }
    auto record = std::make_unique<SequenceRecord>();
    record->id = nextId_++;
    record->owner = owner;
    // Must precede the first resume, because waits and nested sequences find the record through
    // the promise. The heap record keeps its address when records_ grows.
    sequence.handle_.promise().record = record.get();
    record->current = sequence.handle_;
    record->root = std::move(sequence);
    SequenceRecord& started = *record;
    records_.push_back(std::move(record));
    // Counted before the first resume, since StopAllOf returns early at zero and would miss a
    // sequence that is still in its first stretch.
    if (owner != nullptr) {
        ++owner->sequenceCount_;
    }
    // Copied first, because Compact frees the record if the sequence ended without waiting.
    const SequenceHandle handle{started.id};
    Resume(started);
    Compact();
    return handle;
}

void SequenceScheduler::MarkStopped(SequenceRecord& record) {
    record.stopRequested = true;
    // A frame cannot be destroyed while its code is executing, so a running sequence only gets the
    // request, and Resume finishes the record after it suspends.
    if (!record.running) {
        record.finished = true;
    }
    // The owner may be gone before this record is compacted away.
    if (record.owner != nullptr) {
        --record.owner->sequenceCount_;
        record.owner = nullptr;
    }
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& record : records_) {
        if (record && record->id == handle.id && !record->finished) {
            MarkStopped(*record);
        }
    }
    Compact();
}

void SequenceScheduler::StopAllOf(const Component* owner) {
    if (owner == nullptr || owner->sequenceCount_ == 0) {
        return;
    }
    for (auto& record : records_) {
        if (record && record->owner == owner && !record->finished) {
            MarkStopped(*record);
        }
    }
    Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& record) {
        return record && record->id == handle.id && !record->finished && !record->stopRequested;
    });
}

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& r) {
        return r && !r->finished && !r->stopRequested;
    }));
}

void SequenceScheduler::Resume(SequenceRecord& record) {
    record.wait = SequenceWait{};
    record.running = true;
    record.current.resume();
    record.running = false;
    if (record.stopRequested) {
        record.finished = true;
    }
}

void SequenceScheduler::RunUpdatePhase(int64_t frame, double gameTime, double realTime) {
    // Holds off Compact, so indexes and record pointers stay valid while resumed code starts or
    // stops sequences.
    ++iterating_;
    const size_t count = records_.size();  // sequences started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        SequenceRecord* record = records_[i].get();
        if (record == nullptr || record->finished || record->stopRequested) {
            continue;
        }
        const SequenceWait& wait = record->wait;
        // A wait begun in frame 10 is passed over in frame 10 and first checked in frame 11.
        if (wait.suspendedFrame >= frame) {
            continue;
        }
        bool due = false;
        switch (wait.kind) {
            case SequenceWait::Kind::GameTime:
                due = gameTime >= wait.resumeAt;
                break;
            case SequenceWait::Kind::RealTime:
                due = realTime >= wait.resumeAt;
                break;
            case SequenceWait::Kind::Frame:
                due = true;
                break;
            case SequenceWait::Kind::Until:
                due = !wait.condition || wait.condition();
                break;
            case SequenceWait::Kind::None:
            case SequenceWait::Kind::FixedStep:
                break;
        }
        if (due) {
            Resume(*record);
        }
    }
    --iterating_;
    Compact();
}

void SequenceScheduler::RunFixedPhase(uint64_t fixedStep) {
    ++iterating_;
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRecord* record = records_[i].get();
        if (record == nullptr || record->finished || record->stopRequested) {
            continue;
        }
        // A wait stamped at step count 7 stays when the phase is given 7 and ends at 8.
        if (record->wait.kind == SequenceWait::Kind::FixedStep &&
            record->wait.suspendedFixedStep < fixedStep) {
            Resume(*record);
        }
    }
    --iterating_;
    Compact();
}

void SequenceScheduler::StopAll() {
    for (auto& record : records_) {
        // Owners stay set here, so they must still be alive when Compact lowers their counts.
        if (record && !record->running) {
            record->finished = true;
        }
    }
    Compact();
}

void SequenceScheduler::Compact() {
    if (iterating_ > 0) {
        return;
    }
    // Destroying a frame runs destructors of its locals, which may start or stop sequences:
    // take the finished records out first, then let them go.
    std::vector<std::unique_ptr<SequenceRecord>> done;
    for (auto& record : records_) {
        if (record && record->finished && !record->running) {
            // Set if the sequence ended by itself or through StopAll; MarkStopped has already
            // lowered the count and cleared it.
            if (record->owner != nullptr) {
                --record->owner->sequenceCount_;
            }
            done.push_back(std::move(record));
        }
    }
    if (done.empty()) {
        return;
    }
    std::erase_if(records_, [](const auto& record) { return !record; });
    done.clear();
}

}  // namespace lurno
