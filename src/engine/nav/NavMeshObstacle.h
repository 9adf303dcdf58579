// A box that agents path round: while the component is enabled and its object active, the box
// is cut out of its scene's navigation mesh (NavMeshSurface), and switching it off lets paths
// through again. A car's body carries one, switched off while someone drives it.
//
// The box follows the object: once it has moved more than `moveThreshold` (or turned more than
// a few degrees), it is cut again where it now stands. With `carveOnlyStationary` (the default)
// a moving box is not cut at all, so that driving cars cost no rebuilding: it is cut once it
// has stood still for `timeToStationary` seconds. Only the object's yaw turns the box. The
// scene's NavMeshSurface places and moves the cuts in its LateUpdate, so a change made in any
// Update is in the mesh for the next frame's paths.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace lurno {

class NavMeshSurface;

class NavMeshObstacle : public Component {
    LURNO_COMPONENT(NavMeshObstacle)
public:
    NavMeshObstacle() = default;
    // A copy is carved on its own once it is live.
    NavMeshObstacle(const NavMeshObstacle& other);

    glm::vec3 center{0.0f};  // local
    glm::vec3 size{1.0f};    // local, metres
    float moveThreshold = 0.1f;
    bool carveOnlyStationary = true;
    float timeToStationary = 0.5f;

    // Cut into the mesh now (false while disabled, or before the scene's mesh is built).
    bool isCarving() const { return id_ != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;
    // The enabled obstacles of every scene.
    static std::vector<NavMeshObstacle*>& Live();
    // Cuts the box into the surface's mesh where the object stands, or moves the cut there.
    void Carve(NavMeshSurface& surface, float deltaTime);
    void Uncarve();

    NavMeshObstacleId id_ = 0;
    Handle<NavMeshSurface> surface_;
    const NavMesh* carvedInto_ = nullptr;
    glm::vec3 carvedCentre_{0.0f};
    float carvedYaw_ = 0.0f;
    // Where the box stood when it last moved, and for how long it has stood there since.
    bool seen_ = false;
    glm::vec3 seenCentre_{0.0f};
    float seenYaw_ = 0.0f;
    float stillFor_ = 0.0f;
};

}  // namespace lurno
