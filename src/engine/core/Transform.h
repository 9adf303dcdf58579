// Position, rotation and scale of a scene object, relative to its parent.
//
// Axes: +x right, +y up, +z forward. Positive rotation about +y turns forward towards right.
// World values are derived from the parents lazily and cached until something above changes.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lurno {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    // Euler angles in degrees, applied z, then x, then y.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The scale seen in the world; exact only without skewing parent rotations.
    glm::vec3 worldScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // This transform's origin in `other`'s local frame. When `other` is above it, composed from
    // the local values in between, so it stays exact kilometres from the world origin, where a
    // round trip through world space loses millimetres.
    glm::vec3 OriginIn(const Transform& other) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // Turns by `degrees` about `axis`, given in world space when `worldSpace`, else in local.
    void Rotate(const glm::vec3& axis, float degrees, bool worldSpace = false);
    void Translate(const glm::vec3& offset, bool worldSpace = false);

    // Grows whenever the world pose may have changed (this transform or one above it was
    // set); equal numbers mean the world pose is unchanged since then.
    unsigned version() const { return version_; }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    void MarkDirty();

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    unsigned version_ = 0;
};

}  // namespace lurno
