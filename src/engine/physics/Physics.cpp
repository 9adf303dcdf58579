/*
 * Answers rays, sphere sweeps and overlap tests by running Bullet's queries on the current world
 * and turning its callbacks into RaycastHit values or a list of colliders. A query settles its
 * input, gets the world through PrepareWorld, which syncs it before anything is read, and runs a
 * callback object holding a QueryFilter. The filter refuses whole collision objects first, then
 * single colliders once a hit has been resolved to one. Rays and sweeps share PrepareRay and
 * MakeHit; the three overlaps share Overlap. Gravity and layer rules are passed straight on to the
 * PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ExactRay.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

namespace {

// Bullet works in single precision: rays longer than this gain nothing but error.
constexpr float kMaxQueryDistance = 10000.0f;
// Overlaps count surfaces within this distance as touching.
constexpr float kOverlapSlack = 1e-4f;

// Filtering takes two steps because one collision object can carry several colliders: the trigger
// flag and the ignored body are settled per object, the layer per collider.
struct QueryFilter {
    uint32_t layerMask;
    QueryTriggerInteraction triggers;
    const BodyState* ignoreBody;

    bool AcceptObject(const btCollisionObject* object) const {
        if (object->getUserIndex() == static_cast<int>(ObjectKind::None)) {
            return false;
        }
        // The null test has to come first: with nobody ignored, an object for which BodyOf gives
        // null would otherwise count as a match and be skipped.
        if (ignoreBody != nullptr && BodyOf(object) == ignoreBody) {
            return false;
        }
        return !(triggers == QueryTriggerInteraction::Ignore &&
                 (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0);
    }
    bool AcceptCollider(const ColliderState* collider) const {
        // Masking with 31 keeps the shift defined, since shifting a 32-bit value by 32 or more is
        // not. Layer 5 tests bit 0x20.
        return collider != nullptr && collider->alive &&
               (layerMask & (1u << (collider->collider->gameObject().layer() & 31))) != 0;
    }
};

// Queries must reach the world through here: without SyncForQuery they could miss changes made
// since the last step. Returns null when there is no world, which callers treat as nothing found.
PhysicsWorld::Impl* PrepareWorld() {
    PhysicsWorld::Impl* world = PhysicsWorld::Impl::Current();
    if (world == nullptr) {
        return nullptr;
    }
    world->SyncForQuery();
    return world;
}

const BodyState* IgnoredBody(const Rigidbody* body) {
    return body != nullptr ? body->state() : nullptr;
}

bool IsTriangleShape(const ColliderState& collider) {
    return collider.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
           collider.shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// Fills the triangle fields of a mesh hit: barycentric weights from the mesh copy, then uv.
void FillTriangle(RaycastHit& hit, const ColliderState& collider, const btCollisionObject& object,
                  int triangle) {
    if (!IsTriangleShape(collider)) {
        return;
    }
    hit.triangleIndex = triangle;
    // A collider without a mesh copy stops here with its triangle index set and its weights left
    // at zero.
    if (collider.meshIndices.empty() || triangle < 0 ||
        static_cast<size_t>(triangle) * 3 + 2 >= collider.meshIndices.size()) {
        return;
    }
    // The copied vertices are already scaled and lie in the collision object's space, so the world
    // hit point is brought there by the inverse pose alone.
    const btVector3 local = object.getWorldTransform().invXform(ToBt(hit.point));
    const int* corner = &collider.meshIndices[static_cast<size_t>(triangle) * 3];
    const btVector3& a = collider.meshVertices[corner[0]];
    const btVector3& b = collider.meshVertices[corner[1]];
    const btVector3& c = collider.meshVertices[corner[2]];
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = local - a;
    const float d00 = ab.dot(ab), d01 = ab.dot(ac), d11 = ac.dot(ac);
    const float d20 = ap.dot(ab), d21 = ap.dot(ac);
    const float denominator = d00 * d11 - d01 * d01;
    // The denominator is the squared length of ab x ac, so it nears zero when the corners fall on
    // one line. Such a triangle has no usable weights, and they stay zero along with the texture
    // coordinate.
    if (std::abs(denominator) < 1e-12f) {
        return;
    }
    // Solves local = a + v * ab + w * ac. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and the point
    // (0.5,1,0): d00 = d11 = 4, d01 = 0, d20 = 1, d21 = 2, denominator 16, so v = 0.25, w = 0.5
    // and the weight of a is 0.25.
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    hit.barycentricCoordinate = glm::vec3(1.0f - v - w, v, w);
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider.collider)) {
        hit.textureCoord = mesh->TextureCoordAt(triangle, hit.barycentricCoordinate);
    }
}

RaycastHit MakeHit(const ColliderState& collider, const btCollisionObject& object,
                   const btVector3& point, const btVector3& normal, float distance, int index) {
    RaycastHit hit;
    hit.point = ToGlm(point);
    hit.normal = ToGlm(normal.normalized());
    hit.distance = distance;
    hit.collider = collider.collider;
    hit.rigidbody = collider.body != nullptr ? collider.body->body : nullptr;
    // Must come after hit.point is set, because the weights are worked out from it.
    FillTriangle(hit, collider, object, index);
    return hit;
}

// Serves both ray queries: with `all` null it keeps the nearest hit in `closest`, otherwise it
// appends each accepted hit to the caller's vector, unsorted.
class RayQuery : public ExactPartsRay<RayQuery> {
public:
    RayQuery(const btVector3& from, const btVector3& to, const QueryFilter& filter,
             std::vector<RaycastHit>* all)
        : ExactPartsRay(from, to), filter_(filter), all_(all) {}

    bool Accepts(const btCollisionObject* object) const { return filter_.AcceptObject(object); }

    void Take(const btCollisionObject* object, int index, btScalar fraction,
              const btVector3& normal) {
        const ColliderState* collider = ResolveCollider(object, index);
        // The distance cut applies just to the nearest-hit mode. A hit at exactly the current
        // closest fraction still passes and replaces the earlier one.
        if (!filter_.AcceptCollider(collider) ||
            (all_ == nullptr && fraction > m_closestHitFraction)) {
            return;
        }
        const btVector3 point = from_.lerp(to_, fraction);
        // The fraction runs from 0 at the start to 1 at the end of the ray: 0.25 on a 20 m ray
        // gives 5 m.
        const float distance = (to_ - from_).length() * fraction;
        const RaycastHit hit = MakeHit(*collider, *object, point, normal, distance, index);
        // hasHit() tests this pointer, and Raycast relies on it to know whether `closest` was
        // filled.
        m_collisionObject = object;
        // Returns without lowering m_closestHitFraction; a lowered value would let Bullet drop the
        // hits farther along the ray.
        if (all_ != nullptr) {
            all_->push_back(hit);
            return;
        }
        closest = hit;
        m_closestHitFraction = fraction;
    }

    RaycastHit closest;

private:
    QueryFilter filter_;
    std::vector<RaycastHit>* all_;
};

// Keeps the nearest accepted hit of a convex sweep; `hit` has meaning only once `found` is true.
class SweepQuery : public btCollisionWorld::ConvexResultCallback {
public:
    SweepQuery(float length, const QueryFilter& filter) : length_(length), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const int index =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* object = result.m_hitCollisionObject;
        const ColliderState* collider = ResolveCollider(object, index);
        // Returning the unchanged fraction means a refused collider does not shorten the sweep, so
        // a surface behind it can still be found.
        if (!filter_.AcceptCollider(collider) || result.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        // Despite its name, m_hitNormalLocal may already be in world space; the flag tells which,
        // and a local normal is turned by the object's rotation.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The distance is how far the swept shape travelled, not how far away the contact point
        // is: a 0.5 m sphere sent straight at a wall 10 m off reports 9.5.
        hit = MakeHit(*collider, *object, result.m_hitPointLocal, normal,
                      length_ * result.m_hitFraction, index);
        found = true;
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    RaycastHit hit;
    bool found = false;

private:
    float length_;
    QueryFilter filter_;
};

// Collects the colliders that touch the probe. One collider can yield many contact points, so the
// output is searched before each insertion.
class OverlapQuery : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const btCollisionObject& probe, const QueryFilter& filter,
                 std::vector<Collider*>& out)
        : probe_(&probe), filter_(filter), out_(&out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                             int /*part0*/, int index0, const btCollisionObjectWrapper* wrapper1,
                             int /*part1*/, int index1) override {
        // A positive distance is a gap and a negative one is penetration. Bullet can report points
        // that are still slightly apart, and those beyond the slack are not overlaps.
        if (point.getDistance() > kOverlapSlack) {
            return 0;
        }
        // The probe may arrive on either side of the pair, so the other object and its index must
        // be picked from the same side.
        const bool probeFirst = wrapper0->getCollisionObject() == probe_;
        const btCollisionObjectWrapper* other = probeFirst ? wrapper1 : wrapper0;
        const int index = probeFirst ? index1 : index0;
        // The cast is unchecked: a shape's user pointer must be a ColliderState or null. When
        // null, the collider is looked up from the object and index instead.
        auto* collider = static_cast<ColliderState*>(other->getCollisionShape()->getUserPointer());
        if (collider == nullptr) {
            collider = ResolveCollider(other->getCollisionObject(), index);
        }
        if (filter_.AcceptCollider(collider) &&
            std::find(out_->begin(), out_->end(), collider->collider) == out_->end()) {
            out_->push_back(collider->collider);
        }
        return 0;
    }

private:
    const btCollisionObject* probe_;
    QueryFilter filter_;
    std::vector<Collider*>* out_;
};

bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                btVector3& from, btVector3& to, float& length) {
    const float magnitude = glm::length(direction);
    // Written as a negated comparison so that NaN is refused as well as zero; isfinite then
    // refuses infinite lengths.
    if (!(magnitude > 0.0f) || !std::isfinite(magnitude)) {
        Log::Warning("Physics: a query was given the direction ({}, {}, {}); nothing found",
                     direction.x, direction.y, direction.z);
        return false;
    }
    length = std::min(maxDistance, kMaxQueryDistance);
    // A zero, negative or NaN maxDistance finds nothing, without a log line. The default infinity
    // has already been cut to kMaxQueryDistance.
    if (!(length > 0.0f)) {
        return false;
    }
    from = ToBt(origin);
    // Dividing by the magnitude makes the end point independent of the direction's length: origin
    // (0,1,0), direction (0,0,-2) and length 50 end at (0,1,-50).
    to = ToBt(origin + direction / magnitude * length);
    return true;
}

int Overlap(btCollisionShape& shape, const btTransform& pose, std::vector<Collider*>& out,
            const QueryFilter& filter) {
    // Cleared before the world is looked up, so a call without a world leaves an empty list, not
    // the last call's results.
    out.clear();
    PhysicsWorld::Impl* world = PrepareWorld();
    if (world == nullptr) {
        return 0;
    }
    // The probe is never added to the world; it borrows the caller's shape, which has to live
    // until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapQuery query(probe, filter, out);
    world->world->contactTest(&probe, query);
    return static_cast<int>(out.size());
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                      const Rigidbody* ignoreBody) {
    btVector3 from;
    btVector3 to;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, from, to, length)) {
        return false;
    }
    PhysicsWorld::Impl* world = PrepareWorld();
    if (world == nullptr) {
        return false;
    }
    RayQuery query(from, to, QueryFilter{layerMask, triggers, IgnoredBody(ignoreBody)}, nullptr);
    world->world->rayTest(from, to, query);
    if (!query.hasHit()) {
        return false;
    }
    // Written only on success: when nothing is found the caller's `hit` keeps its old contents.
    hit = query.closest;
    return true;
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                        std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                        QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
    hits.clear();
    btVector3 from;
    btVector3 to;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, from, to, length)) {
        return 0;
    }
    PhysicsWorld::Impl* world = PrepareWorld();
    if (world == nullptr) {
        return 0;
    }
    RayQuery query(from, to, QueryFilter{layerMask, triggers, IgnoredBody(ignoreBody)}, &hits);
    world->world->rayTest(from, to, query);
    // Hits arrive in the order Bullet visits the objects, not by distance, so nearest-first order
    // comes from this sort.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
    if (!(radius > 0.0f)) {
        Log::Warning("Physics: SphereCast radius {} is not positive; nothing found", radius);
        return false;
    }
    btVector3 from;
    btVector3 to;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, from, to, length)) {
        return false;
    }
    PhysicsWorld::Impl* world = PrepareWorld();
    if (world == nullptr) {
        return false;
    }
    btSphereShape sphere(radius);
    SweepQuery query(length, QueryFilter{layerMask, triggers, IgnoredBody(ignoreBody)});
    // Both poses have the identity rotation, so the sweep is a pure translation.
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    world->world->convexSweepTest(&sphere, start, end, query);
    if (!query.found) {
        return false;
    }
    hit = query.hit;
    return true;
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask, QueryTriggerInteraction triggers,
                           const Rigidbody* ignoreBody) {
    if (!(radius > 0.0f)) {
        // Overlap, which normally clears the list, is not reached on this path.
        out.clear();
        return 0;
    }
    btSphereShape sphere(radius);
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), out,
                   QueryFilter{layerMask, triggers, IgnoredBody(ignoreBody)});
}

int Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                        const glm::quat& orientation, std::vector<Collider*>& out,
                        uint32_t layerMask, QueryTriggerInteraction triggers,
                        const Rigidbody* ignoreBody) {
    // Negative extents count by their size, and the floor keeps a flat box from having zero
    // thickness.
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBt(half));
    // The margin shrinks with the thinnest side so that it stays inside the box: a smallest half
    // extent of 0.05 gives 0.01, and from 0.2 upward it is 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return Overlap(box, ToBt(center, glm::normalize(orientation)), out,
                   QueryFilter{layerMask, triggers, IgnoredBody(ignoreBody)});
}

int Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                            std::vector<Collider*>& out, uint32_t layerMask,
                            QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
    if (!(radius > 0.0f)) {
        out.clear();
        return 0;
    }
    const glm::vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    const glm::vec3 middle = (point0 + point1) * 0.5f;
    // The capsule shape runs along its local y; turn y onto the axis.
    const glm::quat turn = length > 1e-6f ? glm::quat(glm::vec3(0, 1, 0), axis / length)
                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Bullet's capsule height is the distance between the end centres, without the caps: points
    // (0,0,0) and (0,2,0) with radius 0.5 give height 2, centre (0,1,0) and 3 m from tip to tip.
    // When the points coincide, the near-sphere needs no turn, and the check above avoids dividing
    // by zero.
    btCapsuleShape capsule(radius, length);
    return Overlap(capsule, ToBt(middle, turn), out,
                   QueryFilter{layerMask, triggers, IgnoredBody(ignoreBody)});
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->gravity() : glm::vec3(0.0f);
}

// With no current world the value is dropped, not kept for a world made later.
void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SetGravity(gravity);
    }
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->IgnoreLayerCollision(layerA, layerB, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world the answer is false, meaning no pair of layers is ignored.
    return world != nullptr && world->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace lurno
