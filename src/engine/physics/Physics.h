// Scene queries against the current PhysicsWorld: rays, sphere sweeps and overlaps.
//
// Every query takes a layer mask (bit n = GameObject layer n), a trigger rule, and an optional
// body whose colliders are skipped (a car looking at the world past its own body). With no
// current world every query finds nothing. Collider and Rigidbody pointers in the results stay
// valid until the end of the frame. Queries see changes made earlier in the same frame (new
// and removed colliders, bodies moved through their Transform); a static collider moved by game
// code is seen from the next fixed step.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lurno {

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction {
    Ignore,   // triggers are invisible to the query
    Collide,  // triggers are hit like solid colliders
};

struct RaycastHit {
    glm::vec3 point{0.0f};   // world
    glm::vec3 normal{0.0f};  // world, unit, facing the query
    float distance = 0.0f;   // metres from the origin along the direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr when static
    // Triangle of a triangle MeshCollider or terrain cell triangle; -1 for other shapes.
    int triangleIndex = -1;
    // Weights of the triangle's three corners at the hit point (triangle hits only).
    glm::vec3 barycentricCoordinate{0.0f};
    // Interpolated from the mesh's uv array; (0, 0) when there is none or not a mesh hit.
    glm::vec2 textureCoord{0.0f};
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // A direction of zero length is logged and finds nothing; the direction need not be unit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                        const Rigidbody* ignoreBody = nullptr);
    // Every hit along the ray, nearest first, written to `hits` (cleared first); returns count.
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                          std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                          uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                          const Rigidbody* ignoreBody = nullptr);
    // Sweeps a sphere from `origin`; the first surface it touches. A sphere that already
    // overlaps something at the start reports it at distance 0.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                           const Rigidbody* ignoreBody = nullptr);

    // Colliders overlapping the shape, each once, written to `out` (cleared first); returns
    // the count.
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                             uint32_t layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                             const Rigidbody* ignoreBody = nullptr);
    static int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                          const glm::quat& orientation, std::vector<Collider*>& out,
                          uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                          const Rigidbody* ignoreBody = nullptr);
    // A capsule between the centres of its two end spheres.
    static int OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                              std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                              const Rigidbody* ignoreBody = nullptr);

    // Gravity of the current world, m/s² (0, -9.81, 0) by default; zero with no world.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);

    // Layers that never collide with each other (queries still see both). The colliders of a
    // body collide as the layer of the body's object; layers are read when a collider or body
    // joins the world.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace lurno
