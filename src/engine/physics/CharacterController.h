// A walking body that is moved, not pushed: a capsule standing upright on its object's
// position, moved by Move(delta) against the solid colliders of the world. It slides along
// walls, climbs steps up to `stepOffset`, walks up slopes up to `slopeLimit` and is stopped by
// steeper ones, and stays on the ground going down slopes and stairs. Motion is swept, so a
// long step (a slow frame, a fall) never passes through a floor or a wall. Gravity is the
// caller's: it adds its fall to the delta it passes in.
//
// The controller is not a collider: bodies and other queries do not see it. Its own object's
// components receive OnTriggerEnter/OnTriggerExit (with the trigger collider) when the capsule
// starts and stops overlapping trigger colliders; the overlap is checked after every Move.
// Do not give the controller's object solid colliders of its own: the sweeps would hit them.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"

namespace lurno {

class BoxCollider;
class Collider;

class CharacterController : public Component {
    LURNO_COMPONENT(CharacterController)
public:
    // What the last Move touched, as bits.
    enum CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    float height = 1.8f;                 // metres, end to end
    float radius = 0.3f;                 // metres
    glm::vec3 center{0.0f, 0.9f, 0.0f};  // capsule centre from the object's position, world axes
    // Gap kept between the capsule and what it touches, metres.
    float skinWidth = 0.02f;
    float slopeLimit = 45.0f;  // degrees from level
    float stepOffset = 0.3f;   // metres
    uint32_t collisionMask = Physics::kAllLayers;

    // Moves by `delta` (world metres) as far as the world allows; returns what was touched.
    // A delta that is not finite, or a Move while the controller is switched off or its object
    // inactive, is logged and ignored.
    unsigned Move(const glm::vec3& delta);

    // Standing on walkable ground after the last Move.
    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    // Movement of the last Move divided by the frame time, m/s.
    glm::vec3 velocity() const { return velocity_; }
    // Up when not grounded.
    glm::vec3 groundNormal() const { return groundNormal_; }
    // Trigger colliders the capsule overlaps now, and whether `trigger` is one of them.
    int triggerCount() const { return static_cast<int>(triggers_.size()); }
    bool IsInTrigger(const Collider& trigger) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Hit {
        bool found = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec3 point{0.0f};
    };
    struct Landing {
        bool hit = false;
        bool walkable = false;
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };

    // Centres of the capsule's end spheres for a foot position.
    glm::vec3 Bottom(const glm::vec3& foot) const;
    glm::vec3 Top(const glm::vec3& foot) const;
    float SegmentHalf() const;
    // First solid surface met moving the capsule from `foot` along unit `direction`.
    Hit Sweep(const glm::vec3& foot, const glm::vec3& direction, float distance,
              bool wholeCapsule) const;
    // Moves vertically by `amount` (up when positive) until something stops it.
    float MoveVertical(glm::vec3& foot, float amount, Hit* hit) const;
    // Collide and slide across the ground plane (and up walkable slopes).
    void Slide(glm::vec3& foot, glm::vec3 motion, unsigned& flags) const;
    // Lowers the capsule by up to `amount` and says what it came to rest on.
    Landing Descend(glm::vec3& foot, float amount, float snap) const;
    glm::vec3 SurfaceNormal(const Hit& hit, const glm::vec3& foot) const;
    bool Walkable(const glm::vec3& normal) const;
    // Moves the foot out of solid boxes the capsule sits inside (other shapes are left to the
    // sweeps).
    void Depenetrate(glm::vec3& foot);
    // The shortest move that takes the capsule at `foot` clear of `box`, zero when clear.
    glm::vec3 OutOf(const BoxCollider& box, const glm::vec3& foot) const;
    void UpdateTriggers();

    bool grounded_ = false;
    unsigned flags_ = None;
    glm::vec3 velocity_{0.0f};
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    std::vector<Handle<Collider>> triggers_;
    std::vector<Collider*> overlaps_;
};

}  // namespace lurno
