// Multicast events for class-wide notifications (a scene was loaded, a quest changed), and
// handler lists for interface elements (a button's click handlers).
//
// Event: listeners subscribe and keep the returned Subscription; dropping it unsubscribes.
// Listeners may subscribe or unsubscribe while the event is being raised: a listener removed
// during a raise is not called afterwards; one added during a raise is called from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lurno {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // A copied component must not share its original's subscriptions: copies start empty.
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) {
        Cancel();
        return *this;
    }
    Subscription(Subscription&& other) noexcept : cancel_(std::move(other.cancel_)) {
        other.cancel_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::move(other.cancel_);
            other.cancel_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (cancel_) {
            auto cancel = std::move(cancel_);
            cancel_ = nullptr;
            cancel();
        }
    }
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const uint64_t id = state_->nextId++;
        state_->slots.push_back({id, std::move(listener)});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                state->Remove(id);
            }
        });
    }

    void Invoke(Args... args) {
        auto state = state_;  // a listener may destroy the object that owns this event
        const size_t count = state->slots.size();
        ++state->raising;
        for (size_t i = 0; i < count; ++i) {
            if (state->slots[i].listener) {
                Listener listener = state->slots[i].listener;
                listener(args...);
            }
        }
        if (--state->raising == 0) {
            state->Compact();
        }
    }

    size_t ListenerCount() const {
        size_t count = 0;
        for (const auto& slot : state_->slots) {
            count += slot.listener ? 1 : 0;
        }
        return count;
    }

private:
    struct Slot {
        uint64_t id;
        Listener listener;
    };
    struct State {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        int raising = 0;
        void Remove(uint64_t id) {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.listener = nullptr;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& slot) { return !slot.listener; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Handlers bound to an interface element by the scene. Copied with the element when a template
// is cloned, as the scene set them up.
template <typename... Args>
class HandlerList {
public:
    void AddListener(std::function<void(Args...)> handler) {
        handlers_.push_back(std::move(handler));
    }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto handlers = handlers_;  // a handler may rebind the list
        for (const auto& handler : handlers) {
            handler(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace lurno
