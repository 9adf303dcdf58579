// Keeps a follow camera out of walls: a small sphere swept from the point the camera orbits
// (its pivot) towards where the camera wants to be; when the sphere meets something solid the
// camera is pulled in to just before it. Triggers, objects tagged "Player" (the avatar) and the
// followed body are looked through, so neither the car nor the driver ever pushes the camera
// into the car.
//
// A pure query on the current physics world: with no world, or with the camera on the pivot,
// the wanted position comes back unchanged.
#pragma once

#include <glm/vec3.hpp>

namespace lurno {

class Rigidbody;

class CameraWallClip {
public:
    static constexpr float kRadius = 0.1f;  // m
    static constexpr const char* kIgnoredTag = "Player";

    // Where the camera may stand on the line from `pivot` to `wanted`: `wanted` when the way is
    // clear, else the sphere's centre where it first touches a solid collider. `followed` (may
    // be null) is the body of the followed vehicle.
    static glm::vec3 Resolve(const glm::vec3& pivot, const glm::vec3& wanted,
                             const Rigidbody* followed, float radius = kRadius);
};

}  // namespace lurno
