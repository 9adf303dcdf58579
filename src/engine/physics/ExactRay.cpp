/*
 * Tests rays against boxes and spheres in closed form. ExactRayTest moves the ray into the shape's
 * own frame, where the solid is centred on the origin, lets RayBox or RaySphere find the entry
 * point, and turns the normal back to world space. The fraction needs no conversion, since a rigid
 * pose keeps proportions along the ray.
 */
#include "engine/physics/ExactRay.h"

#include <algorithm>
#include <cmath>

namespace lurno {

namespace {

// Slab test: the ray hits when its latest entry through a pair of faces comes no later than its
// earliest exit. From x = -5 to 5 against a half size of 1, it enters at 0.4 and leaves at 0.6, so
// the fraction is 0.4 and the normal -x.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
            btVector3& normal) {
    const btVector3 delta = to - from;
    btScalar enter = 0;
    btScalar leave = 1;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these faces: dividing would blow up, and the ray either misses outright or
        // gets no bound from this axis.
        if (std::abs(delta[axis]) < 1e-12f) {
            if (std::abs(from[axis]) > half[axis]) {
                return false;
            }
            continue;
        }
        const btScalar inverse = 1 / delta[axis];
        btScalar near = (-half[axis] - from[axis]) * inverse;
        btScalar far = (half[axis] - from[axis]) * inverse;
        btScalar sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    // No face was entered after the start, so the ray begins in the box or on its surface.
    if (enterAxis < 0) {
        return false;
    }
    fraction = enter;
    normal.setZero();
    normal[enterAxis] = enterSign;
    return true;
}

// Takes the smaller root of |from + t * delta| = radius. From x = -5 to 5 with radius 1: a = 100,
// b = -50, c = 24, so t = (50 - 10) / 100 = 0.4.
bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& fraction,
               btVector3& normal) {
    const btVector3 delta = to - from;
    const btScalar a = delta.dot(delta);
    const btScalar b = from.dot(delta);
    const btScalar c = from.dot(from) - radius * radius;
    // A negative c means a start inside the sphere; a tiny a means a ray with no length, which
    // would divide by zero.
    if (c < 0 || a < 1e-12f) {
        return false;
    }
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) {
        return false;
    }
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0 || t > 1) {
        return false;
    }
    fraction = t;
    normal = (from + delta * t).normalized();
    return true;
}

}  // namespace

bool IsExactShape(const btCollisionShape& shape) {
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE ||
           shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

const btCollisionShape* PartShape(const btCollisionObject& object, int childIndex,
                                  btTransform& pose) {
    const btCollisionShape* shape = object.getCollisionShape();
    pose = object.getWorldTransform();
    if (!shape->isCompound()) {
        return shape;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
        return nullptr;
    }
    pose = pose * compound->getChildTransform(childIndex);
    return compound->getChildShape(childIndex);
}

bool ExactRayTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btVector3 localFrom = pose.invXform(from);
    const btVector3 localTo = pose.invXform(to);
    btVector3 localNormal;
    bool hit = false;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        hit = RayBox(localFrom, localTo,
                     static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), fraction,
                     localNormal);
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        hit = RaySphere(localFrom, localTo, static_cast<const btSphereShape&>(shape).getRadius(),
                        fraction, localNormal);
    }
    if (hit) {
        normal = pose.getBasis() * localNormal;
    }
    return hit;
}

}  // namespace lurno
