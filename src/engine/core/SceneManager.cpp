#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurno {

struct SceneManager::Registry {
    std::map<std::string, Builder, std::less<>> builders;
};

struct SceneManager::State {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = MakePersistent();
    // A load at once waits for the end of the frame.
    std::string immediateRequest;
    // Background loads run one at a time, in the order asked.
    std::deque<std::shared_ptr<SceneLoadOperation>> asyncQueue;
    std::unique_ptr<Scene> asyncScene;
    std::unique_ptr<SceneBuilder> asyncBuilder;
    size_t asyncStepsDone = 0;
    Scene* building = nullptr;

    static std::unique_ptr<Scene> MakePersistent() {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad");
        scene->loaded_ = true;
        return scene;
    }
};

SceneManager::Registry& SceneManager::registry() {
    static Registry registry;
    return registry;
}

SceneManager::State& SceneManager::state() {
    static State state;
    return state;
}

void SceneManager::Register(std::string name, Builder builder) {
    registry().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return registry().builders.find(name) != registry().builders.end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : registry().builders) {
        names.push_back(name);
    }
    return names;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("SceneManager: there is no scene named \"{}\"", name);
        return false;
    }
    state().immediateRequest = std::string(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("SceneManager: there is no scene named \"{}\"", name);
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name));
    state().asyncQueue.push_back(operation);
    return operation;
}

Scene* SceneManager::ActiveScene() {
    return state().active.get();
}

std::string SceneManager::ActiveSceneName() {
    return state().active->name();
}

Scene& SceneManager::PersistentScene() {
    return *state().persistent;
}

Scene& SceneManager::TargetScene() {
    State& s = state();
    return s.building != nullptr ? *s.building : *s.active;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return {state().active.get(), state().persistent.get()};
}

GameObject* SceneManager::Find(std::string_view name) {
    for (Scene* scene : LoadedScenes()) {
        if (GameObject* found = scene->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
    for (Scene* scene : LoadedScenes()) {
        if (GameObject* found = scene->FindWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (Scene* scene : LoadedScenes()) {
        scene->FindAllWithTag(tag, found);
    }
    return found;
}

std::unique_ptr<Scene> SceneManager::BuildAll(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    SceneBuilder builder(*scene);
    registry().builders.find(name)->second(builder);
    State& s = state();
    s.building = scene.get();
    for (const auto& step : builder.steps()) {
        step(*scene);
    }
    s.building = nullptr;
    return scene;
}

void SceneManager::ProcessLoads() {
    State& s = state();
    if (!s.immediateRequest.empty()) {
        const std::string name = std::move(s.immediateRequest);
        s.immediateRequest.clear();
        Activate(BuildAll(name));
        return;
    }
    if (s.asyncQueue.empty()) {
        return;
    }
    SceneLoadOperation& operation = *s.asyncQueue.front();
    if (!s.asyncScene) {
        s.asyncScene = std::make_unique<Scene>(operation.sceneName());
        s.asyncBuilder = std::make_unique<SceneBuilder>(*s.asyncScene);
        registry().builders.find(operation.sceneName())->second(*s.asyncBuilder);
        s.asyncStepsDone = 0;
    }
    const auto& steps = s.asyncBuilder->steps();
    if (s.asyncStepsDone < steps.size()) {
        s.building = s.asyncScene.get();
        steps[s.asyncStepsDone](*s.asyncScene);
        s.building = nullptr;
        ++s.asyncStepsDone;
    }
    operation.progress_ = steps.empty() ? 0.9f
                                        : 0.9f * static_cast<float>(s.asyncStepsDone) /
                                              static_cast<float>(steps.size());
    if (s.asyncStepsDone >= steps.size() && operation.allowSceneActivation) {
        std::shared_ptr<SceneLoadOperation> finished = s.asyncQueue.front();
        s.asyncQueue.pop_front();
        s.asyncBuilder.reset();
        Activate(std::move(s.asyncScene));
        finished->progress_ = 1.0f;
        finished->done_ = true;
    }
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    State& s = state();
    Unload(std::move(s.active));
    s.active = std::move(scene);
    s.active->loaded_ = true;
    Log::Info("SceneManager: scene \"{}\" loaded", s.active->name());
    for (size_t i = 0; i < s.active->roots_.size(); ++i) {
        s.active->roots_[i]->RefreshLive();
    }
    sceneLoaded.Invoke(*s.active);
}

void SceneManager::Unload(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    for (const auto& root : scene->roots_) {
        Runtime::TearDown(*root);
    }
    scene->loaded_ = false;
    scene.reset();
}

void SceneManager::Shutdown() {
    State& s = state();
    Unload(std::move(s.active));
    Unload(std::move(s.persistent));
    s.asyncBuilder.reset();
    s.asyncScene.reset();
    s = State{};
}

}  // namespace lurno
