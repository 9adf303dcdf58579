// Internal: the suspension rays of one body's wheels, cast together. The wheels of a car sit a
// metre or two apart, so one broad-phase query over the box around all their rays and one
// gather of the triangles of each mesh in that box serve all of them. Each ray then keeps only
// the objects and triangles whose bounds Bullet's own ray traversal would enter (the same box
// tests on the same bounds) and tests those triangles with Bullet's own triangle test, in the
// order its traversal meets them. A batched ray therefore finds exactly what Bullet's world ray
// finds: the same object, part, fraction and normal, bit for bit; the triangle test accepts
// hits a hair outside a triangle, so the bounds tests are part of the answer, not only a
// shortcut. Shapes other than quantized triangle meshes are left to Bullet's single-object ray
// test, ray by ray.
//
// In check mode every ray is cast again through the world's ray test and the two results are
// compared; the counts tell a test whether they ever differed.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ExactRay.h"

namespace lurno {

struct BodyState;

// A wheel's suspension ray: sees everything but the wheel's own body and triggers, and keeps
// the nearest hit.
class WheelRay : public ExactPartsRay<WheelRay> {
public:
    WheelRay() : ExactPartsRay(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
    WheelRay(const btVector3& from, const btVector3& to, const BodyState* self)
        : ExactPartsRay(from, to), self_(self) {}

    bool Accepts(const btCollisionObject* object) const;

    void Take(const btCollisionObject* object, int child, btScalar fraction,
              const btVector3& normal) {
        if (fraction < m_closestHitFraction) {
            m_closestHitFraction = fraction;
            m_collisionObject = object;
            childIndex = child;
            hitNormal = normal.normalized();
        }
    }

    // Alone, through the world's ray test. Casts between its own copies of the ends: handing
    // the world the caller's vectors would take their address and keep the whole wheel frame
    // out of registers.
    void Cast(const btCollisionWorld& world) { world.rayTest(from_, to_, *this); }
    btVector3 HitPoint() const { return from_.lerp(to_, m_closestHitFraction); }
    const btVector3& from() const { return from_; }
    const btVector3& to() const { return to_; }
    const BodyState* self() const { return self_; }
    // The same hit, bit for bit.
    bool SameHit(const WheelRay& other) const;

    int childIndex = -1;
    btVector3 hitNormal{0, 1, 0};

private:
    const BodyState* self_ = nullptr;
};

class WheelRayBatch {
public:
    // Casts `count` rays that share one `self`. Keeps its buffers between calls: after the
    // first steps nothing is allocated.
    void Cast(const btCollisionWorld& world, WheelRay* const* rays, int count);

    void SetCheck(bool on) { check_ = on; }
    bool check() const { return check_; }
    std::uint64_t checkedRays() const { return checkedRays_; }
    std::uint64_t mismatches() const { return mismatches_; }

private:
    struct Triangle {
        btVector3 vertices[3];
        int part;
        int index;
        // The bounds of the tree leaf that holds it, quantized and as Bullet unpacks them.
        unsigned short leafMin[3];
        unsigned short leafMax[3];
        btVector3 leafLow;
        btVector3 leafHigh;
    };
    struct Candidate {
        const btCollisionObject* object;
        btVector3 boundsMin;  // the broad phase's bounds of the object
        btVector3 boundsMax;
        bool gathered;         // a triangle mesh whose triangles in the box are in triangles_
        btTransform toObject;  // world to the mesh's frame, once gathered
        int firstTriangle;
        int triangleCount;
    };

    void Gather(Candidate& candidate, WheelRay* const* rays, int count);
    void TestTriangles(const Candidate& candidate, WheelRay& ray) const;
    void Check(const btCollisionWorld& world, const WheelRay& ray);

    std::vector<Candidate> objects_;  // what the broad phase found, in its order
    std::vector<Triangle> triangles_;
    bool check_ = false;
    std::uint64_t checkedRays_ = 0;
    std::uint64_t mismatches_ = 0;
};

}  // namespace lurno
