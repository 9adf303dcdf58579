#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "engine/core/ClassState.h"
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

std::vector<Handle<GameObject>> SceneManager::RootHandles(const Scene& scene) {
    std::vector<Handle<GameObject>> roots;
    roots.reserve(scene.roots_.size());
    for (const auto& root : scene.roots_) {
        roots.emplace_back(root.get());
    }
    return roots;
}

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
    State& s = state();
    s.building = scene.get();
    registry().builders.find(name)->second(builder);
    // A step may add steps: index the list as it grows, and call a copy, since adding can move
    // the running step.
    for (size_t i = 0; i < builder.steps().size(); ++i) {
        const auto step = builder.steps()[i];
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
        s.building = s.asyncScene.get();
        registry().builders.find(operation.sceneName())->second(*s.asyncBuilder);
        s.building = nullptr;
        s.asyncStepsDone = 0;
    }
    const auto& steps = s.asyncBuilder->steps();
    if (s.asyncStepsDone < steps.size()) {
        s.building = s.asyncScene.get();
        const auto step = steps[s.asyncStepsDone];  // a copy: the step may add steps
        step(*s.asyncScene);
        s.building = nullptr;
        ++s.asyncStepsDone;
    }
    // A built scene waiting for activation reads exactly 0.9, which callers wait for: the
    // fraction's rounding could leave it a hair below.
    const bool built = s.asyncStepsDone >= steps.size();
    operation.progress_ =
        built ? 0.9f
              : 0.9f * static_cast<float>(s.asyncStepsDone) / static_cast<float>(steps.size());
    if (built && operation.allowSceneActivation) {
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
    // The old scene stays the active one while its hooks run, so they can still look around.
    s.active->loaded_ = false;  // objects made by its teardown hooks do not wake
    TearDownObjects(*s.active);
    std::unique_ptr<Scene> old = std::exchange(s.active, std::move(scene));
    old.reset();
    // After the old scene's last hooks, so that what they wrote is undone too, and before the
    // new scene wakes, so that it reads the start values.
    ClassState::ResetForSceneLoad();
    s.active->loaded_ = true;
    Log::Info("SceneManager: scene \"{}\" loaded", s.active->name());
    // Awake may move its root away (a kept singleton): wake what was there, wherever it went.
    for (const Handle<GameObject>& root : RootHandles(*s.active)) {
        if (GameObject* object = root.Get()) {
            object->RefreshLive();
        }
    }
    sceneLoaded.Invoke(*s.active);
}

void SceneManager::TearDownObjects(Scene& scene) {
    for (const Handle<GameObject>& root : RootHandles(scene)) {
        if (GameObject* object = root.Get()) {
            Runtime::TearDown(*object);
        }
    }
}

void SceneManager::Shutdown() {
    State& s = state();
    s.active->loaded_ = false;
    TearDownObjects(*s.active);
    s.persistent->loaded_ = false;
    TearDownObjects(*s.persistent);
    s.asyncBuilder.reset();
    s.asyncScene.reset();
    s = State{};
}

}  // namespace lurno
