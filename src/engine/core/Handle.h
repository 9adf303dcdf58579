// Weak handles to scene objects and components. Objects are destroyed while others still point
// at them (a car removed after a race, a star picked up); a Handle answers "gone" from then on
// instead of dangling. Only the owner (the parent object or the scene) holds the object itself.
#pragma once

#include <memory>
#include <type_traits>

namespace lurno {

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
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace lurno
