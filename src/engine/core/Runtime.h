// The main loop of the game. One Runtime exists at a time; it owns the clock, the timed
// sequences and the list of live components, and runs one frame per Step:
//
//   systems' BeginFrame (input)
//   Start of new components, Update, sequences
//   fixed steps, as many as the elapsed game time needs:
//       Start of new components, systems' FixedStep (physics), FixedUpdate,
//       systems' AfterFixedStep (physics events), fixed-step sequences
//   LateUpdate
//   systems' EndFrame (interface, rendering, sound)
//   end of frame: destructions, scene loads
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace lurno {

class Component;
class GameObject;

// A platform part driven by the loop (physics, input, rendering, sound).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*seconds*/) {}
    virtual void AfterFixedStep() {}
    virtual void EndFrame() {}
};

class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool Exists() { return current_ != nullptr; }
    static uint64_t FixedStepCount();

    // Advances one frame by `unscaledSeconds` of wall-clock (or fixed headless) time.
    void Step(float unscaledSeconds);

    // Systems are not owned; they are called in the order they were added.
    void AddSystem(RuntimeSystem& system);
    void RemoveSystem(RuntimeSystem& system);

    SequenceScheduler& sequences() { return sequences_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    size_t LiveComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void RegisterLive(Component& component);
    void UnregisterLive(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void ProcessDestroys();
    void CompactLive();
    void RunFixedStep();
    void ForEachSystem(const std::function<void(RuntimeSystem&)>& call);

    // Runs OnDisable/OnDestroy on an object tree about to be deleted.
    static void TearDown(GameObject& object);
    static void TearDown(Component& component);

    static inline Runtime* current_ = nullptr;

    SequenceScheduler sequences_;
    std::vector<RuntimeSystem*> systems_;
    std::vector<RuntimeSystem*> systemsSnapshot_;
    std::vector<Component*> live_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<GameObject>> objectsToDestroy_;
    std::vector<Handle<Component>> componentsToDestroy_;
    double fixedAccumulator_ = 0.0;
    uint64_t fixedSteps_ = 0;
    bool quitRequested_ = false;
};

}  // namespace lurno
