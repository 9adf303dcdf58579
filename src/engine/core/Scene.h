// A loaded (or loading) scene: its root objects, in order. Scenes are made by the SceneManager
// from the builders registered under their names.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace lurno {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // True once activated: its objects are live and receive hooks.
    bool isLoaded() const { return loaded_; }

    GameObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // The first object of that name in hierarchy order (roots in order, each depth first).
    // Inactive objects count only with `includeInactive`.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Visits every object in hierarchy order, inactive ones included.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;

    void Adopt(std::unique_ptr<GameObject> object, size_t index);
    std::unique_ptr<GameObject> Release(const GameObject& object);

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Collects the building steps of one scene. Loading at once runs them all; loading in the
// background runs one per frame and reports progress as steps done.
class SceneBuilder {
public:
    explicit SceneBuilder(Scene& scene) : scene_(scene) {}
    Scene& scene() const { return scene_; }
    void Step(std::function<void(Scene&)> step) { steps_.push_back(std::move(step)); }
    const std::vector<std::function<void(Scene&)>>& steps() const { return steps_; }

private:
    Scene& scene_;
    std::vector<std::function<void(Scene&)>> steps_;
};

}  // namespace lurno
