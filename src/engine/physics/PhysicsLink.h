// Internal: a component's pointer to its state inside the physics world. Copying a component
// (template cloning) must not share that state, so a copy starts unlinked.
#pragma once

namespace lurno {

template <typename T>
class PhysicsLink {
public:
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    T* get() const { return state_; }
    T* operator->() const { return state_; }
    explicit operator bool() const { return state_ != nullptr; }
    void Set(T* state) { state_ = state; }

private:
    T* state_ = nullptr;
};

}  // namespace lurno
