/*
 * Casts a group of wheel rays in two stages. The first makes one broad-phase query for the box
 * around all of them and, for each quantized triangle mesh found, collects the triangles in that
 * box once, in the mesh's own frame. The second takes the rays one at a time through the found
 * objects, where every accepted hit lowers the ray's m_closestHitFraction and so narrows what
 * later tests can accept. Both stages share the object and triangle lists, and an object refers to
 * its triangles by index range, so collecting must end before the first ray is tested.
 */
#include "engine/physics/WheelRayBatch.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsState.h"

namespace lurno {

namespace {

// What the broad phase finds in the box around the rays, in its own order, with the bounds
// its ray traversal tests.
template <typename Candidate>
class CandidateCollector : public btBroadphaseAabbCallback {
public:
    CandidateCollector(const WheelRay& filter, std::vector<Candidate>& found)
        : filter_(filter), found_(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter_.Accepts(object)) {
            // This cast holds only while the world's broad phase is a btDbvtBroadphase. The tree
            // leaf's volume can be larger than the proxy's own bounds, and it is the leaf that the
            // ray traversal tests.
            const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
            // Starts as not gathered, so an object that Gather skips or gives up on goes to
            // Bullet's single-object test.
            found_.push_back(
                {object, volume.Mins(), volume.Maxs(), false, btTransform::getIdentity(), 0, 0});
        }
        return true;
    }

private:
    const WheelRay& filter_;
    std::vector<Candidate>& found_;
};

// The triangles of the leaves the box query meets; their leaf bounds are filled in after.
template <typename Triangle>
class TriangleCollector : public btTriangleCallback {
public:
    explicit TriangleCollector(std::vector<Triangle>& out) : out_(out) {}

    // Copies the vertices, because Bullet reuses the array it passes in for the next triangle.
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        out_.push_back(
            {{triangle[0], triangle[1], triangle[2]}, partId, triangleIndex, {}, {}, {}, {}});
    }

private:
    std::vector<Triangle>& out_;
};

// A ray as Bullet's box tests take it: direction inverse, signs and length along the direction.
struct SlabRay {
    // The two ends must differ, since a zero direction cannot be normalized. A ray from (0, 1, 0)
    // to (0, 0.5, 0) gives direction (0, -1, 0), inverse (BT_LARGE_FLOAT, -1, BT_LARGE_FLOAT),
    // signs (0, 1, 0) and length 0.5.
    SlabRay(const btVector3& from, const btVector3& to) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            inverse[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT)
                                                           : btScalar(1) / direction[axis];
            // The sign picks the bound the ray reaches first on this axis: 0 for the low one, 1
            // for the high one.
            signs[axis] = inverse[axis] < btScalar(0);
        }
        length = direction.dot(to - from);
    }
    bool Enters(const btVector3& from, const btVector3& low, const btVector3& high) const {
        const btVector3 bounds[2] = {low, high};
        btScalar enter = 1;
        // The limit is the ray's whole length, not its nearest hit so far, so boxes behind a hit
        // still pass; the later tests turn those down by fraction.
        return btRayAabb2(from, inverse, signs, bounds, enter, 0, length);
    }
    btVector3 inverse;
    unsigned int signs[3];
    btScalar length;
};

const btQuantizedBvh* QuantizedTree(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    // Other shape types, scaled triangle meshes among them, give null here and are never gathered.
    if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        return nullptr;
    }
    auto* mesh =
        const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape));
    btOptimizedBvh* tree = mesh->getOptimizedBvh();
    return tree != nullptr && tree->isQuantized() ? tree : nullptr;
}

// Bullet's own bridge from a mesh's triangle test to the ray's result, as its world ray test
// builds it for a triangle mesh.
class TriangleBridge : public btTriangleRaycastCallback {
public:
    TriangleBridge(const btVector3& from, const btVector3& to, WheelRay& ray,
                   const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, ray.m_flags), ray_(ray), object_(object) {
        // Starting from the ray's nearest hit so far, not from 1, makes the triangle test drop
        // whatever lies farther than a hit on an earlier object.
        m_hitFraction = ray.m_closestHitFraction;
    }

    // Bullet stores the returned value as the new m_hitFraction, so each accepted hit tightens the
    // test for the triangles after it.
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        const btVector3 hitNormalWorld = object_.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult result(&object_, &shapeInfo, hitNormalWorld, hitFraction);
        // True says the normal is already in world space; the rotation above has seen to that.
        return ray_.addSingleResult(result, true);
    }

private:
    WheelRay& ray_;
    const btCollisionObject& object_;
};

// Compares x, y and z only, leaving out the fourth float. As bits, 0 and -0 count as different.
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
    // Both rays missed here, so their fraction, part and normal do not matter.
    if (m_collisionObject == nullptr) {
        return true;
    }
    return std::bit_cast<uint32_t>(m_closestHitFraction) ==
               std::bit_cast<uint32_t>(other.m_closestHitFraction) &&
           childIndex == other.childIndex && SameBits(hitNormal, other.hitNormal);
}

void WheelRayBatch::Cast(const btCollisionWorld& world, WheelRay* const* rays, int count) {
    // CastRays ends with a call that may carry no rays, and rays[0] is read just below.
    if (count <= 0) {
        return;
    }
    // The box grows from a real ray end, not from the origin, which would stretch it. Rays at x
    // -0.8 and 0.8, each running from y 1 down to y 0.5, give x from -0.8 to 0.8 and y from 0.5 to
    // 1.
    btVector3 low = rays[0]->from();
    btVector3 high = low;
    for (int i = 0; i < count; ++i) {
        low.setMin(rays[i]->from());
        low.setMin(rays[i]->to());
        high.setMax(rays[i]->from());
        high.setMax(rays[i]->to());
    }
    objects_.clear();
    triangles_.clear();
    // The first ray filters for all of them, which is right only because they share one self.
    CandidateCollector<Candidate> collector(*rays[0], objects_);
    const_cast<btCollisionWorld&>(world).getBroadphase()->aabbTest(low, high, collector);
    // Gather adds to triangles_ and never to objects_, so this reference stays valid throughout
    // the loop.
    for (Candidate& candidate : objects_) {
        if (QuantizedTree(*candidate.object) != nullptr) {
            Gather(candidate, rays, count);
        }
    }

    for (int i = 0; i < count; ++i) {
        WheelRay& ray = *rays[i];
        const btTransform from(btQuaternion::getIdentity(), ray.from());
        const btTransform to(btQuaternion::getIdentity(), ray.to());
        const SlabRay slab(ray.from(), ray.to());
        for (const Candidate& candidate : objects_) {
            // Where Bullet's traversal would stop: nothing comes nearer than the ray's start.
            if (ray.m_closestHitFraction == btScalar(0)) {
                break;
            }
            if (!slab.Enters(ray.from(), candidate.boundsMin, candidate.boundsMax)) {
                continue;
            }
            const btCollisionObject& object = *candidate.object;
            // Hits on exact parts go through Take, which lowers the ray's fraction before the
            // tests below read it. A false result means those tests are not needed for this
            // object.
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
    const btQuantizedBvh& tree = *QuantizedTree(object);
    // The rays in the mesh's frame, worked out as Bullet's world ray test does.
    const btTransform toObject = object.getWorldTransform().inverse();
    // Each ray end is moved into the mesh's frame by itself. Turning the world box instead would
    // give a looser box and more triangles.
    btVector3 low = toObject * rays[0]->from();
    btVector3 high = low;
    for (int i = 0; i < count; ++i) {
        for (const btVector3& end : {rays[i]->from(), rays[i]->to()}) {
            const btVector3 local = toObject * end;
            low.setMin(local);
            high.setMax(local);
        }
    }
    // The box query walks the tree in the order the ray query does and meets every leaf a ray
    // inside the box can meet.
    const int first = static_cast<int>(triangles_.size());
    TriangleCollector<Triangle> collector(triangles_);
    static_cast<const btConcaveShape*>(object.getCollisionShape())
        ->processAllTriangles(&collector, low, high);
    // The same walk again, for the leaves' bounds, which the mesh does not hand out with its
    // triangles.
    unsigned short queryMin[3];
    unsigned short queryMax[3];
    // The last argument sets the rounding: 0 takes the low corner down and 1 takes the high corner
    // up, so the quantized box never loses any of the real one.
    tree.quantizeWithClamp(queryMin, low, 0);
    tree.quantizeWithClamp(queryMax, high, 1);
    const auto& nodes = const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray();
    // An inner node's escape index is the size of its subtree, so the root's covers the whole
    // tree. A leaf has none, so a root that is itself a leaf counts as 1.
    const int end = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    int leaf = first;
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlap = testQuantizedAabbAgainstQuantizedAabb(
            queryMin, queryMax, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (overlap && node.isLeafNode()) {
            // Leaves and triangles are paired purely by order, so part and index must agree. A
            // disagreement stops the walk with leaf short of the list's end, which the count test
            // after the loop catches.
            if (leaf >= static_cast<int>(triangles_.size()) ||
                triangles_[static_cast<size_t>(leaf)].index != node.getTriangleIndex() ||
                triangles_[static_cast<size_t>(leaf)].part != node.getPartId()) {
                break;
            }
            Triangle& triangle = triangles_[static_cast<size_t>(leaf++)];
            std::memcpy(triangle.leafMin, node.m_quantizedAabbMin, sizeof(triangle.leafMin));
            std::memcpy(triangle.leafMax, node.m_quantizedAabbMax, sizeof(triangle.leafMax));
            triangle.leafLow = tree.unQuantize(node.m_quantizedAabbMin);
            triangle.leafHigh = tree.unQuantize(node.m_quantizedAabbMax);
        }
        // Nodes lie in depth-first order, so adding 1 goes to the first child or the next node,
        // while the escape index jumps a whole missed subtree: at node 3 with a subtree of 7, the
        // walk goes on at 10.
        i += overlap || node.isLeafNode() ? 1 : node.getEscapeIndex();
    }
    if (leaf != static_cast<int>(triangles_.size())) {
        // A tree walked some other way: leave this mesh to Bullet, ray by ray.
        triangles_.resize(static_cast<size_t>(first));
        return;
    }
    // Set only once every triangle has its leaf bounds. The transform is kept so that
    // TestTriangles moves the rays exactly as was done for the box.
    candidate.gathered = true;
    candidate.toObject = toObject;
    candidate.firstTriangle = first;
    candidate.triangleCount = leaf - first;
}

void WheelRayBatch::TestTriangles(const Candidate& candidate, WheelRay& ray) const {
    // A gathered mesh with no triangles has nothing in the rays' box, so this is a plain miss and
    // needs no call to Bullet.
    if (candidate.triangleCount == 0) {
        return;
    }
    const btCollisionObject& object = *candidate.object;
    const btQuantizedBvh& tree = *QuantizedTree(object);
    // Moving both ends keeps fractions along the ray the same, so a hit found in the mesh's frame
    // compares directly with m_closestHitFraction.
    const btVector3 from = candidate.toObject * ray.from();
    const btVector3 to = candidate.toObject * ray.to();
    // The ray's own tests of the tree's leaves, as Bullet's ray walk makes them.
    btVector3 rayLow = from;
    btVector3 rayHigh = from;
    rayLow.setMin(to);
    rayHigh.setMax(to);
    unsigned short queryMin[3];
    unsigned short queryMax[3];
    tree.quantizeWithClamp(queryMin, rayLow, 0);
    tree.quantizeWithClamp(queryMax, rayHigh, 1);
    const SlabRay slab(from, to);
    TriangleBridge bridge(from, to, ray, object);
    for (int t = candidate.firstTriangle; t < candidate.firstTriangle + candidate.triangleCount;
         ++t) {
        const Triangle& triangle = triangles_[static_cast<size_t>(t)];
        // The list serves all the rays, so a triangle under one wheel is usually turned down here
        // for the others.
        if (!testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, triangle.leafMin,
                                                   triangle.leafMax) ||
            !slab.Enters(from, triangle.leafLow, triangle.leafHigh)) {
            continue;
        }
        // processTriangle takes a non-const array, so it gets a copy and the shared list stays
        // unchanged for the next ray.
        btVector3 vertices[3] = {triangle.vertices[0], triangle.vertices[1], triangle.vertices[2]};
        bridge.processTriangle(vertices, triangle.part, triangle.index);
    }
}

// The second ray starts fresh from the same ends and self. A difference is only counted and
// logged; the batched result stands.
void WheelRayBatch::Check(const btCollisionWorld& world, const WheelRay& ray) {
    WheelRay alone(ray.from(), ray.to(), ray.self());
    alone.Cast(world);
    ++checkedRays_;
    if (!ray.SameHit(alone)) {
        ++mismatches_;
        auto shapeOf = [](const WheelRay& r) {
            return r.m_collisionObject != nullptr
                       ? r.m_collisionObject->getCollisionShape()->getShapeType()
                       : -1;
        };
        // Nine significant digits tell any two different floats apart, so even a last-bit
        // difference shows in the log. A miss prints shape type -1.
        Log::Warning(
            "PhysicsWorld: a wheel ray cast with its car's met shape type {} (part {}) at {:.9g} "
            "with normal ({:.9g}, {:.9g}, {:.9g}); alone it met shape type {} (part {}) at {:.9g} "
            "with normal ({:.9g}, {:.9g}, {:.9g})",
            shapeOf(ray), ray.childIndex, ray.m_closestHitFraction, ray.hitNormal.x(),
            ray.hitNormal.y(), ray.hitNormal.z(), shapeOf(alone), alone.childIndex,
            alone.m_closestHitFraction, alone.hitNormal.x(), alone.hitNormal.y(),
            alone.hitNormal.z());
    }
}

}  // namespace lurno
