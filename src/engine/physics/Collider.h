// Base of every collider. A collider belongs to the body of its nearest ancestor with an
// enabled Rigidbody (its own object included); with none it is static and follows its
// Transform when game code moves it.
//
// Shape fields of the concrete colliders (size, radius, mesh, ...), isTrigger, the material
// and the object's scale are read when the world next synchronises after the collider is
// enabled (the next fixed step or query), so they can be set right after AddComponent; to
// change them later, call Refresh(). The layer is read from GameObject::layer() on every query and
// when the collider joins the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsLink.h"

namespace lurno {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
    bool isTrigger = false;
    // Null means the world's default material (friction 0.6, no bounce).
    PhysicMaterialRef sharedMaterial;

    // The body this collider is part of, or nullptr when it is static or not in a world.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box; empty (zero extents at the object's position) when the
    // collider is not in a world.
    Bounds bounds() const;
    int layer() const;

    // Rebuilds the shape after its fields, the trigger flag, the material or the scale changed.
    void Refresh();

    // Internal link to the world's state for this collider.
    ColliderState* state() const { return state_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Puts a new shape for the current fields at the given world scale in `state.shape`, in the
    // collider's own frame (the object's origin), with any arrays it reads kept in `state`.
    // Leaves `state.shape` empty (and logs) when the fields make no shape.
    virtual void CreateShape(const glm::vec3& scale, ColliderState& state) const = 0;
    // Whether the object's rotation turns the shape (a terrain stays level).
    virtual bool UsesRotation() const { return true; }

    PhysicsLink<ColliderState> state_;
};

}  // namespace lurno
