// A joint holds two bodies together: this object's Rigidbody and `connectedBody` (or the world
// when it is null). Each joint has a frame on its own body: the point `anchor` and the axes
// `axis` (x) and `secondaryAxis` (y), both in the object's local space. The matching frame on
// the connected body is taken from the two poses when the joint first acts, or when
// CaptureConnectedFrame is called: that relative pose is the joint's rest, from which its
// limits are counted.
//
// The joint acts while both bodies are in the world and at least one of them is dynamic (two
// kinematic bodies need nothing to hold them). It needs a Rigidbody on its own object; without
// one it does nothing (logged once). Fields are read when the joint is enabled; to change them
// later, disable and enable it.
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsLink.h"

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace lurno {

class Rigidbody;
struct JointState;

class Joint : public Component {
public:
    ~Joint() override;

    Handle<Rigidbody> connectedBody;  // null: held to the world
    glm::vec3 anchor{0.0f};           // local, metres
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    // Whether the two bodies still collide with each other.
    bool enableCollision = false;

    // Takes the connected body's frame from where the two objects stand now.
    void CaptureConnectedFrame();
    // True while the joint holds its bodies in the world.
    bool isActive() const;

    // The joint's frame in the world on its own body and on the connected one: equal while the
    // joint holds, apart by how far it gives.
    glm::quat OwnFrameRotation() const;
    glm::quat ConnectedFrameRotation() const;
    glm::vec3 OwnAnchorPosition() const;
    glm::vec3 ConnectedAnchorPosition() const;

    // Internal link to the world's state for this joint.
    JointState* state() const { return state_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class PhysicsWorld;

    // Makes the constraint between `a` and `b` with the two frames, each in its body's
    // centre-of-mass space (x = axis, y = secondaryAxis).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(
        btRigidBody& a, btRigidBody& b, const btTransform& frameA,
        const btTransform& frameB) const = 0;

    // The joint's frame rotation in its own object's space.
    glm::quat LocalFrameRotation() const;

    PhysicsLink<JointState> state_;
    bool hasConnectedFrame_ = false;
    // Whether the frame was taken on a body: once that body is gone the joint holds nothing
    // (it never falls back to holding its body to the world).
    bool connectedToBody_ = false;
    // In the connected object's space (world space without a connected body).
    glm::vec3 connectedPosition_{0.0f};
    glm::quat connectedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lurno
