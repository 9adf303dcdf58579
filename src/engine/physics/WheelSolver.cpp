#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {

namespace {

// Slip denominators never fall below these speeds (m/s), so slip stays finite at rest.
constexpr float kMinSlipSpeed = 1.0f;
// Below the first speed the tyre holds like a constraint, above the second it follows the
// curves; in between the two blend.
constexpr float kStickyBelow = 1.0f;
constexpr float kCurveAbove = 2.0f;
constexpr int kSpinSubsteps = 4;
constexpr float kBumpStopBias = 0.2f;

// The ray sees everything but the wheel's own body and triggers.
class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const BodyState* self)
        : ClosestRayResultCallback(from, to), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if ((object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
            return false;
        }
        return BodyOf(object) != self_ && object->getUserIndex() != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        childIndex =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int childIndex = -1;

private:
    const BodyState* self_;
};

float Smoothstep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

btVector3 PointVelocity(const btRigidBody& rigid, const btVector3& point) {
    return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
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

void WheelSolver::ComputeSprungMasses(BodyState& body, const glm::vec3& /*gravity*/) {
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

void WheelSolver::Step(WheelState& state, PhysicsWorld::Impl& world, float h) {
    WheelCollider& wheel = *state.wheel;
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
    const btVector3 normal = ray.m_hitNormalWorld.normalized();
    const btVector3 point = ray.m_hitPointWorld;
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
    const float gravity = world.gravity.length();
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
    const float slipAngle = std::atan2(vy, slipSpeed);
    float forceY = -load * Evaluate(lateral, slipAngle);
    // An explicit side force may at most stop the sideways slide within the step.
    const float sideLimit = sprung * std::abs(vyNext) / h;
    forceY = std::clamp(forceY, -sideLimit, sideLimit);

    const float blend =
        std::clamp((std::abs(vx) - kStickyBelow) / (kCurveAbove - kStickyBelow), 0.0f, 1.0f);
    if (blend < 1.0f) {
        const float holdY = std::clamp(-sprung * vyNext / h, -gripY * load, gripY * load);
        forceY = holdY + (forceY - holdY) * blend;
        if (brake > 0.0f) {
            // A braked wheel holds the car like a clamp: up to the brake's grip, never more
            // than the tyre's.
            const float drive = motor / radius;
            const float brakeGrip = brake / radius;
            const float holdX =
                std::clamp(drive + std::clamp(-sprung * vxNext / h - drive, -brakeGrip, brakeGrip),
                           -gripX * load, gripX * load);
            forceX = holdX + (forceX - holdX) * blend;
            const float rolling = (vx + holdX * h / sprung) / radius;
            omega = rolling + (omega - rolling) * blend;
        }
    }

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

    const btVector3 restBase = top + down * (travel - target + radius);
    const btVector3 application = restBase + up * wheel.forceAppPointDistance;
    btVector3 impulse = (up * suspensionForce + forward * forceX + side * forceY) * h;
    if (distance < radius) {
        // Bottomed out: a bump stop takes the closing speed away and pushes out the overlap.
        const float closing = relative.dot(normal);
        const float stop =
            sprung * (std::max(-closing, 0.0f) + kBumpStopBias * (radius - distance) / h);
        impulse += normal * stop;
    }
    const btVector3 com = rigid.getCenterOfMassPosition();
    rigid.applyImpulse(impulse, application - com);
    if (groundBody != nullptr && !groundBody->isStaticOrKinematicObject()) {
        groundBody->applyImpulse(-impulse, point - groundBody->getCenterOfMassPosition());
        groundBody->activate();
    }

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
