/*
 * Builds, clones, moves and searches the nodes of a scene's object tree, and keeps their
 * components in step with whether the node is active. A node is owned through a unique_ptr in its
 * parent's children_ or its scene's roots_, so moving it means taking that pointer out and handing
 * it on. Operations that can change activity end in RefreshLive, which walks the subtree and has
 * RefreshComponent compare each component's wanted state with its live_ flag. Links and poses are
 * settled before that call, because the hooks it runs may read the tree or change it again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace lurno {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Ends the life token before anything is torn down, so handles to this object already answer
    // "gone" while the destructors of its children and components run.
    EndLife();
    // Children and components go first, while this object still answers their questions.
    children_.clear();
    // Left to the compiler, members would go in reverse order of declaration, components before
    // children; the explicit clears put the children first.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent != nullptr) {
        return parent->CreateChild(std::move(name));
    }
    return SceneManager::TargetScene().CreateObject(std::move(name));
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    Scene* scene = parent != nullptr ? parent->scene_ : &SceneManager::TargetScene();
    // The copied tree is still unattached here and none of its hooks have been run by this code;
    // that waits for RefreshLive below.
    std::unique_ptr<GameObject> clone = original.CloneTree(parent, scene, map);
    clone->name_ += "(Clone)";
    GameObject& made = *clone;
    if (parent == nullptr) {
        // A root clone takes the original's world pose.
        made.transform_.localPosition_ = original.transform_.position();
        made.transform_.localRotation_ = original.transform_.rotation();
        made.transform_.localScale_ = original.transform_.worldScale();
        scene->Adopt(std::move(clone), scene->roots_.size());
    } else {
        parent->children_.push_back(std::move(clone));
    }
    made.transform_.MarkDirty();
    // Remapping needs the finished map, since a component may refer to an object cloned later than
    // itself. It also comes before RefreshLive, so that Awake and OnEnable see references into the
    // clone and not into the original.
    made.ForEachDescendant([&map](GameObject& object) {
        for (const auto& component : object.components_) {
            component->RemapReferences(map);
        }
    });
    made.RefreshLive();
    return made;
}

// Copies this node, then its components, then its children by recursion, recording each original
// and its copy in `map`. Components and children already marked for destruction are left out; they
// get no map entry, so CloneMap::Remap leaves a handle to one of them unchanged.
std::unique_ptr<GameObject> GameObject::CloneTree(GameObject* parent, Scene* scene,
                                                  CloneMap& map) const {
    auto clone = std::make_unique<GameObject>(name_, scene);
    map.Add(this, clone.get());
    clone->tag_ = tag_;
    clone->layer_ = layer_;
    clone->activeSelf_ = activeSelf_;
    clone->parent_ = parent;
    clone->transform_.localPosition_ = transform_.localPosition_;
    clone->transform_.localRotation_ = transform_.localRotation_;
    clone->transform_.localScale_ = transform_.localScale_;
    for (const auto& component : components_) {
        if (component->destroyRequested_) {
            continue;
        }
        std::unique_ptr<Component> copy = component->Clone();
        map.Add(component.get(), copy.get());
        copy->gameObject_ = clone.get();
        clone->components_.push_back(std::move(copy));
    }
    for (const auto& child : children_) {
        if (!child->destroyRequested_) {
            clone->children_.push_back(child->CloneTree(clone.get(), scene, map));
        }
    }
    return clone;
}

// The child count is read again on each pass, so children appended by `visit` are visited too.
// Removing a child during the walk shifts the later ones down and can make the loop skip one.
void GameObject::ForEachDescendant(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->ForEachDescendant(visit);
    }
}

// Flags the whole subtree but queues only its top object. A later Destroy on a flagged descendant
// returns at once, so it is not queued a second time. Without a Runtime the flags are set and
// nothing is queued.
void GameObject::Destroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    object.MarkDestroyRequested();
    if (Runtime::Exists()) {
        Runtime::Current().QueueDestroy(object);
    }
}

void GameObject::Destroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    // From here on GetComponent passes over the component, CloneTree omits it and RefreshComponent
    // leaves it alone, even though it stays in components_ for now.
    component.destroyRequested_ = true;
    if (Runtime::Exists()) {
        Runtime::Current().QueueDestroy(component);
    }
}

void GameObject::MarkDestroyRequested() {
    destroyRequested_ = true;
    for (const auto& child : children_) {
        child->MarkDestroyRequested();
    }
}

void GameObject::KeepAcrossLoads(GameObject& object) {
    if (object.parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad: \"{}\" is not a root object; keeping its root instead",
                     object.name_);
        GameObject* root = &object;
        while (root->parent_ != nullptr) {
            root = root->parent_;
        }
        KeepAcrossLoads(*root);
        return;
    }
    Scene& persistent = SceneManager::PersistentScene();
    if (object.scene_ == &persistent || object.scene_ == nullptr) {
        return;
    }
    // Release hands over the owning pointer, so the object stays at the same address and `object`
    // remains valid throughout the move.
    std::unique_ptr<GameObject> owned = object.scene_->Release(object);
    if (!owned) {
        return;
    }
    owned->SetScene(&persistent);
    persistent.Adopt(std::move(owned), persistent.roots_.size());
    // Kept while its scene is still being built: it lives from now on, as the persistent scene
    // does.
    object.RefreshLive();
}

// Walks up to the root and stops at the first inactive node. An object without a scene, or in one
// that is not loaded, counts as inactive whatever its flags say, which holds back Awake while a
// scene is being built.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return scene_ != nullptr && scene_->isLoaded();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // The descendants' activity depends on this flag as well, so the whole subtree is refreshed.
    // Switching on an object below an inactive parent stores the flag but wakes nothing yet.
    RefreshLive();
}

// Moves ownership first and then recomputes the local pose. A request for the current parent, or
// one that would create a cycle, leaves the object where it is.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    for (const GameObject* up = parent; up != nullptr; up = up->parent_) {
        assert(up != this && "an object cannot become its own descendant");
        if (up == this) {
            return;
        }
    }
    // The world pose belongs to the old chain of parents, so it is read before parent_ changes.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const glm::vec3 worldScale = transform_.worldScale();

    std::unique_ptr<GameObject> owned;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        // Relies on parent_ and children_ agreeing: an object with a parent is found in that
        // parent's list. The move leaves a null slot behind, which is erased straight away because
        // other loops dereference each entry.
        auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [this](const auto& child) { return child.get() == this; });
        owned = std::move(*found);
        siblings.erase(found);
    } else if (scene_ != nullptr) {
        owned = scene_->Release(*this);
    }
    if (!owned) {
        Log::Error("SetParent: \"{}\" has no owner to move it from", name_);
        return;
    }
    parent_ = parent;
    if (parent != nullptr) {
        if (parent->scene_ != scene_) {
            SetScene(parent->scene_);
        }
        parent->children_.push_back(std::move(owned));
    } else {
        scene_->Adopt(std::move(owned), scene_->roots_.size());
    }
    if (worldPositionStays) {
        const Transform* up = parent != nullptr ? &parent->transform_ : nullptr;
        // Expresses the saved world pose in the new parent's space. With both turns about the same
        // axis, a parent at 90 degrees and an object at 120 give a local turn of 30; a parent
        // scale of 2 and a world scale of 6 give a local scale of 3.
        transform_.localPosition_ =
            up != nullptr ? up->InverseTransformPoint(worldPosition) : worldPosition;
        transform_.localRotation_ =
            up != nullptr ? glm::inverse(up->rotation()) * worldRotation : worldRotation;
        transform_.localScale_ = up != nullptr ? worldScale / up->worldScale() : worldScale;
    }
    transform_.dirty_ = false;
    transform_.MarkDirty();
    RefreshLive();
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// A root is looked up in its scene's roots_, so an object without a parent must have a scene. The
// result 0 means either first place or not found.
size_t GameObject::siblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name), scene_);
    child->parent_ = this;
    GameObject& made = *child;
    children_.push_back(std::move(child));
    made.RefreshLive();
    return made;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Consumes one name per pass: "Panel/Buttons" finds "Panel", leaves "Buttons", then searches
// inside Panel. An empty path returns this object, and a trailing slash is ignored because nothing
// remains after it.
GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* object = this;
    while (object != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        object = object->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(object);
}

GameObject* GameObject::FindDeepChild(std::string_view name) const {
    if (GameObject* direct = FindChild(name)) {
        return direct;
    }
    // Each child's subtree is searched to the bottom before the next child, so a deep match under
    // the first child wins over a shallower one under the second.
    for (const auto& child : children_) {
        if (GameObject* found = child->FindDeepChild(name)) {
            return found;
        }
    }
    return nullptr;
}

// Links the component and stores it before refreshing, so its hooks can already reach the object
// and find the component there. On an active object, with a Runtime present, Awake runs before
// this returns.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    RefreshComponent(attached);
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) {
        child->SetScene(scene);
    }
}

void GameObject::RefreshLive() {
    if (!Runtime::Exists()) {
        return;
    }
    // Hooks may add components or children, or switch objects off: re-read as we go.
    for (size_t i = 0; i < components_.size(); ++i) {
        RefreshComponent(*components_[i]);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshLive();
    }
}

// Brings one component to its wanted state: Awake once, when its object is first active and even
// if the component is disabled, then OnEnable or OnDisable when live_ differs from that state.
void GameObject::RefreshComponent(Component& component) {
    if (!Runtime::Exists() || component.destroyRequested_ || component.waking_) {
        return;
    }
    Runtime& runtime = Runtime::Current();
    if (activeInHierarchy() && !component.awoken_) {
        component.awoken_ = true;
        // Awake may call SetActive or otherwise re-enter this method. The flag makes the nested
        // call return, leaving the outer call to settle the state afterwards.
        component.waking_ = true;
        component.Awake();
        component.waking_ = false;
    }
    // Activity is evaluated again because Awake may have changed it. If Awake switches its object
    // off, shouldLive is false and live_ is still false, so neither OnEnable nor OnDisable runs.
    const bool shouldLive =
        activeInHierarchy() && component.enabled_ && !component.destroyRequested_;
    if (shouldLive && !component.live_) {
        // Set before OnEnable, so a refresh started from inside that hook does not enable the
        // component twice.
        component.live_ = true;
        runtime.RegisterLive(component);
        component.OnEnable();
        if (!component.started_ && !component.pendingStart_) {
            runtime.QueueStart(component);
        }
    } else if (!shouldLive && component.live_) {
        component.live_ = false;
        runtime.UnregisterLive(component);
        component.OnDisable();
    }
    // Sequences stop when the object is inactive; merely disabling the component does not stop
    // them here.
    if (!activeInHierarchy()) {
        runtime.sequences().StopAllOf(&component);
    }
}

}  // namespace lurno

namespace lurno {

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    layer_ = layer;
}

}  // namespace lurno
