// Internal: turns the touching pairs Bullet holds after each step into enter, stay and exit
// events for collisions and triggers. Pairs are keyed by the colliders' registration order, so
// events come in the same order on every run.
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collision.h"

namespace lurno {

struct ColliderState;

class ContactTracker {
public:
    // Reads every manifold of the dispatcher after a step.
    void Collect(btDispatcher& dispatcher);
    // Delivers the events of the last Collect. Handlers may disable or destroy anything.
    void Dispatch();
    // Drops every pair naming the collider (it left the world).
    void Forget(const ColliderState* collider);
    void Clear();

private:
    struct Point {
        uint64_t key;
        int order;  // manifold and point order: a tie-break that keeps the sort deterministic
        ColliderState* a;
        ColliderState* b;
        ContactPoint contact;  // as seen from a
        btVector3 impulse;     // on a
        btVector3 relativeVelocity;
    };
    struct Pair {
        uint64_t key;
        ColliderState* a;  // the lower id
        ColliderState* b;
        int firstPoint;
        int pointCount;
    };

    void Deliver(const Pair& pair, int event, bool hasPoints);

    std::vector<Point> points_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<ContactPoint> sideA_;
    std::vector<ContactPoint> sideB_;
};

}  // namespace lurno
