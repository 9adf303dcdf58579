// Shared fixture of the engine core tests: a Runtime, a tiny test scene loaded through the
// SceneManager, frame stepping at a fixed dt, and a component that records its hooks.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineClassState.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerRouter.h"

namespace lurno::test {

using HookLog = std::vector<std::string>;

// A count that a copy does not inherit: a cloned component starts its own counts at zero.
class HookCount {
public:
    HookCount() = default;
    HookCount(const HookCount&) {}
    HookCount& operator=(const HookCount&) { return *this; }
    int operator++() { return ++value_; }
    operator int() const { return value_; }  // NOLINT: reads as a plain int
    friend std::ostream& operator<<(std::ostream& out, const HookCount& count) {
        return out << count.value_;
    }

private:
    int value_ = 0;
};

// Logs every hook it receives as "<label>.<Hook>" into a shared log (the label defaults to the
// object's name, so a clone logs as "Name(Clone)"). Each hook can also run an action, which is
// how tests make a component do something at a precise point of its life.
class Recorder : public Component {
    LURNO_COMPONENT(Recorder)
    using Action = std::function<void(Recorder&)>;

    Recorder() = default;
    // `configure` runs before the component is attached, so it can set actions for Awake.
    explicit Recorder(HookLog* hookLog, std::string name = {}, const Action& configure = nullptr)
        : log(hookLog), label(std::move(name)) {
        if (configure) {
            configure(*this);
        }
    }

    HookLog* log = nullptr;
    std::string label;
    // Update, FixedUpdate and LateUpdate are logged only while this is set.
    bool logFrameHooks = true;

    Action onAwake, onEnable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;

    // How often each hook ran on this component (a clone counts afresh).
    HookCount awakes, enables, starts, updates, fixedUpdates, lateUpdates, disables, destroys;

    std::string Name() const { return label.empty() ? gameObject().name() : label; }
    void ClearActions() {
        onAwake = onEnable = onStart = onUpdate = onFixedUpdate = onLateUpdate = onDisable =
            onDestroy = nullptr;
    }

protected:
    void Awake() override { Hook("Awake", ++awakes, onAwake); }
    void OnEnable() override { Hook("OnEnable", ++enables, onEnable); }
    void Start() override { Hook("Start", ++starts, onStart); }
    void Update() override { FrameHook("Update", ++updates, onUpdate); }
    void FixedUpdate() override { FrameHook("FixedUpdate", ++fixedUpdates, onFixedUpdate); }
    void LateUpdate() override { FrameHook("LateUpdate", ++lateUpdates, onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", ++disables, onDisable); }
    void OnDestroy() override { Hook("OnDestroy", ++destroys, onDestroy); }

private:
    void Hook(const char* hook, int /*count*/, const Action& action) {
        if (log != nullptr) {
            log->push_back(Name() + "." + hook);
        }
        if (action) {
            Action copy = action;  // the action may reassign itself
            copy(*this);
        }
    }
    void FrameHook(const char* hook, int count, const Action& action) {
        if (logFrameHooks) {
            Hook(hook, count, action);
        } else if (action) {
            Action copy = action;
            copy(*this);
        }
    }
};

// The entries of `log` that end with one of `hooks` (".Awake", ...), in order.
inline HookLog Only(const HookLog& log, std::initializer_list<std::string_view> hooks) {
    HookLog kept;
    for (const std::string& line : log) {
        for (std::string_view hook : hooks) {
            if (line.size() >= hook.size() &&
                std::string_view(line).substr(line.size() - hook.size()) == hook) {
                kept.push_back(line);
                break;
            }
        }
    }
    return kept;
}

// The entries of `log` that start with "<label>.".
inline HookLog Of(const HookLog& log, const std::string& label) {
    HookLog kept;
    for (const std::string& line : log) {
        if (line.rfind(label + ".", 0) == 0) {
            kept.push_back(line);
        }
    }
    return kept;
}

inline long IndexOf(const HookLog& log, const std::string& entry) {
    auto found = std::find(log.begin(), log.end(), entry);
    return found == log.end() ? -1 : static_cast<long>(found - log.begin());
}

// "Root/Panel/Title" for an object, "(null)" for none.
inline std::string PathOf(const GameObject* object) {
    if (object == nullptr) {
        return "(null)";
    }
    std::string path = object->name();
    for (const GameObject* up = object->parent(); up != nullptr; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

class CoreTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr const char* kScene = "CoreTestScene";

    void SetUp() override {
        EngineClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
    }

    void TearDown() override {
        EndRuntime();
        AudioOutput::SetCurrent(nullptr);
        PointerRouter::Clear();
        Log::SetQuiet(false);
    }

    // Ends the Runtime (unloading everything with hooks). Recorder actions are dropped first,
    // since they may refer to locals of a test that has already returned.
    void EndRuntime() {
        if (!runtime) {
            return;
        }
        for (Scene* scene : SceneManager::LoadedScenes()) {
            if (scene == nullptr) {
                continue;
            }
            scene->ForEachObject([](GameObject& object) {
                for (const auto& component : object.components()) {
                    if (auto* recorder = dynamic_cast<Recorder*>(component.get())) {
                        recorder->ClearActions();
                    }
                }
            });
        }
        runtime.reset();
    }

    // Registers `name` with one build step and loads it at once: LoadScene, then one frame.
    Scene& LoadTestScene(std::function<void(Scene&)> build, const std::string& name = kScene,
                         float dt = kDt) {
        SceneManager::Register(name, [build](SceneBuilder& builder) { builder.Step(build); });
        EXPECT_TRUE(SceneManager::LoadScene(name));
        runtime->Step(dt);
        Scene* scene = SceneManager::ActiveScene();
        EXPECT_NE(scene, nullptr);
        EXPECT_EQ(scene->name(), name);
        EXPECT_TRUE(scene->isLoaded());
        return *scene;
    }

    void StepFrames(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(dt);
        }
    }

    // Steps whole frames of `dt` covering `seconds` of unscaled time.
    void StepSeconds(double seconds, float dt = kDt) {
        StepFrames(static_cast<int>(std::lround(seconds / static_cast<double>(dt))), dt);
    }

    // Steps until `done` holds (checked after each frame); the number of frames stepped, or -1
    // when it still does not hold after `maxFrames`.
    int StepUntil(const std::function<bool()>& done, int maxFrames, float dt = kDt) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            runtime->Step(dt);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    // The log and label are set before the component is attached (and so before its Awake when
    // the object is live); so are the actions set by `configure`.
    Recorder& AddRecorder(GameObject& object, std::string label = {},
                          const Recorder::Action& configure = nullptr) {
        return object.AddComponent<Recorder>(&hooks, std::move(label), configure);
    }

    HookLog hooks;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace lurno::test
