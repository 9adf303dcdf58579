// What a collision handler is told: the other collider, its body and the touching points.
//
// A Collision passed to OnCollisionEnter/Stay/Exit is valid only during that call; copy what
// must be kept. Pointers name colliders and bodies that are alive at least until the end of
// the frame (destruction is deferred to then).
#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Assert.h"

namespace lurno {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   // world, unit, pointing from the other collider towards this one
    float separation = 0.0f;  // metres, negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr when static
    GameObject* gameObject = nullptr;  // the other collider's object
    // Velocity of this body minus the other's at the first contact point, m/s, measured
    // before the solver acted (the impact speed).
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse the solver applied over the step, N·s, along the contact normals.
    glm::vec3 impulse{0.0f};
    // Empty in OnCollisionExit.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // `index` from 0 to contactCount() - 1; any other asserts.
    const ContactPoint& GetContact(int index) const {
        LURNO_ASSERT(index >= 0 && index < contactCount(), "Collision: contact {} of {} asked for",
                     index, contactCount());
        return contacts[index];
    }
};

}  // namespace lurno
