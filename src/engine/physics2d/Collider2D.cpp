/*
 * Adds the collider to a PhysicsWorld2D found through its object's parents on enable and removes
 * it on disable; without one, nothing happens.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace lurno {

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* world = gameObject().GetComponentInParent<PhysicsWorld2D>()) {
        world->Add(*this);
    }
}

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* world = gameObject().GetComponentInParent<PhysicsWorld2D>()) {
        world->Remove(*this);
    }
}

}  // namespace lurno
