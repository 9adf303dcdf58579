#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelRayBatch.h"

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

// Stops `omega` by `stop` (rad/s) without reversing it: the brake never turns the wheel back.
float Brake(float omega, float stop) {
    return std::abs(omega) <= stop ? 0.0f : omega - std::copysign(stop, omega);
}

void AdvanceSpin(WheelState& state, float h) {
    state.spinAngle = std::fmod(state.spinAngle + state.omega * h, 6.2831853f);
}

// The wheel's fields as this step uses them, made safe.
struct WheelSetup {
    float radius;
    float travel;
    float inertia;  // kg·m², of the wheel about its axle
    float damping;
    float motor;
    float brake;
};

WheelSetup ReadSetup(const WheelCollider& wheel) {
    WheelSetup setup;
    setup.radius = std::max(wheel.radius, 1e-3f);
    setup.travel = std::max(wheel.suspensionDistance, 0.0f);
    setup.inertia = 0.5f * std::max(wheel.mass, 1e-3f) * setup.radius * setup.radius;
    setup.damping = std::max(wheel.wheelDampingRate, 0.0f);
    setup.motor = wheel.motorTorque;
    setup.brake = std::max(wheel.brakeTorque, 0.0f);
    return setup;
}

// False when the wheel sits this step out: off a simulated body it is in the air; on a body
// asleep it keeps its last contact. New pedal or steering input wakes the body.
bool TakesPart(WheelState& state) {
    const WheelCollider& wheel = *state.wheel;
    const BodyState* body = state.body;
    if (body == nullptr || !body->inWorld || body->isKinematic || !wheel.isActiveAndEnabled()) {
        state.grounded = false;
        return false;
    }
    btRigidBody& rigid = *body->rigid;
    const float brake = std::max(wheel.brakeTorque, 0.0f);
    if (wheel.motorTorque != 0.0f || brake != state.lastBrake ||
        wheel.steerAngle != state.lastSteer) {
        rigid.activate();
    }
    state.lastBrake = brake;
    state.lastSteer = wheel.steerAngle;
    return rigid.isActive();
}

WheelFrame FrameOnBody(const WheelCollider& wheel, const BodyState& body) {
    const Transform& bodyTransform = body.body->transform();
    const Transform& wheelTransform = wheel.transform();
    const glm::quat bodyRotation = bodyTransform.rotation();
    const glm::quat toBody = glm::inverse(bodyRotation);
    const btTransform bodyPose =
        body.rigid->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -body.comLocal);
    const btQuaternion wheelRotation =
        bodyPose.getRotation() * ToBt(toBody * wheelTransform.rotation());
    WheelFrame frame;
    frame.top = bodyPose(
        ToBt(toBody * (wheelTransform.TransformPoint(wheel.center) - bodyTransform.position())));
    const btMatrix3x3 axes(wheelRotation);
    frame.up = axes.getColumn(1);
    frame.down = -frame.up;
    frame.steered =
        btMatrix3x3(btQuaternion(frame.up, glm::radians(wheel.steerAngle))) * axes.getColumn(2);
    return frame;
}

// In the air the wheel only spins: the motor drives it, its damping and the brake slow it.
void SpinInAir(WheelState& state, const WheelSetup& setup, float h) {
    state.grounded = false;
    state.hubOffset = setup.travel;
    state.omega = (state.omega + h * setup.motor / setup.inertia) /
                  (1.0f + h * setup.damping / setup.inertia);
    state.omega = Brake(state.omega, h * setup.brake / setup.inertia);
    AdvanceSpin(state, h);
}

// Where the suspension ray met the ground, how far that compresses the suspension, and how
// fast the wheel moves over the ground there.
struct Contact {
    btVector3 point;
    btVector3 normal;
    float distance;  // from the suspension's top, metres
    float hubOffset;
    float compression;
    float target;             // the compression at rest
    btRigidBody* groundBody;  // null on ground that is no body
    btVector3 relative;       // the wheel's velocity at the point minus the ground's
};

Contact ReadContact(const WheelRay& ray, const WheelCollider& wheel, const WheelSetup& setup,
                    const btRigidBody& rigid) {
    Contact contact;
    contact.distance = ray.m_closestHitFraction * (setup.travel + setup.radius);
    contact.normal = ray.hitNormal;
    contact.point = ray.HitPoint();
    contact.hubOffset = std::clamp(contact.distance - setup.radius, 0.0f, setup.travel);
    contact.compression = setup.travel - contact.hubOffset;
    contact.target = std::clamp(wheel.suspensionSpring.targetPosition, 0.0f, 1.0f) * setup.travel;
    btVector3 groundVelocity(0, 0, 0);
    contact.groundBody = nullptr;
    if (BodyState* ground = BodyOf(ray.m_collisionObject); ground != nullptr && ground->rigid) {
        contact.groundBody = ground->rigid.get();
        groundVelocity = PointVelocity(*contact.groundBody, contact.point);
    }
    contact.relative = PointVelocity(rigid, contact.point) - groundVelocity;
    return contact;
}

float SprungMass(const WheelState& state) {
    const BodyState& body = *state.body;
    return state.sprungMass > 0.0f ? state.sprungMass
                                   : body.body->mass / static_cast<float>(body.wheels.size());
}

// Spring and damper about the target position plus the preload that carries the sprung mass,
// N along the wheel's up; the suspension pushes and never pulls.
float SuspensionForce(WheelState& state, const WheelFrame& frame, const Contact& contact,
                      float sprung, float gravity, float h) {
    const WheelCollider& wheel = *state.wheel;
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
    const float normalDotDown = contact.normal.dot(frame.down);
    const float compressionSpeed =
        contact.relative.dot(contact.normal) / std::min(normalDotDown, -0.1f);
    return std::max(0.0f, sprung * gravity + spring * (contact.compression - contact.target) +
                              damper * compressionSpeed);
}

// The tyre's two directions on the ground, and the contact's slide along them now and as
// gravity alone would leave it after this step.
struct GroundAxes {
    btVector3 forward;
    btVector3 side;
    float vx;
    float vy;
    float vxNext;
    float vyNext;
};

GroundAxes AxesOnGround(const WheelFrame& frame, const Contact& contact, const btVector3& fall) {
    GroundAxes axes;
    axes.forward =
        (frame.steered - contact.normal * frame.steered.dot(contact.normal)).normalized();
    axes.side = contact.normal.cross(axes.forward).normalized();
    axes.vx = contact.relative.dot(axes.forward);
    axes.vy = contact.relative.dot(axes.side);
    const btVector3 predicted = contact.relative + fall;
    axes.vxNext = predicted.dot(axes.forward);
    axes.vyNext = predicted.dot(axes.side);
    return axes;
}

// Where the suspension and tyre forces act, and this wheel's share of the body as felt at its
// contact there: the shares of all wheels together stop the body, where each wheel's sprung
// mass alone would overshoot through the body's rotation.
struct ForcePoint {
    btVector3 application;
    float share;
    float massX;
    float massY;
};

ForcePoint WhereForcesAct(const WheelCollider& wheel, const WheelSetup& setup,
                          const WheelFrame& frame, const Contact& contact, const GroundAxes& axes,
                          const BodyState& body, float sprung) {
    const btRigidBody& rigid = *body.rigid;
    const btVector3 restBase =
        frame.top + frame.down * (setup.travel - contact.target + setup.radius);
    ForcePoint at;
    at.application = restBase + frame.up * wheel.forceAppPointDistance;
    at.share = sprung / std::max(body.body->mass, 1e-3f);
    at.massX = at.share * EffectiveMass(rigid, contact.point, at.application, axes.forward);
    at.massY = at.share * EffectiveMass(rigid, contact.point, at.application, axes.side);
    return at;
}

struct TyreForce {
    float gripX;  // peak friction coefficients, forward and sideways
    float gripY;
    float forceX;  // N along the ground forward
    float forceY;  // N along the ground side
    float omega;   // the wheel's spin at the end of the step
    float slipSpeed;
    float slipAngle;
};

// Tyre forces from the friction curves, with the wheel's spin integrated in substeps, each
// limited to what the contact can take within the step.
TyreForce TyreForces(const WheelCollider& wheel, const WheelSetup& setup, const GroundAxes& axes,
                     const ForcePoint& at, float load, float omega, float h) {
    const WheelFrictionCurve& longitudinal = wheel.forwardFriction;
    const WheelFrictionCurve& lateral = wheel.sidewaysFriction;
    const float radius = setup.radius;
    const float inertia = setup.inertia;
    TyreForce tyre;
    tyre.gripX = std::max(longitudinal.stiffness * longitudinal.extremumValue, 0.0f);
    tyre.gripY = std::max(lateral.stiffness * lateral.extremumValue, 0.0f);
    // Spin: implicit in the tyre's own slope so the stiff slip term cannot blow up at 50 Hz.
    const float hs = h / static_cast<float>(kSpinSubsteps);
    tyre.slipSpeed = std::max(std::abs(axes.vx), kMinSlipSpeed);
    float forceSum = 0.0f;
    for (int i = 0; i < kSpinSubsteps; ++i) {
        const float slipRatio = (omega * radius - axes.vx) / tyre.slipSpeed;
        const float force = load * WheelSolver::Evaluate(longitudinal, slipRatio);
        const float slope = std::max(
            load * WheelSolver::Slope(longitudinal, slipRatio) * radius / tyre.slipSpeed, 0.0f);
        float next =
            (omega * (inertia + hs * radius * slope) + hs * (setup.motor - radius * force)) /
            (inertia + hs * radius * slope + hs * setup.damping);
        next = Brake(next, hs * setup.brake / inertia);
        forceSum +=
            std::clamp(force + slope * (next - omega), -load * tyre.gripX, load * tyre.gripX);
        omega = next;
    }
    tyre.omega = omega;
    tyre.forceX = forceSum / static_cast<float>(kSpinSubsteps);
    // Nor may the drive force push the contact past the tyre's own surface speed in one step.
    const float rollLimit = at.massX * std::abs(omega * radius - axes.vxNext) / h;
    tyre.forceX = std::clamp(tyre.forceX, -rollLimit, rollLimit);
    tyre.slipAngle = std::atan2(axes.vy, tyre.slipSpeed);
    tyre.forceY = -load * WheelSolver::Evaluate(lateral, tyre.slipAngle);
    // An explicit side force may at most stop the sideways slide within the step.
    const float sideLimit = at.massY * std::abs(axes.vyNext) / h;
    tyre.forceY = std::clamp(tyre.forceY, -sideLimit, sideLimit);
    return tyre;
}

// Below walking pace the tyre holds like a constraint (solved for all wheels together in
// SolveHolds); up to kCurveAbove the curves take over gradually.
void PrepareHold(WheelState& state, const WheelSetup& setup, const GroundAxes& axes,
                 const btVector3& fall, float load, float h, TyreForce& tyre) {
    const float blend =
        std::clamp((std::abs(axes.vx) - kStickyBelow) / (kCurveAbove - kStickyBelow), 0.0f, 1.0f);
    const float hold = 1.0f - blend;
    tyre.forceY *= blend;
    state.holding = hold > 0.0f && load > 0.0f;
    state.holdBlend = blend;
    state.holdLimitX = 0.0f;
    if (setup.brake > 0.0f) {
        // A braked wheel holds up to its brake's grip, never more than the tyre's; the motor
        // still pushes against it.
        tyre.forceX = tyre.forceX * blend + hold * setup.motor / setup.radius;
        state.holdLimitX = hold * std::min(setup.brake / setup.radius, tyre.gripX * load) * h;
    }
    state.holdLimitY = hold * tyre.gripY * load * h;
    state.holdX = 0.0f;
    state.holdY = 0.0f;
    state.holdForward = axes.forward;
    state.holdSide = axes.side;
    state.holdGravity = fall;
    state.radius = setup.radius;
}

// Combined grip: the two forces share one friction ellipse.
void ShareFrictionEllipse(float load, TyreForce& tyre) {
    if (tyre.gripX > 0.0f && tyre.gripY > 0.0f && load > 0.0f) {
        const float ex = tyre.forceX / tyre.gripX;
        const float ey = tyre.forceY / tyre.gripY;
        const float used = std::sqrt(ex * ex + ey * ey);
        if (used > load) {
            tyre.forceX *= load / used;
            tyre.forceY *= load / used;
        }
    } else {
        if (tyre.gripX <= 0.0f) {
            tyre.forceX = 0.0f;
        }
        if (tyre.gripY <= 0.0f) {
            tyre.forceY = 0.0f;
        }
    }
}

btVector3 ContactImpulse(const WheelSetup& setup, const WheelFrame& frame, const Contact& contact,
                         const GroundAxes& axes, const ForcePoint& at, const TyreForce& tyre,
                         const btRigidBody& rigid, float suspension, float h) {
    btVector3 impulse =
        (frame.up * suspension + axes.forward * tyre.forceX + axes.side * tyre.forceY) * h;
    if (contact.distance < setup.radius) {
        // Bottomed out: a bump stop takes the closing speed away and pushes out the overlap.
        const float closing = contact.relative.dot(contact.normal);
        const float stop =
            at.share * EffectiveMass(rigid, contact.point, at.application, contact.normal) *
            (std::max(-closing, 0.0f) + kBumpStopBias * (setup.radius - contact.distance) / h);
        impulse += contact.normal * stop;
    }
    return impulse;
}

void RecordHit(WheelState& state, const WheelRay& ray, const Contact& contact,
               const GroundAxes& axes, const TyreForce& tyre, float load, float radius) {
    state.grounded = true;
    state.hit.point = ToGlm(contact.point);
    state.hit.normal = ToGlm(contact.normal);
    const ColliderState* collider = ResolveCollider(ray.m_collisionObject, ray.childIndex);
    state.hit.collider = collider != nullptr ? collider->collider : nullptr;
    state.hit.force = load;
    state.hit.forwardSlip = -(tyre.omega * radius - axes.vx) / tyre.slipSpeed;
    state.hit.sidewaysSlip = tyre.slipAngle;
    state.hit.forwardDir = ToGlm(axes.forward);
    state.hit.sidewaysDir = ToGlm(axes.side);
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

bool WheelSolver::Prepare(WheelState& state) {
    state.impulse.setZero();
    state.holding = false;
    state.takesPart = TakesPart(state);
    if (!state.takesPart) {
        return false;
    }
    const WheelCollider& wheel = *state.wheel;
    const float reach = std::max(wheel.suspensionDistance, 0.0f) + std::max(wheel.radius, 1e-3f);
    state.frame = FrameOnBody(wheel, *state.body);
    state.ray = WheelRay(state.frame.top, state.frame.top + state.frame.down * reach, state.body);
    return true;
}

void WheelSolver::CastRays(BodyState& body, PhysicsWorld::Impl& world) {
    WheelRay* rays[kMaxBatchedRays];
    int count = 0;
    for (WheelState* wheel : body.wheels) {
        if (!wheel->takesPart) {
            continue;
        }
        rays[count++] = &wheel->ray;
        if (count == kMaxBatchedRays) {
            world.wheelRays.Cast(*world.world, rays, count);
            count = 0;
        }
    }
    world.wheelRays.Cast(*world.world, rays, count);
}

void WheelSolver::Step(WheelState& state, PhysicsWorld::Impl& world, float h) {
    if (!state.takesPart) {
        return;
    }
    const WheelCollider& wheel = *state.wheel;
    const WheelSetup setup = ReadSetup(wheel);
    const BodyState& body = *state.body;
    const btRigidBody& rigid = *body.rigid;

    const WheelFrame& frame = state.frame;
    const WheelRay& ray = state.ray;
    if (!ray.hasHit()) {
        SpinInAir(state, setup, h);
        return;
    }
    const Contact contact = ReadContact(ray, wheel, setup, rigid);
    state.hubOffset = contact.hubOffset;

    const float sprung = SprungMass(state);
    const float suspension =
        SuspensionForce(state, frame, contact, sprung, glm::length(world.gravity), h);
    const float load = suspension * std::max(contact.normal.dot(frame.up), 0.0f);

    // The velocity gravity adds to the body over the step.
    const btVector3 fall = body.useGravity ? ToBt(world.gravity) * h : btVector3(0, 0, 0);
    const GroundAxes axes = AxesOnGround(frame, contact, fall);
    const ForcePoint at = WhereForcesAct(wheel, setup, frame, contact, axes, body, sprung);
    TyreForce tyre = TyreForces(wheel, setup, axes, at, load, state.omega, h);
    PrepareHold(state, setup, axes, fall, load, h, tyre);
    ShareFrictionEllipse(load, tyre);
    state.omega = tyre.omega;
    AdvanceSpin(state, h);

    state.impulse = ContactImpulse(setup, frame, contact, axes, at, tyre, rigid, suspension, h);
    state.impulsePoint = at.application;
    state.ground = contact.groundBody != nullptr && !contact.groundBody->isStaticOrKinematicObject()
                       ? contact.groundBody
                       : nullptr;
    state.groundPoint = contact.point;
    RecordHit(state, ray, contact, axes, tyre, load, setup.radius);
}

}  // namespace lurno
