/*
 * Keeps one box-shaped cut in the navigation mesh in step with its object. Enabling puts the
 * obstacle on the shared Live() list, which the surface walks each LateUpdate to call Carve; that
 * times how long the box has stood still and adds, moves or drops the cut. An id_ of 0 means no
 * cut.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"

namespace lurno {

namespace {

constexpr float kTurnThresholdDegrees = 3.0f;

float YawOf(const Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other),
      center(other.center),
      size(other.size),
      moveThreshold(other.moveThreshold),
      carveOnlyStationary(other.carveOnlyStationary),
      timeToStationary(other.timeToStationary) {}

std::vector<NavMeshObstacle*>& NavMeshObstacle::Live() {
    static std::vector<NavMeshObstacle*> live;
    return live;
}

void NavMeshObstacle::OnEnable() {
    Live().push_back(this);
    seen_ = false;
}

void NavMeshObstacle::OnDisable() {
    std::erase(Live(), this);
    Uncarve();
}

void NavMeshObstacle::Carve(NavMeshSurface& surface, float deltaTime) {
    NavMesh* mesh = surface.navMesh();
    if (mesh == nullptr) {
        return;
    }
    const Transform& t = transform();
    const glm::vec3 centre = t.TransformPoint(center);
    const float yaw = YawOf(t);
    // The remainder takes the short way round: from 179 to -179 degrees is a turn of 2, not 358.
    const auto movedFrom = [&](glm::vec3 from, float fromYaw) {
        return glm::distance(centre, from) > moveThreshold ||
               std::abs(std::remainder(yaw - fromYaw, 360.0f)) > kTurnThresholdDegrees;
    };
    // The seen pose changes only here, so slow drift adds up: at 0.04 m a frame, the third frame
    // passes 0.1.
    if (!seen_ || movedFrom(seenCentre_, seenYaw_)) {
        seen_ = true;
        seenCentre_ = centre;
        seenYaw_ = yaw;
        stillFor_ = 0.0f;
    } else {
        stillFor_ += deltaTime;
    }
    if (carveOnlyStationary && stillFor_ < timeToStationary) {
        if (id_ != 0 && movedFrom(carvedCentre_, carvedYaw_)) {
            Uncarve();
        }
        return;
    }
    if (id_ != 0 && carvedInto_ == mesh && !movedFrom(carvedCentre_, carvedYaw_)) {
        return;
    }
    Uncarve();
    // Takes half sizes. If it returns 0, the next Carve tries again.
    id_ = mesh->AddObstacle(centre, 0.5f * size * glm::abs(t.worldScale()), yaw);
    if (id_ != 0) {
        surface_ = surface;
        carvedInto_ = mesh;
        carvedCentre_ = centre;
        carvedYaw_ = yaw;
    }
}

void NavMeshObstacle::Uncarve() {
    NavMeshSurface* surface = surface_.Get();
    // The id means something only in the mesh that gave it.
    if (id_ != 0 && surface != nullptr && surface->navMesh() == carvedInto_ &&
        carvedInto_ != nullptr) {
        surface->navMesh()->RemoveObstacle(id_);
    }
    id_ = 0;
    carvedInto_ = nullptr;
    surface_ = {};
}

}  // namespace lurno
