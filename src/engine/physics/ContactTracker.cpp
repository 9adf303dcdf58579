/*
 * Turns the contact points Bullet holds after a step into events for pairs of colliders. Collect
 * flattens the manifolds into points_, sorts them by pair key and groups each run of equal keys
 * into a Pair in current_, with the last step's pairs moved to previous_. Dispatch merges the two
 * lists to find what began, stayed or ended, and Deliver builds each side's view and sends it.
 * Dispatch should run once after each Collect, as a second run would send the same events again.
 * Pairs hold plain ColliderState pointers, so Forget has to drop them before such a state is
 * freed.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

namespace {

// Resting contacts hover around zero separation; a little slack keeps a box lying on the
// ground from flickering between enter and exit.
constexpr float kTouchSlack = 0.005f;

// Velocity of a point of the collider's body from the velocities saved before the solver acted:
// linear plus angular cross arm. Turning at 2 rad/s about z, a point 3 m out along x moves at 6
// m/s along y. A static collider counts as still.
btVector3 PointVelocityBefore(const ColliderState* collider, const btVector3& point) {
    const BodyState* body = collider->body;
    if (body == nullptr || body->rigid == nullptr) {
        return btVector3(0, 0, 0);
    }
    const btVector3 arm = point - body->rigid->getCenterOfMassPosition();
    return body->velocityBefore + body->angularBefore.cross(arm);
}

// Expects the lower id first. It fills the high 32 bits and the other id the low 32, so sorting by
// key orders pairs by a, then by b: ids 2 and 5 give 0x0000000200000005. Keys stay distinct only
// while ids fit in 32 bits.
uint64_t PairKey(const ColliderState* a, const ColliderState* b) {
    return (a->id << 32) | (b->id & 0xFFFFFFFFu);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A gap of 0.003 m still counts as touching, one of 0.006 m does not.
            if (point.getDistance() > kTouchSlack) {
                continue;
            }
            // The index tells the parts of a compound apart, so colliders are looked up for each
            // point and one manifold can feed several pairs.
            ColliderState* collider0 = ResolveCollider(object0, point.m_index0);
            ColliderState* collider1 = ResolveCollider(object1, point.m_index1);
            if (collider0 == nullptr || collider1 == nullptr || collider0 == collider1 ||
                !collider0->alive || !collider1->alive) {
                continue;
            }
            // Seen from the collider with the lower id; Bullet's normal points from 1 to 0.
            const bool flip = collider0->id > collider1->id;
            ColliderState* a = flip ? collider1 : collider0;
            ColliderState* b = flip ? collider0 : collider1;
            const btVector3 normalOnA = flip ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            const btVector3 position =
                (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
            Point entry;
            entry.key = PairKey(a, b);
            // Bullet keeps at most four points in a manifold, so a stride of 8 leaves no two
            // points with the same order: manifold 2, point 3 gives 19.
            entry.order = m * 8 + p;
            entry.a = a;
            entry.b = b;
            entry.contact.point = ToGlm(position);
            entry.contact.normal = ToGlm(normalOnA);
            entry.contact.separation = point.getDistance();
            entry.contact.thisCollider = a->collider;
            entry.contact.otherCollider = b->collider;
            // The normal part only; friction impulses are not counted.
            entry.impulse = normalOnA * point.getAppliedImpulse();
            entry.relativeVelocity =
                PointVelocityBefore(a, position) - PointVelocityBefore(b, position);
            points_.push_back(entry);
        }
    }
    // Grouping below needs equal keys side by side, and Deliver takes the impact velocity from a
    // pair's first point, so the order within a pair matters too.
    std::sort(points_.begin(), points_.end(), [](const Point& x, const Point& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    // The pairs now in previous_ still carry indices into the old points_, which has been
    // overwritten. Exits are therefore delivered without points.
    std::swap(previous_, current_);
    current_.clear();
    for (int i = 0; i < static_cast<int>(points_.size());) {
        const Point& first = points_[i];
        int end = i + 1;
        while (end < static_cast<int>(points_.size()) && points_[end].key == first.key) {
            ++end;
        }
        // Sorted keys 7, 7, 9 give one pair with first point 0 and count 2, then one with first
        // point 2 and count 1.
        current_.push_back(Pair{first.key, first.a, first.b, i, end - i});
        i = end;
    }
}

// Needs both lists sorted by key, which Collect ensures and Forget preserves. With keys 3, 5
// before and 5, 8 now, it sends exit for 3, stay for 5 and enter for 8.
void ContactTracker::Dispatch() {
    // Walk both sorted lists once: keys only in the new list began, in both are staying, only
    // in the old one ended.
    size_t now = 0;
    size_t before = 0;
    while (now < current_.size() || before < previous_.size()) {
        // The size tests come first so that neither list is read past its end.
        if (before == previous_.size() ||
            (now < current_.size() && current_[now].key < previous_[before].key)) {
            Deliver(current_[now++], static_cast<int>(ContactEvent::Enter), true);
        } else if (now == current_.size() || previous_[before].key < current_[now].key) {
            Deliver(previous_[before++], static_cast<int>(ContactEvent::Exit), false);
        } else {
            Deliver(current_[now++], static_cast<int>(ContactEvent::Stay), true);
            ++before;
        }
    }
}

// Tells A's side, then B's. Each side is the collider's object and also its body's object when
// that is a different one, so nobody hears the same event twice. Handlers may kill either
// collider, so the alive flags are read again before B's side is told.
void ContactTracker::Deliver(const Pair& pair, int eventIndex, bool hasPoints) {
    if (!pair.a->alive || !pair.b->alive) {
        return;
    }
    const auto event = static_cast<ContactEvent>(eventIndex);
    Collider* colliderA = pair.a->collider;
    Collider* colliderB = pair.b->collider;
    GameObject& objectA = colliderA->gameObject();
    GameObject& objectB = colliderB->gameObject();
    Rigidbody* bodyA = pair.a->body != nullptr ? pair.a->body->body : nullptr;
    Rigidbody* bodyB = pair.b->body != nullptr ? pair.b->body->body : nullptr;

    // One trigger is enough to make this a trigger event, which carries no points, velocity or
    // impulse.
    if (pair.a->isTrigger || pair.b->isTrigger) {
        PhysicsWorld::Impl::SendTrigger(objectA, event, *colliderB);
        if (bodyA != nullptr && &bodyA->gameObject() != &objectA && pair.b->alive) {
            PhysicsWorld::Impl::SendTrigger(bodyA->gameObject(), event, *colliderB);
        }
        if (!pair.a->alive || !pair.b->alive) {
            return;
        }
        PhysicsWorld::Impl::SendTrigger(objectB, event, *colliderA);
        if (bodyB != nullptr && &bodyB->gameObject() != &objectB && pair.a->alive) {
            PhysicsWorld::Impl::SendTrigger(bodyB->gameObject(), event, *colliderA);
        }
        return;
    }

    // Members rather than locals, so their memory is reused from pair to pair. The spans handed to
    // handlers point into them and go stale at the next pair.
    sideA_.clear();
    sideB_.clear();
    btVector3 impulse(0, 0, 0);
    btVector3 relative(0, 0, 0);
    if (hasPoints) {
        for (int i = 0; i < pair.pointCount; ++i) {
            const Point& point = points_[pair.firstPoint + i];
            sideA_.push_back(point.contact);
            ContactPoint mirrored = point.contact;
            mirrored.normal = -mirrored.normal;
            mirrored.thisCollider = colliderB;
            mirrored.otherCollider = colliderA;
            sideB_.push_back(mirrored);
            impulse += point.impulse;
        }
        relative = points_[pair.firstPoint].relativeVelocity;
    }

    Collision seenByA;
    seenByA.collider = colliderB;
    seenByA.rigidbody = bodyB;
    seenByA.gameObject = &objectB;
    seenByA.relativeVelocity = ToGlm(relative);
    seenByA.impulse = ToGlm(impulse);
    seenByA.contacts = std::span<const ContactPoint>(sideA_.data(), sideA_.size());
    Collision seenByB = seenByA;
    seenByB.collider = colliderA;
    seenByB.rigidbody = bodyA;
    seenByB.gameObject = &objectA;
    // The same impact seen from the other side: (0, -5, 0) for A is (0, 5, 0) for B.
    seenByB.relativeVelocity = -seenByA.relativeVelocity;
    seenByB.impulse = -seenByA.impulse;
    seenByB.contacts = std::span<const ContactPoint>(sideB_.data(), sideB_.size());

    PhysicsWorld::Impl::SendCollision(objectA, event, seenByA);
    if (bodyA != nullptr && &bodyA->gameObject() != &objectA) {
        PhysicsWorld::Impl::SendCollision(bodyA->gameObject(), event, seenByA);
    }
    if (!pair.a->alive || !pair.b->alive) {
        return;
    }
    PhysicsWorld::Impl::SendCollision(objectB, event, seenByB);
    if (bodyB != nullptr && &bodyB->gameObject() != &objectB) {
        PhysicsWorld::Impl::SendCollision(bodyB->gameObject(), event, seenByB);
    }
}

// The tracker sends no exit for a dropped pair, and if the two touch again it counts as an enter.
// Indices in the remaining pairs stay valid because points_ is left alone.
void ContactTracker::Forget(const ColliderState* collider) {
    auto names = [collider](const Pair& pair) { return pair.a == collider || pair.b == collider; };
    std::erase_if(previous_, names);
    std::erase_if(current_, names);
}

// With no earlier pairs left, whatever touches at the next Collect is reported as an enter.
void ContactTracker::Clear() {
    points_.clear();
    current_.clear();
    previous_.clear();
}

}  // namespace lurno
