// The 2D overlap world of a small flat game (Box2D underneath): the colliders under this
// object's subtree are its bodies. Each frame (LateUpdate, after the game moved its objects) it
// moves every body to its object, steps once and tells each object's TriggerReceiver2D
// components of the overlaps that began. Receivers may deactivate or destroy objects while
// they are told.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Collider2D;

class PhysicsWorld2D : public Component {
    LURNO_COMPONENT(PhysicsWorld2D)
public:
    PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D& other);
    ~PhysicsWorld2D() override;

    // Called by colliders as they are enabled and disabled.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Number of bodies in the world now.
    int bodyCount() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct World;
    std::unique_ptr<World> world_;
};

}  // namespace lurno
