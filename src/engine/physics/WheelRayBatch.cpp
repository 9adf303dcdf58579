#include "engine/physics/WheelRayBatch.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsState.h"

namespace lurno {

namespace {

// What the broad phase finds in the box around the rays, in its own order.
class CandidateCollector : public btBroadphaseAabbCallback {
public:
    CandidateCollector(const WheelRay& filter, std::vector<const btCollisionObject*>& found)
        : filter_(filter), found_(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter_.Accepts(object)) {
            found_.push_back(object);
        }
        return true;
    }

private:
    const WheelRay& filter_;
    std::vector<const btCollisionObject*>& found_;
};

template <typename Triangle>
class TriangleCollector : public btTriangleCallback {
public:
    explicit TriangleCollector(std::vector<Triangle>& out) : out_(out) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        out_.push_back({{triangle[0], triangle[1], triangle[2]}, partId, triangleIndex});
    }

private:
    std::vector<Triangle>& out_;
};

// Bullet's own bridge from a mesh's triangle test to the ray's result, as its world ray test
// builds it for a triangle mesh.
class TriangleBridge : public btTriangleRaycastCallback {
public:
    TriangleBridge(const btVector3& from, const btVector3& to, WheelRay& ray,
                   const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, ray.m_flags), ray_(ray), object_(object) {
        m_hitFraction = ray.m_closestHitFraction;
    }

    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        const btVector3 hitNormalWorld = object_.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult result(&object_, &shapeInfo, hitNormalWorld, hitFraction);
        return ray_.addSingleResult(result, true);
    }

private:
    WheelRay& ray_;
    const btCollisionObject& object_;
};

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

}  // namespace

bool WheelRay::Accepts(const btCollisionObject* object) const {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0 &&
           object->getUserIndex() != 0 && BodyOf(object) != self_;
}

bool WheelRay::SameHit(const WheelRay& other) const {
    if (m_collisionObject != other.m_collisionObject) {
        return false;
    }
    if (m_collisionObject == nullptr) {
        return true;
    }
    return std::bit_cast<uint32_t>(m_closestHitFraction) ==
               std::bit_cast<uint32_t>(other.m_closestHitFraction) &&
           childIndex == other.childIndex && SameBits(hitNormal, other.hitNormal);
}

void WheelRayBatch::Cast(const btCollisionWorld& world, WheelRay* const* rays, int count) {
    if (count <= 0) {
        return;
    }
    btVector3 low = rays[0]->from();
    btVector3 high = low;
    for (int i = 0; i < count; ++i) {
        low.setMin(rays[i]->from());
        low.setMin(rays[i]->to());
        high.setMax(rays[i]->from());
        high.setMax(rays[i]->to());
    }
    objects_.clear();
    CandidateCollector collector(*rays[0], objects_);
    const_cast<btCollisionWorld&>(world).getBroadphase()->aabbTest(low, high, collector);

    candidates_.clear();
    triangles_.clear();
    for (const btCollisionObject* object : objects_) {
        Candidate candidate{object, false, 0, 0};
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            Gather(candidate, rays, count);
        }
        candidates_.push_back(candidate);
    }

    for (int i = 0; i < count; ++i) {
        WheelRay& ray = *rays[i];
        const btTransform from(btQuaternion::getIdentity(), ray.from());
        const btTransform to(btQuaternion::getIdentity(), ray.to());
        for (const Candidate& candidate : candidates_) {
            // Where Bullet's traversal would stop: nothing comes nearer than the ray's start.
            if (ray.m_closestHitFraction == btScalar(0)) {
                break;
            }
            const btCollisionObject& object = *candidate.object;
            const bool others = TestExactParts(
                object, ray.from(), ray.to(),
                [&ray, &object](int child, btScalar fraction, const btVector3& normal) {
                    ray.Take(&object, child, fraction, normal);
                });
            if (!others) {
                continue;
            }
            if (candidate.gathered) {
                TestTriangles(candidate, ray);
            } else {
                btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object),
                                                object.getCollisionShape(),
                                                object.getWorldTransform(), ray);
            }
        }
        if (check_) {
            Check(world, ray);
        }
    }
}

void WheelRayBatch::Gather(Candidate& candidate, WheelRay* const* rays, int count) {
    const btCollisionObject& object = *candidate.object;
    // The rays in the mesh's frame, worked out as Bullet's world ray test does.
    const btTransform toObject = object.getWorldTransform().inverse();
    btVector3 low = toObject * rays[0]->from();
    btVector3 high = low;
    for (int i = 0; i < count; ++i) {
        for (const btVector3& end : {rays[i]->from(), rays[i]->to()}) {
            const btVector3 local = toObject * end;
            low.setMin(local);
            high.setMax(local);
        }
    }
    // The box query walks the mesh's tree in the order the ray query does and meets every
    // triangle a ray inside the box can meet, so a ray tested against them in gather order
    // keeps the hit Bullet keeps, even where two triangles tie.
    candidate.gathered = true;
    candidate.firstTriangle = static_cast<int>(triangles_.size());
    TriangleCollector<Triangle> collector(triangles_);
    static_cast<const btConcaveShape*>(object.getCollisionShape())
        ->processAllTriangles(&collector, low, high);
    candidate.triangleCount = static_cast<int>(triangles_.size()) - candidate.firstTriangle;
}

void WheelRayBatch::TestTriangles(const Candidate& candidate, WheelRay& ray) const {
    if (candidate.triangleCount == 0) {
        return;
    }
    const btCollisionObject& object = *candidate.object;
    const btTransform toObject = object.getWorldTransform().inverse();
    TriangleBridge bridge(toObject * ray.from(), toObject * ray.to(), ray, object);
    for (int t = candidate.firstTriangle; t < candidate.firstTriangle + candidate.triangleCount;
         ++t) {
        Triangle triangle = triangles_[static_cast<size_t>(t)];
        bridge.processTriangle(triangle.vertices, triangle.part, triangle.index);
    }
}

void WheelRayBatch::Check(const btCollisionWorld& world, const WheelRay& ray) {
    WheelRay alone(ray.from(), ray.to(), ray.self());
    alone.Cast(world);
    ++checkedRays_;
    if (!ray.SameHit(alone)) {
        ++mismatches_;
        Log::Warning(
            "PhysicsWorld: a batched wheel ray met {} at {} where the world's ray met {} at {}",
            static_cast<const void*>(ray.m_collisionObject), ray.m_closestHitFraction,
            static_cast<const void*>(alone.m_collisionObject), alone.m_closestHitFraction);
    }
}

}  // namespace lurno
