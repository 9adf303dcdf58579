// Keeps its object (a camera) behind and above a target: it looks at a point `height` above the
// target's feet from `distance` away, pitched down by `pitch`. The point it looks at follows
// smoothly; when the target walks away from the camera, the camera swings round behind it.
// A sphere cast from the look point keeps it in front of walls. With `touchOrbit`, a finger
// dragged across the 3D view (not on the interface) turns the camera round the target.
// Without a target it stays where it is.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class FollowCamera : public Component {
    LURNO_COMPONENT(FollowCamera)
public:
    Handle<GameObject> target;
    float distance = 3.2f;         // metres from the look point
    float height = 1.55f;          // look point above the target's position, metres
    float pitch = 14.0f;           // degrees down
    float followRate = 8.0f;       // 1/s: how fast the look point catches up
    float swingRate = 1.2f;        // 1/s: how fast the camera swings behind a walking target
    float collisionRadius = 0.2f;  // metres kept from walls
    float minimumDistance = 0.4f;  // metres
    bool touchOrbit = true;
    float orbitDegreesPerPixel = 0.25f;

    // Follows `newTarget` from now on, catching up at `moveSpeed` and swinging round behind it at
    // `turnSpeed` (both 1/s; 0 never swings), from where the camera is now.
    void Retarget(GameObject& newTarget, float moveSpeed, float turnSpeed);
    // Puts the camera straight behind the target now, with no smoothing.
    void SnapBehind();
    float yaw() const { return yaw_; }

protected:
    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Orbit();
    void Place(const glm::vec3& lookPoint);

    float yaw_ = 0.0f;
    float orbitPitch_ = 0.0f;
    glm::vec3 lookPoint_{0.0f};
    bool placed_ = false;
};

}  // namespace lurno
