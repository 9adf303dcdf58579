// The bones an Animator poses: Transforms of descendant objects, named by their path below the
// skeleton's object ("Hips/Spine/Chest"). Each bone keeps the local pose it had when it was
// added (the rest pose), which a clip that does not animate the bone leaves in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Skeleton : public Component {
    LURNO_COMPONENT(Skeleton)
public:
    struct Bone {
        std::string path;
        Handle<GameObject> object;
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};
    };

    // Adds the descendant at `path` as a bone and returns its index. A path that names no
    // descendant is logged and returns -1; a path added before returns its first index.
    int AddBone(std::string_view path);
    // Adds every descendant of the object as a bone, depth first.
    void AddAllDescendants();
    // Index of the bone with that path, or -1.
    int IndexOf(std::string_view path) const;
    // The bone's Transform, or nullptr when the index is out of range or the object is gone.
    Transform* BoneTransform(int index) const;
    const std::vector<Bone>& bones() const { return bones_; }

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<Bone> bones_;
};

}  // namespace lurno
