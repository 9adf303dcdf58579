// Timed sequences: C++20 coroutines run on the main loop.
//
//   Sequence FadeOut(Image& image) {
//       for (float a = 1.0f; a > 0.0f; a -= 0.05f) {
//           image.color.a = a;
//           co_await Wait(0.02f);      // game seconds, stretched by the time scale
//       }
//   }
//   handle = StartSequence(FadeOut(image));   // from a Component
//
// A sequence runs at once until its first wait, then resumes on the main loop: time and
// condition waits and NextFrame in the update phase, NextFixedStep after the next fixed step
// (which may come later in the same frame). Every other wait lasts at least until the next frame. A
// sequence may `co_await` another Sequence and continues when that one ends. Each sequence belongs
// to the component that started it and stops (its frame destroyed) when that component is destroyed
// or its object deactivated, or by StopSequence.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lurno {

class Component;
class SequenceScheduler;
struct SequenceRecord;

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoroutineHandle done) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Sequences never throw across a frame: a throwing sequence is a programming error.
        void unhandled_exception() noexcept;
    };

    // An empty sequence: starting it does nothing.
    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class SequenceScheduler;
    explicit Sequence(CoroutineHandle handle) : handle_(handle) {}
    CoroutineHandle handle_;
};

// Identifies a running sequence so that it can be stopped. Default: no sequence.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

struct SequenceWait {
    enum class Kind { None, GameTime, RealTime, Frame, FixedStep, Until };
    Kind kind = Kind::None;
    double resumeAt = 0.0;
    int64_t suspendedFrame = 0;
    uint64_t suspendedFixedStep = 0;
    std::function<bool()> condition;
};

// Awaitables, usable inside a Sequence only.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoroutineHandle handle) noexcept;
    void await_resume() const noexcept {}
};

// Game seconds, stretched by the time scale.
WaitAwaiter Wait(float seconds);
// Until game time reaches an absolute value (drift-free repeating timers use it).
WaitAwaiter WaitUntilGameTime(double time);
// Unscaled seconds.
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter NextFixedStep();
// Checked once per frame in the update phase, first on the next frame.
WaitAwaiter WaitUntil(std::function<bool()> condition);

struct SequenceRecord {
    uint64_t id = 0;
    Component* owner = nullptr;
    Sequence root;
    std::coroutine_handle<> current;
    SequenceWait wait;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Runs every sequence of the Runtime. Owned by the Runtime; components reach it through their
// StartSequence/StopSequence helpers.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs the sequence up to its first wait. `owner` may be null for engine-owned sequences.
    SequenceHandle Start(Sequence sequence, Component* owner);
    void Stop(SequenceHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    size_t RunningCount() const;

    // Resume what is due: the update phase (time, frame and condition waits) and the end of a
    // fixed step (fixed-step waits).
    void RunUpdatePhase(int64_t frame, double gameTime, double realTime);
    void RunFixedPhase(uint64_t fixedStep);
    void StopAll();

private:
    void Resume(SequenceRecord& record);
    // Stops a record (at its next suspension when it is running) and releases its owner.
    void MarkStopped(SequenceRecord& record);
    void Compact();

    std::vector<std::unique_ptr<SequenceRecord>> records_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace lurno
