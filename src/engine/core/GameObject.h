// A scene object: a name, a tag, an active flag, ordered children, a Transform and components.
//
// Objects are owned by their parent, root objects by their scene. Destroy() takes effect at the
// end of the frame; hold other objects through Handle<GameObject>, which answers "gone" after.
// Templates are ordinary (usually inactive) objects cloned with Instantiate().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace lurno {

class Scene;

// Original-to-clone correspondence of one Instantiate, for components that hold handles into
// their own template.
class CloneMap {
public:
    void Add(const Trackable* original, Trackable* clone) { map_[original] = clone; }
    Trackable* Find(const Trackable* original) const {
        auto found = map_.find(original);
        return found == map_.end() ? nullptr : found->second;
    }
    // Points `handle` at the clone's counterpart when it referred into the template.
    template <typename T>
    void Remap(Handle<T>& handle) const {
        if (T* original = handle.Get()) {
            if (auto* clone = dynamic_cast<T*>(Find(original))) {
                handle = Handle<T>(clone);
            }
        }
    }

private:
    std::unordered_map<const Trackable*, Trackable*> map_;
};

class GameObject : public Trackable {
public:
    GameObject(std::string name, Scene* scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    // A new root object in the active scene (or a child when `parent` is given).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Clones `original` with its children and components. The clone is a root of the active
    // scene, or a child of `parent`; its world pose is the original's unless `parent` is given,
    // in which case its local pose is kept. The clone's name is the original's + "(Clone)".
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroyed at the end of the frame, with its children.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Keeps a root object (and its children) alive across scene loads.
    static void KeepAcrossLoads(GameObject& object);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Collision and query layer, 0..31 (0 is the default layer). Not inherited by children.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself, with every ancestor active, in a loaded scene.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: root of its scene). With `worldPositionStays` the
    // world pose is kept, else the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    size_t siblingIndex() const;
    GameObject& CreateChild(std::string name);

    // Direct child of that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by path of names, "Panel/Buttons/Start"; nullptr when any part is missing.
    GameObject* FindPath(std::string_view path) const;
    // The first direct child of that name, else each child in order searched the same way,
    // depth first; nullptr when nothing matches.
    GameObject* FindDeepChild(std::string_view name) const;
    // Visits this object and every descendant, depth first in child order.
    void ForEachDescendant(const std::function<void(GameObject&)>& visit);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get());
                found != nullptr && !component->destroyRequested_) {
                return found;
            }
        }
        return nullptr;
    }
    // Searches this object, then its descendants depth first. Inactive objects count only
    // with `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->parent_) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get());
                found != nullptr && !component->destroyRequested_) {
                out.push_back(found);
            }
        }
        for (const auto& child : children_) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;

    void Attach(std::unique_ptr<Component> component);
    void SetScene(Scene* scene);
    // Runs Awake/OnEnable or OnDisable on components whose live state no longer matches, for
    // this object and its descendants, or for one component.
    void RefreshLive();
    void RefreshComponent(Component& component);
    void MarkDestroyRequested();
    std::unique_ptr<GameObject> CloneTree(GameObject* parent, Scene* scene, CloneMap& map) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lurno
