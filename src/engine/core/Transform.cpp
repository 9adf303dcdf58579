#include "engine/core/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace lurno {

Transform* Transform::parent() const {
    GameObject* parent = owner_->parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

namespace {

// Both factors are affine, so the bottom row of each is (0, 0, 0, 1): leaving out the terms it
// zeroes gives the full product's numbers bit for bit, at about half the multiplications.
glm::mat4 AffineProduct(const glm::mat4& parent, const glm::mat4& local) {
    glm::mat4 out;
    for (int i = 0; i < 3; ++i) {
        out[i] = parent[0] * local[i].x + parent[1] * local[i].y + parent[2] * local[i].z;
    }
    out[3] = parent[0] * local[3].x + parent[1] * local[3].y + parent[2] * local[3].z + parent[3];
    return out;
}

}  // namespace

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Translation · rotation · scale, written out: the three full matrix products give the
        // same numbers at several times the cost, and this runs for every moved object.
        const glm::mat3 turn = glm::mat3_cast(localRotation_);
        const glm::mat4 local(
            glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
            glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
        const Transform* up = parent();
        world_ = up != nullptr ? AffineProduct(up->localToWorldMatrix(), local) : local;
        worldRotation_ = up != nullptr ? up->rotation() * localRotation_ : localRotation_;
        dirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    const glm::mat4& world = localToWorldMatrix();
    if (inverseDirty_) {
        // Several children placed in one frame all ask for their parent's inverse.
        // The world matrix is always affine, so its inverse is a 3x3 inverse and a translation.
        inverse_ = glm::affineInverse(world);
        inverseDirty_ = false;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* up = parent();
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* up = parent();
    SetLocalRotation(up != nullptr ? glm::inverse(up->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::worldScale() const {
    const Transform* up = parent();
    return up != nullptr ? up->worldScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::OriginIn(const Transform& other) const {
    glm::vec3 point(0.0f);
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &other) {
            return point;
        }
        point = t->localPosition_ + t->localRotation_ * (t->localScale_ * point);
    }
    return other.InverseTransformPoint(position());
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& axis, float degrees, bool worldSpace) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (worldSpace) {
        SetRotation(turn * rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::Translate(const glm::vec3& offset, bool worldSpace) {
    SetPosition(position() + (worldSpace ? offset : rotation() * offset));
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // atan2 on both sides keeps the pitch precise near straight up or down, where asin is not.
    const float cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    const float x = std::atan2(-m[2][1], cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > 1e-6f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down, yaw and roll turn about the same axis: give it all to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) {
            degrees[i] += 360.0f;
        }
    }
    return degrees;
}

void Transform::MarkDirty() {
    if (dirty_) {
        // Descendants of a dirty transform are dirty already: they were marked with it.
        return;
    }
    dirty_ = true;
    ++version_;
    for (const auto& child : owner_->children()) {
        child->transform().MarkDirty();
    }
}

}  // namespace lurno
