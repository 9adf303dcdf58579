#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ExactRay.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

namespace {

// Slip denominators never fall below this speed (m/s), so slip stays finite at rest. Lower
// floors make a launching wheel's slip ratio leap to several units within a few steps, which
// throws traction aids that scale torque by slip into switching the drive on and off.
constexpr float kMinSlipSpeed = 3.0f;
// Below the first speed the tyre holds like a constraint, above the second it follows the
// curves; in between the two blend.
constexpr float kStickyBelow = 1.0f;
constexpr float kCurveAbove = 2.0f;
constexpr int kSpinSubsteps = 4;
constexpr int kHoldPasses = 6;
constexpr float kBumpStopBias = 0.2f;

// The ray sees everything but the wheel's own body and triggers.
class WheelRay : public ExactPartsRay<WheelRay> {
public:
    WheelRay(const btVector3& from, const btVector3& to, const BodyState* self)
        : ExactPartsRay(from, to), self_(self) {}

    bool Accepts(const btCollisionObject* object) const {
        return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0 &&
               object->getUserIndex() != 0 && BodyOf(object) != self_;
    }

    void Take(const btCollisionObject* object, int child, btScalar fraction,
              const btVector3& normal) {
        if (fraction < m_closestHitFraction) {
            m_closestHitFraction = fraction;
            m_collisionObject = object;
            childIndex = child;
            hitNormal = normal.normalized();
        }
    }

    btVector3 HitPoint() const { return from_.lerp(to_, m_closestHitFraction); }

    int childIndex = -1;
    btVector3 hitNormal{0, 1, 0};

private:
    const BodyState* self_;
};

float Smoothstep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

btVector3 PointVelocity(const btRigidBody& rigid, const btVector3& point) {
    return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
}

// Mass felt at `contact` along `direction` for an impulse applied at `application`: the
// impulse that changes the contact's velocity by 1 m/s.
float EffectiveMass(const btRigidBody& rigid, const btVector3& contact,
                    const btVector3& application, const btVector3& direction) {
    const btVector3 com = rigid.getCenterOfMassPosition();
    const btVector3 angular =
        rigid.getInvInertiaTensorWorld() * (application - com).cross(direction);
    const float compliance = rigid.getInvMass() + (contact - com).cross(direction).dot(angular);
    return compliance > 1e-9f ? 1.0f / compliance : 0.0f;
}

}  // namespace

float WheelSolver::Evaluate(const WheelFrictionCurve& curve, float slip) {
    const float s = std::abs(slip);
    const float se = curve.extremumSlip;
    const float ve = curve.extremumValue;
    const float sa = curve.asymptoteSlip;
    const float va = curve.asymptoteValue;
    float f;
    if (s < se) {
        const float t = s / se;
        // Aimed at the extremum from the origin (start slope ve/se), flat on arrival.
        f = ve * t * (1.0f + t - t * t);
    } else if (s < sa) {
        f = ve + (va - ve) * Smoothstep((s - se) / (sa - se));
    } else {
        f = va;
    }
    return std::copysign(curve.stiffness * f, slip);
}

float WheelSolver::Slope(const WheelFrictionCurve& curve, float slip) {
    const float s = std::abs(slip);
    const float se = curve.extremumSlip;
    const float sa = curve.asymptoteSlip;
    if (s < se) {
        const float t = s / se;
        return curve.stiffness * curve.extremumValue * (1.0f - t) * (3.0f * t + 1.0f) / se;
    }
    if (s < sa) {
        const float t = (s - se) / (sa - se);
        return curve.stiffness * (curve.asymptoteValue - curve.extremumValue) * 6.0f * t *
               (1.0f - t) / (sa - se);
    }
    return 0.0f;
}

void WheelSolver::ComputeSprungMasses(BodyState& body) {
    body.sprungDirty = false;
    const size_t count = body.wheels.size();
    if (count == 0) {
        return;
    }
    const float mass = body.isKinematic ? 0.0f : body.body->mass;
    const Transform& bodyTransform = body.body->transform();
    const glm::quat toBody = glm::inverse(bodyTransform.rotation());
    const glm::vec3 com = ToGlm(body.comLocal);
    // Loads that sum to the mass and balance both tipping moments about the centre of mass,
    // the least-squares choice when more than three wheels make it underdetermined.
    double sumX = 0, sumZ = 0, sumXX = 0, sumZZ = 0, sumXZ = 0;
    for (const WheelState* wheel : body.wheels) {
        const Transform& transform = wheel->wheel->transform();
        const glm::vec3 local =
            toBody * (transform.TransformPoint(wheel->wheel->center) - bodyTransform.position()) -
            com;
        sumX += local.x;
        sumZ += local.z;
        sumXX += local.x * local.x;
        sumZZ += local.z * local.z;
        sumXZ += local.x * local.z;
    }
    const double n = static_cast<double>(count);
    // Solve (A·Aᵀ)·λ = (mass, 0, 0); each load is λ0 + λ1·x + λ2·z.
    const double a[3][3] = {{n, sumX, sumZ}, {sumX, sumXX, sumXZ}, {sumZ, sumXZ, sumZZ}};
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    double l0 = mass / n, l1 = 0, l2 = 0;
    if (std::abs(det) > 1e-9) {
        l0 = mass * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
        l1 = -mass * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det;
        l2 = mass * (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    }
    double total = 0;
    for (WheelState* wheel : body.wheels) {
        const Transform& transform = wheel->wheel->transform();
        const glm::vec3 local =
            toBody * (transform.TransformPoint(wheel->wheel->center) - bodyTransform.position()) -
            com;
        wheel->sprungMass = static_cast<float>(std::max(0.0, l0 + l1 * local.x + l2 * local.z));
        total += wheel->sprungMass;
    }
    for (WheelState* wheel : body.wheels) {
        wheel->sprungMass = total > 0 ? static_cast<float>(wheel->sprungMass * mass / total)
                                      : mass / static_cast<float>(n);
    }
}

void WheelSolver::Apply(WheelState& state) {
    if (state.impulse.isZero() || state.body == nullptr || !state.body->rigid) {
        return;
    }
    btRigidBody& rigid = *state.body->rigid;
    rigid.applyImpulse(state.impulse, state.impulsePoint - rigid.getCenterOfMassPosition());
    if (state.ground != nullptr) {
        state.ground->applyImpulse(-state.impulse,
                                   state.groundPoint - state.ground->getCenterOfMassPosition());
        state.ground->activate();
    }
    state.impulse.setZero();
}

void WheelSolver::SolveHolds(std::vector<std::unique_ptr<WheelState>>& wheels) {
    // Projected Gauss-Seidel over the holding wheels: each pass removes what is left of the
    // contact's slide, within the wheel's grip, so four wheels together stop the body without
    // each one's share having to guess what the others do.
    for (int pass = 0; pass < kHoldPasses; ++pass) {
        for (auto& entry : wheels) {
            WheelState& state = *entry;
            if (!state.holding) {
                continue;
            }
            btRigidBody& rigid = *state.body->rigid;
            btVector3 velocity = PointVelocity(rigid, state.groundPoint) + state.holdGravity;
            if (state.ground != nullptr) {
                velocity -= PointVelocity(*state.ground, state.groundPoint);
            }
            const btVector3* directions[2] = {&state.holdForward, &state.holdSide};
            float* totals[2] = {&state.holdX, &state.holdY};
            const float limits[2] = {state.holdLimitX, state.holdLimitY};
            for (int axis = 0; axis < 2; ++axis) {
                if (limits[axis] <= 0.0f) {
                    continue;
                }
                const btVector3& direction = *directions[axis];
                const float mass =
                    EffectiveMass(rigid, state.groundPoint, state.impulsePoint, direction);
                const float total = std::clamp(*totals[axis] - mass * velocity.dot(direction),
                                               -limits[axis], limits[axis]);
                const float delta = total - *totals[axis];
                *totals[axis] = total;
                rigid.applyImpulse(direction * delta,
                                   state.impulsePoint - rigid.getCenterOfMassPosition());
                if (state.ground != nullptr) {
                    state.ground->applyImpulse(
                        -direction * delta,
                        state.groundPoint - state.ground->getCenterOfMassPosition());
                }
                velocity += direction * (delta / std::max(mass, 1e-6f));
            }
        }
    }
    for (auto& entry : wheels) {
        WheelState& state = *entry;
        if (!state.holding || state.holdLimitX <= 0.0f) {
            continue;
        }
        // A held wheel turns with the ground under it.
        const btVector3 velocity = PointVelocity(*state.body->rigid, state.groundPoint);
        const float rolling = velocity.dot(state.holdForward) / state.radius;
        state.omega = rolling + (state.omega - rolling) * state.holdBlend;
    }
}

void WheelSolver::Step(WheelState& state, PhysicsWorld::Impl& world, float h) {
    WheelCollider& wheel = *state.wheel;
    state.impulse.setZero();
    state.holding = false;
    BodyState* body = state.body;
    if (body == nullptr || !body->inWorld || body->isKinematic || !wheel.isActiveAndEnabled()) {
        state.grounded = false;
        return;
    }
    btRigidBody& rigid = *body->rigid;
    const float brake = std::max(wheel.brakeTorque, 0.0f);
    if (wheel.motorTorque != 0.0f || brake != state.lastBrake ||
        wheel.steerAngle != state.lastSteer) {
        rigid.activate();
    }
    state.lastBrake = brake;
    state.lastSteer = wheel.steerAngle;
    if (!rigid.isActive()) {
        return;
    }

    const float radius = std::max(wheel.radius, 1e-3f);
    const float travel = std::max(wheel.suspensionDistance, 0.0f);
    const float inertia = 0.5f * std::max(wheel.mass, 1e-3f) * radius * radius;
    const float damping = std::max(wheel.wheelDampingRate, 0.0f);
    const float motor = wheel.motorTorque;

    // The wheel's pose rides on the body as the physics world holds it, not on the Transform
    // (which may show an interpolated pose).
    const Transform& bodyTransform = body->body->transform();
    const Transform& wheelTransform = wheel.transform();
    const glm::quat bodyRotation = bodyTransform.rotation();
    const glm::quat toBody = glm::inverse(bodyRotation);
    const btTransform bodyPose =
        rigid.getWorldTransform() * btTransform(btQuaternion::getIdentity(), -body->comLocal);
    const btQuaternion wheelRotation =
        bodyPose.getRotation() * ToBt(toBody * wheelTransform.rotation());
    const btVector3 top = bodyPose(
        ToBt(toBody * (wheelTransform.TransformPoint(wheel.center) - bodyTransform.position())));
    const btMatrix3x3 axes(wheelRotation);
    const btVector3 up = axes.getColumn(1);
    const btVector3 down = -up;
    const btVector3 steered =
        btMatrix3x3(btQuaternion(up, glm::radians(wheel.steerAngle))) * axes.getColumn(2);

    const btVector3 rayEnd = top + down * (travel + radius);
    WheelRay ray(top, rayEnd, body);
    world.world->rayTest(top, rayEnd, ray);
    if (!ray.hasHit()) {
        state.grounded = false;
        state.hubOffset = travel;
        state.omega = (state.omega + h * motor / inertia) / (1.0f + h * damping / inertia);
        const float stop = h * brake / inertia;
        state.omega =
            std::abs(state.omega) <= stop ? 0.0f : state.omega - std::copysign(stop, state.omega);
        state.spinAngle = std::fmod(state.spinAngle + state.omega * h, 6.2831853f);
        return;
    }

    const float distance = ray.m_closestHitFraction * (travel + radius);
    const btVector3 normal = ray.hitNormal;
    const btVector3 point = ray.HitPoint();
    const float hubOffset = std::clamp(distance - radius, 0.0f, travel);
    const float compression = travel - hubOffset;
    const float target = std::clamp(wheel.suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
    state.hubOffset = hubOffset;

    btVector3 groundVelocity(0, 0, 0);
    btRigidBody* groundBody = nullptr;
    if (BodyState* ground = BodyOf(ray.m_collisionObject); ground != nullptr && ground->rigid) {
        groundBody = ground->rigid.get();
        groundVelocity = PointVelocity(*groundBody, point);
    }
    const btVector3 relative = PointVelocity(rigid, point) - groundVelocity;
    const float gravity = glm::length(world.gravity);
    const float sprung = state.sprungMass > 0.0f
                             ? state.sprungMass
                             : body->body->mass / static_cast<float>(body->wheels.size());

    // The bounds Bullet's own spring uses: beyond them an explicit spring at this step diverges.
    float spring = std::max(wheel.suspensionSpring.spring, 0.0f);
    float damper = std::max(wheel.suspensionSpring.damper, 0.0f);
    const float springLimit = sprung / (16.0f * h * h);
    const float damperLimit = sprung / h;
    if (spring > springLimit || damper > damperLimit) {
        if (!state.warnedStiffSpring) {
            state.warnedStiffSpring = true;
            Log::Warning(
                "WheelCollider: '{}' spring {} N/m / damper {} N·s/m is too stiff for a {} s "
                "step on {} kg; using {} / {}",
                wheel.gameObject().name(), spring, damper, h, sprung, std::min(spring, springLimit),
                std::min(damper, damperLimit));
        }
        spring = std::min(spring, springLimit);
        damper = std::min(damper, damperLimit);
    }
    const float normalDotDown = normal.dot(down);
    const float compressionSpeed = relative.dot(normal) / std::min(normalDotDown, -0.1f);
    const float suspensionForce = std::max(
        0.0f, sprung * gravity + spring * (compression - target) + damper * compressionSpeed);
    const float load = suspensionForce * std::max(normal.dot(up), 0.0f);

    const btVector3 forward = (steered - normal * steered.dot(normal)).normalized();
    const btVector3 side = normal.cross(forward).normalized();
    const float vx = relative.dot(forward);
    const float vy = relative.dot(side);
    btVector3 predicted = relative;
    if (body->useGravity) {
        predicted += ToBt(world.gravity) * h;
    }
    const float vxNext = predicted.dot(forward);
    const float vyNext = predicted.dot(side);

    const btVector3 restBase = top + down * (travel - target + radius);
    const btVector3 application = restBase + up * wheel.forceAppPointDistance;
    // This wheel's share of the body as felt at its contact: the four shares together stop
    // the body, where each wheel's sprung mass alone would overshoot through the body's
    // rotation.
    const float share = sprung / std::max(body->body->mass, 1e-3f);
    const float massX = share * EffectiveMass(rigid, point, application, forward);
    const float massY = share * EffectiveMass(rigid, point, application, side);

    const WheelFrictionCurve& longitudinal = wheel.forwardFriction;
    const WheelFrictionCurve& lateral = wheel.sidewaysFriction;
    const float gripX = std::max(longitudinal.stiffness * longitudinal.extremumValue, 0.0f);
    const float gripY = std::max(lateral.stiffness * lateral.extremumValue, 0.0f);

    // Spin: implicit in the tyre's own slope so the stiff slip term cannot blow up at 50 Hz.
    const float hs = h / static_cast<float>(kSpinSubsteps);
    const float slipSpeed = std::max(std::abs(vx), kMinSlipSpeed);
    float omega = state.omega;
    float forceSum = 0.0f;
    float slipRatio = 0.0f;
    for (int i = 0; i < kSpinSubsteps; ++i) {
        slipRatio = (omega * radius - vx) / slipSpeed;
        const float force = load * Evaluate(longitudinal, slipRatio);
        const float slope =
            std::max(load * Slope(longitudinal, slipRatio) * radius / slipSpeed, 0.0f);
        float next = (omega * (inertia + hs * radius * slope) + hs * (motor - radius * force)) /
                     (inertia + hs * radius * slope + hs * damping);
        const float stop = hs * brake / inertia;
        next = std::abs(next) <= stop ? 0.0f : next - std::copysign(stop, next);
        forceSum += std::clamp(force + slope * (next - omega), -load * gripX, load * gripX);
        omega = next;
    }
    float forceX = forceSum / static_cast<float>(kSpinSubsteps);
    // Nor may the drive force push the contact past the tyre's own surface speed in one step.
    const float rollLimit = massX * std::abs(omega * radius - vxNext) / h;
    forceX = std::clamp(forceX, -rollLimit, rollLimit);
    const float slipAngle = std::atan2(vy, slipSpeed);
    float forceY = -load * Evaluate(lateral, slipAngle);
    // An explicit side force may at most stop the sideways slide within the step.
    const float sideLimit = massY * std::abs(vyNext) / h;
    forceY = std::clamp(forceY, -sideLimit, sideLimit);

    // Below walking pace the tyre holds like a constraint (solved for all wheels together in
    // SolveHolds); up to kCurveAbove the curves take over gradually.
    const float blend =
        std::clamp((std::abs(vx) - kStickyBelow) / (kCurveAbove - kStickyBelow), 0.0f, 1.0f);
    const float hold = 1.0f - blend;
    forceY *= blend;
    state.holding = hold > 0.0f && load > 0.0f;
    state.holdBlend = blend;
    state.holdLimitX = 0.0f;
    if (brake > 0.0f) {
        // A braked wheel holds up to its brake's grip, never more than the tyre's; the motor
        // still pushes against it.
        forceX = forceX * blend + hold * motor / radius;
        state.holdLimitX = hold * std::min(brake / radius, gripX * load) * h;
    }
    state.holdLimitY = hold * gripY * load * h;
    state.holdX = 0.0f;
    state.holdY = 0.0f;
    state.holdForward = forward;
    state.holdSide = side;
    state.holdGravity = body->useGravity ? ToBt(world.gravity) * h : btVector3(0, 0, 0);
    state.radius = radius;
    // Combined grip: the two forces share one friction ellipse.
    if (gripX > 0.0f && gripY > 0.0f && load > 0.0f) {
        const float ex = forceX / gripX;
        const float ey = forceY / gripY;
        const float used = std::sqrt(ex * ex + ey * ey);
        if (used > load) {
            forceX *= load / used;
            forceY *= load / used;
        }
    } else {
        if (gripX <= 0.0f) {
            forceX = 0.0f;
        }
        if (gripY <= 0.0f) {
            forceY = 0.0f;
        }
    }
    state.omega = omega;
    state.spinAngle = std::fmod(state.spinAngle + omega * h, 6.2831853f);

    btVector3 impulse = (up * suspensionForce + forward * forceX + side * forceY) * h;
    if (distance < radius) {
        // Bottomed out: a bump stop takes the closing speed away and pushes out the overlap.
        const float closing = relative.dot(normal);
        const float stop = share * EffectiveMass(rigid, point, application, normal) *
                           (std::max(-closing, 0.0f) + kBumpStopBias * (radius - distance) / h);
        impulse += normal * stop;
    }
    state.impulse = impulse;
    state.impulsePoint = application;
    state.ground =
        groundBody != nullptr && !groundBody->isStaticOrKinematicObject() ? groundBody : nullptr;
    state.groundPoint = point;

    state.grounded = true;
    state.hit.point = ToGlm(point);
    state.hit.normal = ToGlm(normal);
    const ColliderState* collider = ResolveCollider(ray.m_collisionObject, ray.childIndex);
    state.hit.collider = collider != nullptr ? collider->collider : nullptr;
    state.hit.force = load;
    state.hit.forwardSlip = -(omega * radius - vx) / slipSpeed;
    state.hit.sidewaysSlip = slipAngle;
    state.hit.forwardDir = ToGlm(forward);
    state.hit.sidewaysDir = ToGlm(side);
}

}  // namespace lurno
