/*
 * Steers an agent along a planned path, one step a frame. Plan() fills the path from position_,
 * and Steer() moves corner_ through it, easing the velocity towards that corner and writing the
 * result to both position_ and the transform. Update() compares those two first, so a move made
 * elsewhere is noticed and the path planned afresh before steering. A destination given before the
 * mesh exists waits in requested_ until an Update() finds the mesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"

namespace lurno {

namespace {

// Closer than this across, a corner counts as reached.
constexpr float kCornerReached = 0.05f;
// Moved by something else by more than this, the agent takes the new position as its own.
constexpr float kMovedAway = 0.01f;
constexpr float kOnMeshDistance = 0.5f;

glm::vec3 Across(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

NavMesh* NavMeshAgent::Mesh() const {
    NavMeshSurface* surface = NavMeshSurface::ForScene(gameObject().scene());
    return surface != nullptr ? surface->navMesh() : nullptr;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    LURNO_FAIL_IF_V(!isActiveAndEnabled(), false,
                    "NavMeshAgent on \"{}\": a destination for an agent that is not active",
                    gameObject().name());
    requested_ = target;
    destination_ = target;
    NavMesh* mesh = Mesh();
    if (mesh == nullptr) {
        path_ = {};
        pending_ = true;
        return true;
    }
    // Planning starts from position_, which is out of date here if the object moved since the last
    // Update().
    position_ = transform().position();
    placed_ = true;
    return Plan(*mesh);
}

void NavMeshAgent::ResetPath() {
    path_ = {};
    corner_ = 0;
    pending_ = false;
    desiredVelocity_ = glm::vec3(0.0f);
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavMesh* mesh = Mesh();
    glm::vec3 onMesh;
    if (mesh == nullptr || !mesh->SamplePosition(position, sampleDistance, onMesh)) {
        return false;
    }
    ResetPath();
    // Set together with the transform, so that the next Update() does not take the jump for an
    // outside move.
    position_ = onMesh;
    placed_ = true;
    transform().SetPosition(onMesh);
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (path_.corners.empty() || corner_ >= path_.corners.size()) {
        return 0.0f;
    }
    float distance = glm::distance(position_, path_.corners[corner_]);
    for (size_t i = corner_ + 1; i < path_.corners.size(); ++i) {
        distance += glm::distance(path_.corners[i - 1], path_.corners[i]);
    }
    return distance;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMesh* mesh = Mesh();
    glm::vec3 hit;
    return mesh != nullptr && mesh->SamplePosition(transform().position(), kOnMeshDistance, hit);
}

bool NavMeshAgent::Plan(NavMesh& mesh) {
    pending_ = false;
    plannedOn_ = &mesh;
    meshVersion_ = mesh.version();
    if (!mesh.CalculatePath(position_, requested_, path_, sampleDistance)) {
        ResetPath();
        return false;
    }
    destination_ = path_.corners.back();
    // Corner 0 is the start itself, so walking begins at corner 1; a path of a single corner keeps
    // 0.
    corner_ = std::min<size_t>(1, path_.corners.size() - 1);
    return true;
}

void NavMeshAgent::OnEnable() {
    placed_ = false;
}

void NavMeshAgent::Update() {
    NavMesh* mesh = Mesh();
    if (mesh == nullptr) {
        desiredVelocity_ = velocity_ = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 here = transform().position();
    const bool moved = !placed_ || glm::distance(here, position_) > kMovedAway;
    if (moved) {
        position_ = here;
        placed_ = true;
    }
    // The mesh is compared by address as well as by version, since two meshes can carry the same
    // version number.
    if (pending_ ||
        (hasPath() && (moved || plannedOn_ != mesh || meshVersion_ != mesh->version()))) {
        Plan(*mesh);
    }
    Steer(*mesh, Time::deltaTime());
}

void NavMeshAgent::Steer(NavMesh& mesh, float dt) {
    if (!hasPath()) {
        desiredVelocity_ = glm::vec3(0.0f);
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const size_t last = path_.corners.size() - 1;
    // Height is ignored here, and the last corner is never passed, so corner_ stays a valid index.
    while (corner_ < last &&
           glm::length(Across(path_.corners[corner_] - position_)) < kCornerReached) {
        ++corner_;
    }
    const float remaining = remainingDistance();
    const glm::vec3 toCorner = path_.corners[corner_] - position_;
    const float cornerDistance = glm::length(toCorner);
    // The second test also guards the division by cornerDistance below. Stopping keeps the path,
    // so hasPath() stays true.
    if (remaining <= stoppingDistance || cornerDistance < 1e-4f) {
        desiredVelocity_ = glm::vec3(0.0f);
        velocity_ = glm::vec3(0.0f);
        return;
    }
    float wanted = speed;
    // From v² = 2ad, the speed that can still be braked away in the distance left: at 8 m/s², 1 m
    // allows 4 m/s and leaves a speed of 3.5 alone, while 0.25 m allows 2 m/s.
    if (autoBraking && corner_ == last) {
        wanted = std::min(
            wanted, std::sqrt(2.0f * acceleration * std::max(0.0f, remaining - stoppingDistance)));
    }
    desiredVelocity_ = toCorner / cornerDistance * wanted;
    const glm::vec3 change = desiredVelocity_ - velocity_;
    const float step = acceleration * dt;
    // At 8 m/s² a frame of 0.1 s changes the velocity by at most 0.8 m/s. With dt at zero or
    // above, a zero change takes the first branch and is not divided by its length.
    velocity_ = glm::length(change) <= step ? desiredVelocity_
                                            : velocity_ + change / glm::length(change) * step;
    if (!updatePosition || dt <= 0.0f) {
        return;
    }
    glm::vec3 move = velocity_ * dt;
    // Never past the corner in one step: the next corner may lie round a wall.
    if (glm::length(move) > cornerDistance) {
        move = toCorner;
    }
    glm::vec3 moved;
    if (mesh.MoveAlongSurface(position_, position_ + move, moved)) {
        position_ = moved;
        transform().SetPosition(position_);
    }
}

}  // namespace lurno
