// Scene registry and loading.
//
// Scenes are builder functions registered by name. LoadScene replaces the active scene at the
// end of the current frame in one step. LoadSceneAsync builds the scene one step per frame;
// progress rises to 0.9 while building and activation waits until the operation's
// allowSceneActivation is set; the old scene is then unloaded, the class-wide state registered
// for scene loads is reset (ClassState), the new one's objects wake, and `sceneLoaded` is
// raised. Objects marked KeepAcrossLoads live in a persistent scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace lurno {

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    // 0 to 0.9 while building, 0.9 while waiting for activation, 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(SceneBuilder&)>;

    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // Unknown names log an error and change nothing (returns false).
    static bool LoadScene(std::string_view name);
    // Null (with a log line) for unknown names. A load asked for while another runs waits for it.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    static Scene* ActiveScene();
    static std::string ActiveSceneName();
    static Scene& PersistentScene();
    // The scene objects made without a parent go to: the scene being built, else the active one.
    static Scene& TargetScene();

    // Active objects only, active scene first, then the persistent one.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);
    // Every loaded scene, persistent last.
    static std::vector<Scene*> LoadedScenes();

    static inline Event<Scene&> sceneLoaded;

    // Runs pending loads; the Runtime calls it at the end of every frame.
    static void ProcessLoads();
    // Unloads everything, running hooks; the Runtime calls it when it ends.
    static void Shutdown();

private:
    struct Registry;
    struct State;
    static Registry& registry();
    static State& state();

    static std::unique_ptr<Scene> BuildAll(const std::string& name);
    static void Activate(std::unique_ptr<Scene> scene);
    // Runs OnDisable/OnDestroy on every object of the scene, which stays in place meanwhile.
    static void TearDownObjects(Scene& scene);
    // Hooks may move roots between scenes: walk a snapshot of handles, not the live list.
    static std::vector<Handle<GameObject>> RootHandles(const Scene& scene);
};

}  // namespace lurno
