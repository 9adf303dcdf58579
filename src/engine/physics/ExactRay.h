// Internal: exact ray hits on boxes and spheres. Bullet's general convex ray test misses
// large boxes (a long road seen from a wheel) now and then and returns normals a degree or
// two off; at road speeds a tilted normal reads as suspension travel. Ray queries therefore
// test box and sphere parts here, in closed form, and leave only the other shapes to Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace lurno {

bool IsExactShape(const btCollisionShape& shape);

// The shape of part `childIndex` of `object` (the object's own shape when not compound) and
// its world pose; nullptr when the index names no part.
const btCollisionShape* PartShape(const btCollisionObject& object, int childIndex,
                                  btTransform& pose);

// Ray from→to against a box or sphere at `pose`: the hit's fraction along the ray and world
// normal. A ray starting inside the solid sees nothing of it.
bool ExactRayTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);

// Calls report(childIndex, fraction, normal) for every exact part of `object` the ray hits
// (childIndex -1 for a non-compound object). Returns true when the object also has parts
// Bullet must test itself.
template <typename Report>
bool TestExactParts(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                    Report&& report) {
    const btCollisionShape* shape = object.getCollisionShape();
    btScalar fraction;
    btVector3 normal;
    if (!shape->isCompound()) {
        if (!IsExactShape(*shape)) {
            return true;
        }
        if (ExactRayTest(*shape, object.getWorldTransform(), from, to, fraction, normal)) {
            report(-1, fraction, normal);
        }
        return false;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    bool others = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!IsExactShape(*child)) {
            others = true;
            continue;
        }
        const btTransform pose = object.getWorldTransform() * compound->getChildTransform(i);
        if (ExactRayTest(*child, pose, from, to, fraction, normal)) {
            report(i, fraction, normal);
        }
    }
    return others;
}

// A ray callback that tests box and sphere parts exactly and leaves the rest to Bullet. Derived
// supplies Accepts(object), which objects the ray may see, and Take(object, childIndex,
// fraction, worldNormal), which keeps a hit; both the exact and Bullet's hits go to Take.
template <typename Derived>
class ExactPartsRay : public btCollisionWorld::RayResultCallback {
public:
    ExactPartsRay(const btVector3& from, const btVector3& to) : from_(from), to_(to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* self = const_cast<Derived*>(static_cast<const Derived*>(this));
        if (!self->Accepts(object)) {
            return false;
        }
        return TestExactParts(
            *object, from_, to_,
            [self, object](int child, btScalar fraction, const btVector3& normal) {
                self->Take(object, child, fraction, normal);
            });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const int index =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* object = result.m_collisionObject;
        btTransform pose;
        const btCollisionShape* part = PartShape(*object, index, pose);
        if (part != nullptr && IsExactShape(*part)) {
            return m_closestHitFraction;  // already tested exactly
        }
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        static_cast<Derived*>(this)->Take(object, index, result.m_hitFraction, normal);
        return m_closestHitFraction;
    }

protected:
    btVector3 from_;
    btVector3 to_;
};

}  // namespace lurno
