/*
 * Drives each frame over one list of live components whose slots stay in place until the frame
 * ends: switching a component off leaves a null, and CompactLive closes the gaps last. Starts and
 * destructions wait in queues of handles, so an object that is gone by its turn is skipped. This
 * lets callbacks create, disable or destroy things in the middle of a pass. Step and RunFixedStep
 * advance the shared Time::state_ before they call out, so callbacks see the new time.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace lurno {

Runtime::Runtime() {
    assert(current_ == nullptr && "only one Runtime may exist at a time");
    current_ = this;
    Time::Reset();
}

Runtime::~Runtime() {
    // Comes first, while current_ is still set, so that any TearDown it causes can still
    // unregister components and stop their sequences.
    SceneManager::Shutdown();
    sequences_.StopAll();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    assert(current_ != nullptr && "no Runtime exists");
    return *current_;
}

uint64_t Runtime::FixedStepCount() {
    return current_ != nullptr ? current_->fixedSteps_ : 0;
}

void Runtime::AddSystem(RuntimeSystem& system) {
    systems_.push_back(&system);
}

void Runtime::RemoveSystem(RuntimeSystem& system) {
    std::erase(systems_, &system);
}

size_t Runtime::LiveComponentCount() const {
    return static_cast<size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Component* c) { return c != nullptr; }));
}

void Runtime::Step(float unscaledSeconds) {
    Time::State& clock = Time::state_;
    const float unscaled = std::max(unscaledSeconds, 0.0f);
    clock.unscaledDeltaTime = unscaled;
    clock.unscaledTime += unscaled;
    // Only game time is capped and scaled. With maximumDeltaTime 0.1 and timeScale 0.5, a frame of
    // 0.4 s adds 0.4 to unscaledTime but 0.05 to time.
    clock.deltaTime = std::min(unscaled, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;

    ForEachSystem([&](RuntimeSystem& system) { system.BeginFrame(); });

    RunPendingStarts();
    // Update may register more components, which can move the vector's storage, so the loop goes
    // by index. The count is taken beforehand, so components appended during the pass wait for a
    // later one.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = live_[i]; component != nullptr && component->started_) {
            component->Update();
        }
    }
    sequences_.RunUpdatePhase(clock.frameCount, clock.time, clock.unscaledTime);

    fixedAccumulator_ += clock.deltaTime;
    const double step = clock.fixedDeltaTime;
    // The remainder carries over to the next frame: with a step of 0.02, an accumulated 0.05 runs
    // two steps and leaves 0.01. A short frame may run none.
    while (fixedAccumulator_ >= step) {
        fixedAccumulator_ -= step;
        RunFixedStep();
    }

    const size_t lateCount = live_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        if (Component* component = live_[i]; component != nullptr && component->started_) {
            component->LateUpdate();
        }
    }

    ForEachSystem([&](RuntimeSystem& system) { system.EndFrame(); });

    ProcessDestroys();
    SceneManager::ProcessLoads();
    // Takes the destructions queued while scenes were loading, so they do not wait for the next
    // frame.
    ProcessDestroys();
    // Moves components to new slots, so it must stay outside the loops that walk live_ by index.
    CompactLive();
}

void Runtime::RunFixedStep() {
    Time::State& clock = Time::state_;
    clock.inFixedStep = true;
    clock.fixedTime += clock.fixedDeltaTime;
    ++fixedSteps_;
    // Runs again in each fixed step, so a component made in Update or in the previous step gets
    // its Start before its first FixedUpdate.
    RunPendingStarts();
    ForEachSystem([&](RuntimeSystem& system) { system.FixedStep(clock.fixedDeltaTime); });
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = live_[i]; component != nullptr && component->started_) {
            component->FixedUpdate();
        }
    }
    ForEachSystem([&](RuntimeSystem& system) { system.AfterFixedStep(); });
    sequences_.RunFixedPhase(fixedSteps_);
    clock.inFixedStep = false;
}

void Runtime::ForEachSystem(const std::function<void(RuntimeSystem&)>& call) {
    // A system may add or remove systems from inside its call: walk a snapshot (kept between
    // frames, so no allocation) and skip those removed meanwhile.
    systemsSnapshot_ = systems_;
    for (RuntimeSystem* system : systemsSnapshot_) {
        if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) {
            call(*system);
        }
    }
}

void Runtime::RegisterLive(Component& component) {
    // Switched off and on again before the list was compacted: take its old place back.
    if (component.liveIndex_ < live_.size() && live_[component.liveIndex_] == nullptr) {
        live_[component.liveIndex_] = &component;
        return;
    }
    // Its old slot is in use or beyond the end, so it joins at the back.
    component.liveIndex_ = live_.size();
    live_.push_back(&component);
}

void Runtime::UnregisterLive(Component& component) {
    // After a compaction the index of a component that was off may point at another's slot, hence
    // the identity check. The slot is nulled, not erased, because erasing would shift components
    // under a running loop.
    if (component.liveIndex_ < live_.size() && live_[component.liveIndex_] == &component) {
        live_[component.liveIndex_] = nullptr;
    }
}

void Runtime::QueueStart(Component& component) {
    component.pendingStart_ = true;
    pendingStarts_.emplace_back(component);
}

void Runtime::RunPendingStarts() {
    // Start may add components that want their own Start: take the list as it grows.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        if (component == nullptr || component->started_) {
            continue;
        }
        if (!component->live_) {
            continue;  // waits for its next enable
        }
        component->started_ = true;
        component->pendingStart_ = false;
        component->Start();
    }
    // Keeps only components that are live but not started: one that was off when its turn came and
    // was enabled by a later Start stays queued for the next run.
    std::erase_if(pendingStarts_, [](const Handle<Component>& handle) {
        Component* component = handle.Get();
        if (component == nullptr || component->started_) {
            return true;
        }
        if (!component->live_) {
            component->pendingStart_ = false;  // queued again when next enabled
            return true;
        }
        return false;
    });
}

void Runtime::QueueDestroy(GameObject& object) {
    objectsToDestroy_.emplace_back(object);
}

void Runtime::QueueDestroy(Component& component) {
    componentsToDestroy_.emplace_back(component);
}

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more: run until nothing is left.
    while (!componentsToDestroy_.empty() || !objectsToDestroy_.empty()) {
        // Moving the list out lets OnDestroy queue more without disturbing this loop; the outer
        // loop picks those up.
        auto components = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (const auto& handle : components) {
            Component* component = handle.Get();
            if (component == nullptr) {
                continue;
            }
            // The callbacks run while the component is still in its object's list; the entry is
            // removed only afterwards.
            TearDown(*component);
            auto& list = component->gameObject_->components_;
            std::erase_if(list, [component](const auto& c) { return c.get() == component; });
        }
        auto objects = std::move(objectsToDestroy_);
        objectsToDestroy_.clear();
        for (const auto& handle : objects) {
            GameObject* object = handle.Get();
            if (object == nullptr) {
                continue;  // went with a destroyed parent or an unloaded scene
            }
            TearDown(*object);
            if (object->parent_ != nullptr) {
                auto& siblings = object->parent_->children_;
                std::erase_if(siblings, [object](const auto& c) { return c.get() == object; });
            } else if (object->scene_ != nullptr) {
                object->scene_->Release(*object);  // the returned owner deletes it here
            }
        }
    }
}

// Clears each flag before its callback, so a component torn down on its own and again with its
// object gets OnDisable and OnDestroy at most once. One that was not live skips OnDisable, and one
// that never awoke skips OnDestroy.
void Runtime::TearDown(Component& component) {
    component.destroyRequested_ = true;
    if (component.live_) {
        component.live_ = false;
        if (current_ != nullptr) {
            current_->UnregisterLive(component);
        }
        component.OnDisable();
    }
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    // Stopped after the callbacks, so sequences that OnDisable or OnDestroy began for this
    // component end too.
    if (current_ != nullptr) {
        current_->sequences_.StopAllOf(&component);
    }
    component.EndLife();
}

void Runtime::TearDown(GameObject& object) {
    object.destroyRequested_ = true;
    // Goes by index and reads the size each time, since OnDestroy may add to the list. The
    // object's own components go before its children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        TearDown(*object.components_[i]);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        TearDown(*object.children_[i]);
    }
    object.EndLife();
}

// Closes the gaps in place, keeping the order: [A, null, B] becomes [A, B] and B's liveIndex_ goes
// from 2 to 1. The write position never passes the read position.
void Runtime::CompactLive() {
    size_t kept = 0;
    for (Component* component : live_) {
        if (component != nullptr) {
            component->liveIndex_ = kept;
            live_[kept++] = component;
        }
    }
    live_.resize(kept);
}

}  // namespace lurno
