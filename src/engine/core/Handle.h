// Weak handles to scene objects and components. Objects are destroyed while others still point
// at them (a car removed after a race, a star picked up); a Handle answers "gone" from then on
// instead of dangling. Only the owner (the parent object or the scene) holds the object itself.
//
// Ask with Get() or `if (handle)`; `->` and `*` are for a handle known to be live, and assert
// (naming the handle's type) when it is empty or its object is gone.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Assert.h"

namespace lurno {

namespace detail {

// T as the compiler spells it, without the engine's namespace ("Collider"), for messages.
template <typename T>
std::string_view HandleTypeName() {
    // "... [with T = lurno::Collider; ...]" from GCC, "... [T = lurno::Collider]" from Clang.
    std::string_view name = __PRETTY_FUNCTION__;
    constexpr std::string_view kMarker = "T = ";
    name.remove_prefix(name.find(kMarker) + kMarker.size());
    name = name.substr(0, name.find_first_of(";]"));
    constexpr std::string_view kEngine = "lurno::";
    if (name.starts_with(kEngine)) {
        name.remove_prefix(kEngine.size());
    }
    return name;
}

}  // namespace detail

// Base of everything a Handle can point at. Each instance carries a life token that dies with it;
// a copy gets a token of its own, since a clone is a different object.
class Trackable {
public:
    Trackable() : life_(std::make_shared<char>()) {}
    Trackable(const Trackable&) : life_(std::make_shared<char>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    // Handles answer "gone" from this moment on, even while the object's memory still exists.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : object_(object) {  // NOLINT: a handle is made from a pointer freely
        if (object != nullptr) {
            life_ = object->LifeToken();
        }
    }
    Handle(T& object) : Handle(&object) {}  // NOLINT
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT

    // The object, or nullptr when it was never set or has been destroyed.
    T* Get() const { return life_.expired() ? nullptr : object_; }
    // The object of a handle known to be live; asserts, naming T, when it is empty or its
    // object is gone. Inlined everywhere at the cost of Get(): a live token can only have come
    // from a live object.
    [[gnu::always_inline]] T* operator->() const {
        if (life_.expired()) [[unlikely]] {
            AssertLive();
        }
        return object_;
    }
    [[gnu::always_inline]] T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    // Out of line and cold, so that formatting the message weighs on no caller of `->`.
    [[gnu::cold, gnu::noinline]] void AssertLive() const {
        LURNO_ASSERT(Get() != nullptr, "Handle<{}> dereferenced {}", detail::HandleTypeName<T>(),
                     object_ == nullptr ? "while empty" : "after its object was destroyed");
    }

    T* object_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace lurno
