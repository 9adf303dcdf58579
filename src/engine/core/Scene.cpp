/*
 * Holds a scene's root objects and searches the trees below them, parents before children and
 * roots in list order. Searches by tag, and by name unless inactive objects are asked for, leave
 * out an inactive object with everything under it. Adopt and Release pass ownership of a root in
 * and out of the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace lurno {
namespace {

// Checking activeSelf alone is enough because the walk comes down from the root: an inactive
// ancestor has already ended it. With includeInactive the check is skipped at every level.
GameObject* FindIn(GameObject& object, std::string_view name, bool includeInactive) {
    if (!includeInactive && !object.activeSelf()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindIn(*child, name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

// A false from visit skips that object's children only; its siblings are still visited.
void VisitActive(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (!object.activeSelf()) {
        return;
    }
    if (!visit(object)) {
        return;
    }
    for (const auto& child : object.children()) {
        VisitActive(*child, visit);
    }
}

}  // namespace

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name), this);
    GameObject& made = *object;
    roots_.push_back(std::move(object));
    // Called once the object is in roots_, so whatever it sets off can already find the object in
    // the scene.
    made.RefreshLive();
    return made;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& root : roots_) {
        if (GameObject* found = FindIn(*root, name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* result = nullptr;
    for (const auto& root : roots_) {
        VisitActive(*root, [&](GameObject& object) {
            // Siblings are still visited after a match, so this test keeps the first one from
            // being overwritten.
            if (result == nullptr && object.CompareTag(tag)) {
                result = &object;
            }
            return result == nullptr;
        });
        if (result != nullptr) {
            break;
        }
    }
    return result;
}

// Appends to `out` without clearing it, so results of several calls can be gathered.
void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& root : roots_) {
        VisitActive(*root, [&](GameObject& object) {
            if (object.CompareTag(tag)) {
                out.push_back(&object);
            }
            return true;
        });
    }
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    // Goes by index and reads the size each time, so roots that visit appends are reached too.
    for (size_t i = 0; i < roots_.size(); ++i) {
        roots_[i]->ForEachDescendant(visit);
    }
}

void Scene::Adopt(std::unique_ptr<GameObject> object, size_t index) {
    object->parent_ = nullptr;
    // An index past the end is clamped: 10 with three roots appends as the fourth.
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())),
                  std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(const GameObject& object) {
    auto found = std::find_if(roots_.begin(), roots_.end(),
                              [&](const auto& root) { return root.get() == &object; });
    if (found == roots_.end()) {
        return nullptr;
    }
    // Ownership is moved out before the erase, which would otherwise delete the object. A caller
    // that ignores the result deletes it.
    std::unique_ptr<GameObject> owned = std::move(*found);
    roots_.erase(found);
    return owned;
}

}  // namespace lurno
