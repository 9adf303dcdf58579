// A box that agents path round: while the component is enabled and its object active, the box
// is cut out of its scene's navigation mesh (NavMeshSurface), and switching it off lets paths
// through again. A car's body carries one, switched off while someone drives it.
//
// The box follows the object: once it has moved more than `moveThreshold` (or turned more than
// a few degrees), it is cut again where it now stands. Only the object's yaw turns the box.
#pragma once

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

    // Cut into the mesh now (false while disabled, or before the scene's mesh is built).
    bool isCarving() const { return id_ != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class NavMeshSurface;
    // Cuts the box where the object stands, or moves the cut there.
    void Carve(NavMeshSurface& surface);
    void Uncarve();

    NavMeshObstacleId id_ = 0;
    Handle<NavMeshSurface> surface_;
    const NavMesh* carvedInto_ = nullptr;
    glm::vec3 carvedCentre_{0.0f};
    float carvedYaw_ = 0.0f;
};

}  // namespace lurno
