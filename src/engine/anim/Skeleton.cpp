/*
 * Builds a list of bones from an object's descendants and finds them again by path or index. A
 * bone goes in through AddBone, directly or from the walk in AddAllDescendants, and is only ever
 * appended here, so an index handed out keeps naming the same bone. Objects are held through
 * handles and looked up on each request.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lurno {

int Skeleton::AddBone(std::string_view path) {
    if (const int existing = IndexOf(path); existing >= 0) {
        return existing;
    }
    // The lookup comes after the duplicate check, so a known path returns its index even if its
    // object is gone.
    GameObject* object = gameObject().FindPath(path);
    if (object == nullptr) {
        Log::Warning("Skeleton: '{}' has no bone at '{}'", gameObject().name(), path);
        return -1;
    }
    // The rest pose is whatever local pose the object has now, so bones must be added before
    // anything moves them.
    bones_.push_back(Bone{std::string(path), Handle<GameObject>(object),
                          object->transform().localRotation(),
                          object->transform().localPosition()});
    return static_cast<int>(bones_.size()) - 1;
}

void Skeleton::AddAllDescendants() {
    const auto visit = [this](auto& self, GameObject& object, const std::string& prefix) -> void {
        for (const auto& child : object.children()) {
            // Under prefix "Hips" a child "Spine" becomes "Hips/Spine". Siblings sharing a name
            // yield one path, so only one bone is made for them.
            const std::string path = prefix.empty() ? child->name() : prefix + "/" + child->name();
            AddBone(path);
            self(self, *child, path);
        }
    };
    visit(visit, gameObject(), "");
}

int Skeleton::IndexOf(std::string_view path) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].path == path) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Transform* Skeleton::BoneTransform(int index) const {
    // The -1 of a failed IndexOf or AddBone may be passed straight in; the sign is tested before
    // the cast, which would turn it into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= bones_.size()) {
        return nullptr;
    }
    GameObject* object = bones_[static_cast<size_t>(index)].object.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

void Skeleton::RemapReferences(const CloneMap& map) {
    for (Bone& bone : bones_) {
        map.Remap(bone.object);
    }
}

}  // namespace lurno
