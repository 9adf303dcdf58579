// Walks its object over its scene's navigation mesh (NavMeshSurface) to a destination.
//
// SetDestination() plans a path at once when the mesh is built (else the request stays
// pending until it is); every Update the agent then turns its velocity towards the next
// corner, at most `acceleration` a second, slowing down for the last corner when
// `autoBraking`, and stops within `stoppingDistance` of the end. It moves the object's position
// along the surface when `updatePosition` is set; rotation is never driven, so the character
// that owns the object turns itself, reading desiredVelocity(). A path is planned again when
// the mesh changes under it (an obstacle switched on or off) and when something else moved the
// object away from where the agent put it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace lurno {

class NavMeshSurface;

class NavMeshAgent : public Component {
    LURNO_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;             // m/s along the path
    float acceleration = 8.0f;      // m/s²
    float stoppingDistance = 0.0f;  // m short of the destination where it stops
    bool autoBraking = true;
    bool updatePosition = true;
    // Paths are planned from and to points within this of the mesh, m.
    float sampleDistance = 2.0f;

    // Plans a path to `target`. False, with no path, when the agent or the target is off the
    // mesh; true when a path (complete or partial) was planned, or when the request waits for
    // the mesh to be built (pathPending()).
    bool SetDestination(glm::vec3 target);
    // Drops the path; the agent stops.
    void ResetPath();
    // Puts the agent at `position` (taken to the mesh) at once, with no path. False when the
    // position is off the mesh; the agent then stays where it was.
    bool Warp(glm::vec3 position);

    // The end of the path (the reachable point nearest to what was asked), or what was asked
    // while the request is pending.
    glm::vec3 destination() const { return destination_; }
    // Towards the next corner at `speed`, braking at the end: what the agent wants to move by.
    glm::vec3 desiredVelocity() const { return desiredVelocity_; }
    // What it moved by this frame, m/s.
    glm::vec3 velocity() const { return velocity_; }
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return !path_.corners.empty(); }
    bool pathPending() const { return pending_; }
    // Complete, partial, or invalid (also when there is no path).
    NavMeshPathStatus pathStatus() const { return path_.status; }
    const NavMeshPath& path() const { return path_; }
    // The agent stands on its scene's built mesh.
    bool isOnNavMesh() const;
    // Where the agent is (its object's position once it moved it).
    glm::vec3 nextPosition() const { return position_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    NavMesh* Mesh() const;
    bool Plan(NavMesh& mesh);
    void Steer(NavMesh& mesh, float dt);

    glm::vec3 requested_{0.0f};
    glm::vec3 destination_{0.0f};
    glm::vec3 position_{0.0f};
    glm::vec3 desiredVelocity_{0.0f};
    glm::vec3 velocity_{0.0f};
    NavMeshPath path_;
    size_t corner_ = 0;  // the corner the agent walks towards
    bool pending_ = false;
    bool placed_ = false;  // position_ is where the agent last put its object
    unsigned meshVersion_ = 0;
    const NavMesh* plannedOn_ = nullptr;
};

}  // namespace lurno
