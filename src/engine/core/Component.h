// Behaviour attached to a scene object. The runtime calls the hooks, in this order:
//   Awake        once, when the object is first active in a loaded scene
//   OnEnable     each time the component becomes enabled and active
//   Start        once, before its first Update (or fixed step)
//   Update       every frame;  FixedUpdate  every physics step;  LateUpdate  after all updates
//   OnDisable    when disabled, deactivated or destroyed while enabled
//   OnDestroy    once, when destroyed, if Awake ran
// and the physics hooks when its body's colliders touch something. Only the runtime calls hooks.
//
// Each concrete component begins its class body with LURNO_COMPONENT(ClassName), which lets a
// template be cloned with its fields as the scene set them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace lurno {

class GameObject;
class Transform;
class Collider;
struct Collision;
class CloneMap;

#define LURNO_COMPONENT(Type)                                    \
public:                                                          \
    std::unique_ptr<::lurno::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                    \
    }                                                            \
    std::string_view TypeName() const override {                 \
        return #Type;                                            \
    }

class Component : public Trackable {
public:
    Component() = default;
    // A copy is a fresh component with the same fields: it belongs to no object yet.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string_view TypeName() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy of a loaded scene.
    bool isActiveAndEnabled() const { return live_; }

    // Starts a timed sequence owned by this component. Refused (with a log line, returning an
    // empty handle) while the object is inactive, since the sequence could never run.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceHandle handle) const;

    // Calls `action` once after `delay` game seconds.
    SequenceHandle Invoke(std::function<void()> action, float delay);
    // Calls `action` after `firstDelay` game seconds, then every `period` seconds, on an exact
    // schedule (late frames do not push later calls back).
    SequenceHandle InvokeRepeating(std::function<void()> action, float firstDelay, float period);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // After cloning a template: point handles that referred inside the template at the matching
    // objects of the clone (`map.Remap(field)`).
    virtual void RemapReferences(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class PhysicsWorld;
    friend class SequenceScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool waking_ = false;  // inside Awake: its OnEnable waits for Awake to return
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyRequested_ = false;
    bool pendingStart_ = false;
    size_t liveIndex_ = 0;
    size_t sequenceCount_ = 0;
};

}  // namespace lurno
