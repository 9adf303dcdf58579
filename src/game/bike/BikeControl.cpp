/*
 * Simulates and draws a two-wheeled bike. Awake builds a wheel collider for the front and the rear
 * wheel model. In a physics step, input becomes a signed throttle and a gear, the wheels are
 * stepped for braking, contact and effects, the engine revs are taken from the rear wheel, and
 * only then are motor torque and steering applied. Update runs per frame and turns the results
 * into what is seen: lean, handlebar and wheelie, while holding the roll level. The `crash` flag
 * switches both paths from a held-up bike to a freely tumbling one.
 */
#include "game/bike/BikeControl.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"

namespace lurno {
namespace {

constexpr float kIdleBrake = 3000.0f;       // N m on both wheels with the throttle shut
constexpr float kOverLimitBrake = 2000.0f;  // N m past the speed limit
// Full throttle lets throttleRPM_ climb to this, and DriveWheel cuts the motor once the rear wheel
// turns faster than throttleRPM_.
constexpr float kMaxThrottleRPM = 5500.0f;
// Revs above this drop to kOverRevsFallback, so a motor held at the top bounces between 5200 and
// 5500 instead of climbing on.
constexpr float kOverRevs = 5500.0f;
constexpr float kOverRevsFallback = 5200.0f;
constexpr float kGroundedAngularDrag = 10.0f;
constexpr float kAirborneAngularDrag = 1.0f;
constexpr glm::vec3 kAirborneCentre{0.0f, 0.2f, 0.0f};
constexpr glm::vec3 kAirbornePush{0.0f, -1000.0f, 0.0f};  // N
constexpr float kRestShove = 500000.0f;
constexpr float kRestWait = 2.0f;  // s between two RestBike shoves
constexpr glm::vec3 kRescueLift{0.2f, 0.4f, 0.2f};

// The heading of a transform, degrees about +y: what is kept when a bike is stood up, whatever
// its roll (Euler angles of a bike on its side can put the heading into another angle).
float HeadingOf(const Transform& transform) {
    const glm::vec3 forward = transform.forward();
    // Taking x before z measures from +z towards +x: a bike facing +x gives atan2(1, 0), which is
    // 90.
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Brings an angle into one turn. fmod keeps the sign of its input, hence the second step: 725
// gives 5, and -30 stays -30 until 360 is added, giving 330.
float Wrap360(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

template <typename T>
T* Get(const Handle<T>& handle) {
    return handle.Get();
}

// Closes the given fraction of the remaining gap per call, so with 0.1 a volume of 1 falling to 0
// goes 0.9, 0.81 and so on. A missing source is skipped, which lets a bike go without some of its
// sounds.
void EaseVolume(AudioSource* source, float target, float factor) {
    if (source != nullptr) {
        source->volume = math::Lerp(source->volume, target, factor);
    }
}

void EaseRate(ParticleSystem* particles, float target, float factor) {
    if (particles != nullptr) {
        particles->rateOverTime = math::Lerp(particles->rateOverTime, target, factor);
    }
}

}  // namespace

// Without a Rigidbody the wheels are still built, but FixedUpdate then returns at once.
void BikeControl::Awake() {
    body_ = Handle<Rigidbody>(gameObject().GetComponent<Rigidbody>());
    if (!body_) {
        Log::Warning("BikeControl: '{}' has no Rigidbody; the bike cannot move",
                     gameObject().name());
    } else {
        // A parked bike stands on its own: the stand is the frozen roll.
        body_->freezeRotationZ = true;
        body_->SetCenterOfMass(bikeSetting.shiftCentre);
    }
    // The automatic branches of ShiftUp and ShiftDown leave NeutralGear alone, so if it stayed set
    // here DriveWheel would hold the motor torque at zero.
    if (bikeSetting.automaticGear) {
        NeutralGear = false;
    }
    // Update turns the bar from this saved rotation, so the steering angle is set afresh each
    // frame and does not add up.
    if (GameObject* bar = bikeSetting.bikeSteer.Get()) {
        steerRestRotation_ = bar->transform().localRotation();
    }
    // The order matters: index 0 is the front wheel, which SteeringHelper reads directly, and
    // index 1 is the rear one. Only the rear is driven, and its steering limit of 0 keeps it
    // straight.
    const struct {
        Handle<GameObject> model;
        Handle<GameObject> axle;
        bool driven;
        float maxSteer;
    } parts[2] = {
        {bikeWheels.wheels.wheelFront, bikeWheels.wheels.AxleFront, false,
         bikeSetting.maxSteerWheelCol},
        {bikeWheels.wheels.wheelBack, bikeWheels.wheels.AxleBack, true, 0.0f},
    };
    for (size_t i = 0; i < 2; ++i) {
        WheelRecord& record = wheels_[i];
        record.model = parts[i].model;
        record.axle = parts[i].axle;
        record.driven = parts[i].driven;
        record.maxSteer = parts[i].maxSteer;
        if (GameObject* axle = record.axle.Get()) {
            record.axleRest = axle->transform().localPosition();
        }
        // A wheel without a model gets no collider, and StepWheel and DriveWheel then pass over
        // it.
        if (GameObject* model = record.model.Get()) {
            record.collider = Handle<WheelCollider>(MakeWheel(*model));
        } else {
            Log::Warning("BikeControl: '{}' lacks its {} wheel model", gameObject().name(),
                         i == 0 ? "front" : "rear");
        }
    }
    bikeWheels.setting.frontWheel = wheels_[0].collider;
    bikeWheels.setting.backWheel = wheels_[1].collider;
}

// Puts the collider on a child of its own beside the model, because StepWheel spins the model and
// a collider on it would spin too. The child starts at the model's position with the bike's
// rotation.
WheelCollider* BikeControl::MakeWheel(GameObject& model) {
    GameObject& holder = gameObject().CreateChild(model.name() + std::string(kWheelColliderSuffix));
    holder.transform().SetPosition(model.transform().position());
    holder.transform().SetRotation(transform().rotation());
    glm::vec3 local = holder.transform().localPosition();
    // Both wheels are moved onto the bike's centre plane, whatever sideways offset their models
    // have.
    local.x = 0.0f;
    holder.transform().SetLocalPosition(local);
    const WheelSetting& setting = bikeWheels.setting;
    auto& wheel = holder.AddComponent<WheelCollider>();
    wheel.suspensionDistance = setting.Distance;
    // At rest, half way along its travel, the wheel is where the model was built.
    wheel.center = glm::vec3(0.0f, setting.Distance * 0.5f, 0.0f);
    wheel.suspensionSpring.spring = bikeSetting.springs;
    wheel.suspensionSpring.damper = bikeSetting.dampers;
    wheel.radius = setting.Radius;
    wheel.mass = setting.Weight;
    wheel.forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, bikeSetting.stiffness};
    wheel.sidewaysFriction = {0.2f, 1.2f, 0.3f, 1.0f, bikeSetting.stiffness};
    wheel.forceAppPointDistance = 0.1f;
    // FixedUpdate does nothing until activeControl is set, so this first value is what holds a
    // bike that has not been ridden yet.
    wheel.brakeTorque = kIdleBrake;
    return &wheel;
}

void BikeControl::Start() {
    InvokeRepeating([this] { Rescue(); }, kRescueDelay, kRescuePeriod);
}

// Upright is near both 0 and 360 here: a slight tilt reads as 5 or as 355, so callers have to test
// both ends of the range.
float BikeControl::Roll() const {
    return Wrap360(transform().eulerAngles().z);
}

float BikeControl::GearRatio() const {
    const auto& gears = bikeSetting.gears;
    if (gears.empty()) {
        return 0.0f;
    }
    // An out-of-range gear uses the nearest entry: with five ratios, gear 7 reads the fifth.
    return gears[static_cast<size_t>(
        std::clamp(currentGear, 0, static_cast<int>(gears.size()) - 1))];
}

// Looks the revs up in steps of kEfficiencyStep, without blending between entries. Negative revs
// use the first entry, and revs past the end use the last.
float BikeControl::Efficiency() const {
    const auto index = static_cast<size_t>(std::max(motorRPM, 0.0f) / kEfficiencyStep);
    return kEfficiencyTable[std::min(index, kEfficiencyTable.size() - 1)];
}

// Turns the player's input into throttle_, the signed value the rest of the step works with.
// `accel` keeps the raw input, so later sign changes to throttle_ do not feed back into the next
// step.
void BikeControl::ReadInputs() {
    if (controlMode == ControlMode::Touch) {
        // The panel writes `accel` once a frame; turned round here for every step, so a frame
        // of two steps does not turn it back.
        throttle_ = isReverse ? -accel : accel;
        shift = isNos;
        // Boost overrides the reverse switch and whatever the panel asked for with full forward
        // throttle.
        if (isNos) {
            throttle_ = 1.0f;
        }
        return;
    }
    // The keys are not read after a crash: the steering is centred, while accel, brake and shift
    // keep what they last held.
    if (crash) {
        steer = 0.0f;
        throttle_ = accel;
        return;
    }
    // With a limit of 1 per step, a swing from full left (-1) to full right (1) takes two steps.
    steer = math::MoveTowards(steer, Input::GetAxis("Horizontal"), 1.0f);
    accel = Input::GetAxis("Vertical");
    brake = Input::GetKey("space");
    shift = Input::GetKey("left shift") || Input::GetKey("right shift");
    throttle_ = accel;
}

// Works on the motorRPM left by the previous step. The first two branches change between gear 0
// and gear 1 by the direction of the throttle at near standstill; the others follow the revs. The
// speed floor of 30 per gear stops a spinning wheel from running up the gears: leaving gear 2
// needs a speed of 60. ShiftUp and ShiftDown may still refuse because of their shared timer.
void BikeControl::AutomaticGearbox() {
    if (currentGear == 0 && throttle_ > 0.0f && speed < 5.0f) {
        ShiftUp();
    } else if (currentGear == 1 && throttle_ < 0.0f && speed < 1.0f) {
        ShiftDown();
    } else if (motorRPM > bikeSetting.shiftUpRPM && throttle_ > 0.0f &&
               speed >= 30.0f * static_cast<float>(currentGear) && currentGear > 0 && !brake) {
        ShiftUp();
    } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear > 0) {
        ShiftDown();
    }
}

void BikeControl::FixedUpdate() {
    Rigidbody* body = body_.Get();
    if (!activeControl || body == nullptr) {
        return;
    }
    const float dt = Time::fixedDeltaTime();
    speed = glm::length(body->velocity()) * kSpeedFactor;
    // While ridden, the roll is kept out of the physics and is set by Update; a crash releases it
    // so that the bike can fall over. The centre of mass is set again every step because the
    // airborne case below replaces it.
    body->freezeRotationZ = !crash;
    body->SetCenterOfMass(crash ? glm::vec3(0.0f) : bikeSetting.shiftCentre);

    ReadInputs();
    if (GameObject* light = bikeLights.brakeLight.Get()) {
        const bool lit = brake || speed < 1.0f;
        if (light->activeSelf() != lit) {
            light->SetActive(lit);
        }
    }
    if (bikeSetting.automaticGear) {
        AutomaticGearbox();
    }
    // Backward is latched near standstill and dropped in any forward gear, so a bike that reaches
    // gear 0 while still rolling has to slow below 1 before its throttle is turned round.
    if (speed < 1.0f) {
        Backward = true;
    }
    if (currentGear != 0) {
        Backward = false;
    } else if (Backward && speed < -bikeSetting.gears.front() * 10.0f) {
        throttle_ = -throttle_;
    }
    // Moves a tenth of the way to the target per step: full throttle from rest gives 550, then
    // 1045, and approaches 5500. StepWheel sets it back to 0 under braking.
    throttleRPM_ = throttle_ * kMaxThrottleRPM * 0.1f + throttleRPM_ * 0.9f;

    float drivenRpm = 0.0f;
    bool anyContact = false;
    frontContact_ = false;
    rearContact_ = false;
    // Steps both wheels before any torque is applied. Only the rear one writes drivenRpm, which
    // stays 0 if that wheel has no collider.
    for (WheelRecord& wheel : wheels_) {
        StepWheel(wheel, dt, drivenRpm, anyContact);
    }
    grounded = anyContact;
    // Has to follow the wheel loop, which finds the contacts. In the air the bike turns more
    // freely and is pushed down, so jumps are shorter.
    if (!anyContact) {
        body->SetCenterOfMass(kAirborneCentre);
        body->angularDrag = kAirborneAngularDrag;
        body->AddForce(kAirbornePush);
    }

    // Blends in 5% of the new value to smooth out wheel jitter. At 1000 revs, a wheel at 500 rpm
    // with a ratio of 4 gives 950 + 100 = 1050. The absolute value lets a negative ratio rev the
    // engine as well.
    motorRPM = 0.95f * motorRPM + 0.05f * std::abs(drivenRpm * GearRatio());
    // The revs never leave this step above 5500, so a shiftUpRPM of 5500 or more would keep the
    // automatic gearbox from shifting up on revs.
    if (motorRPM > kOverRevs) {
        motorRPM = kOverRevsFallback;
    }
    // Comes after the revs, which Efficiency reads, and after StepWheel, whose brake torque the
    // speed limiter in DriveWheel replaces.
    for (WheelRecord& wheel : wheels_) {
        DriveWheel(wheel);
    }
    EngineSounds();
    SteeringHelper();
}

// Does one wheel's share of a step: the revs it feeds to the engine, its brake and grip, the spin
// and height of its model, and its ground contact. The results go back through drivenRpm,
// anyContact and the two contact flags.
void BikeControl::StepWheel(WheelRecord& wheel, float dt, float& drivenRpm, bool& anyContact) {
    WheelCollider* collider = wheel.collider.Get();
    if (collider == nullptr) {
        return;
    }
    const bool rear = wheel.driven;
    if (rear) {
        // In neutral, or held on the brake in a low gear, the wheel says nothing useful about the
        // engine, so the revs follow the throttle instead.
        if (NeutralGear) {
            drivenRpm = bikeSetting.idleRPM * 2.0f * throttle_;
        } else if (brake && currentGear <= 1) {
            drivenRpm = throttle_ * bikeSetting.idleRPM;
        } else {
            drivenRpm = collider->rpm();
        }
    }
    // Thrown off, the bike tumbles on its wheels' own round colliders.
    if (collider->enabled() == crash) {
        collider->SetEnabled(!crash);
    }
    // Opposite switching keeps one shape per wheel in use: the wheel collider while riding, the
    // model's own collider in a crash.
    if (GameObject* model = wheel.model.Get()) {
        if (auto* own = model->GetComponent<Collider>();
            own != nullptr && own->enabled() != crash) {
            own->SetEnabled(crash);
        }
    }

    // Three cases. Coasting or driving frees the wheel, with the idle brake at exactly zero
    // throttle. A throttle below zero brakes both wheels, and the brake key the rear one. With the
    // brake key held and the throttle not below zero, the front wheel matches neither branch and
    // keeps its last brake torque.
    if (!brake && throttle_ >= 0.0f) {
        collider->brakeTorque = throttle_ == 0.0f ? kIdleBrake : 0.0f;
        brakeSlip_ = math::Lerp(brakeSlip_, 1.0f, 0.02f);
        savedSpin_ = wheel.spin;
    } else if (throttle_ < 0.0f || (brake && rear)) {
        // Brake and throttle together move the slip towards slipBrake, faster with more throttle.
        // Otherwise it returns to 1, ten times slower while the bike is moving, so lost grip comes
        // back gradually.
        if (brake && throttle_ > 0.0f) {
            brakeSlip_ = math::Lerp(brakeSlip_, bikeSetting.slipBrake, throttle_ * 0.01f);
        } else {
            brakeSlip_ = math::Lerp(brakeSlip_, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
        }
        throttleRPM_ = 0.0f;
        collider->brakeTorque = bikeSetting.brakePower;
        // Each braking step starts from the saved angle again, so the model does not build up any
        // turn and looks locked.
        wheel.spin = savedSpin_;
    }
    if (rear) {
        // A slip of 1 gives the stiffness set in MakeWheel, and a slip of 2 gives half of it. The
        // lower bound prevents a division by zero.
        const float grip = bikeSetting.stiffness / std::max(brakeSlip_, 1e-3f);
        collider->forwardFriction.stiffness = grip;
        collider->sidewaysFriction.stiffness = grip;
    }

    Nitrous(dt);

    // Revolutions per minute times 360 / 60 are degrees per second: 60 rpm over a 0.02 s step
    // turns the model by 7.2 degrees.
    wheel.spin = Wrap360(wheel.spin + dt * collider->rpm() * 360.0f / 60.0f);
    if (GameObject* model = wheel.model.Get()) {
        model->transform().SetLocalEulerAngles(glm::vec3(wheel.spin, 0.0f, 0.0f));
    }

    GameObject* axle = wheel.axle.Get();
    // The wheel colliders are off in a crash, so a crashed bike has no wheel contact and takes the
    // airborne path in FixedUpdate.
    const WheelHit* hit = collider->isActiveAndEnabled() ? collider->groundHit() : nullptr;
    // The wheelie tilts only MainBody, so the front collider may still touch the road while the
    // drawn wheel is in the air; its contact is ignored until the angle is back at 0.
    const bool counts = hit != nullptr && (rear || wheelieAngle_ == 0.0f);
    const float travel = bikeWheels.setting.Distance;
    if (counts) {
        GroundEffects(wheel, *hit, dt);
        if (axle != nullptr) {
            // Measures along the bike's up axis from the collider's origin to the ground. With a
            // radius of 0.35, a reach of 0.40 puts the axle 0.05 below its rest height and a reach
            // of 0.30 puts it 0.05 above, within one suspension travel either way.
            const float reach =
                glm::dot(collider->transform().position() - hit->point, transform().up());
            glm::vec3 local = axle->transform().localPosition();
            local.y = std::clamp(wheel.axleRest.y - (reach - bikeWheels.setting.Radius),
                                 wheel.axleRest.y - travel, wheel.axleRest.y + travel);
            axle->transform().SetLocalPosition(local);
        }
        if (Rigidbody* body = body_.Get()) {
            body->angularDrag = crash ? 0.0f : kGroundedAngularDrag;
        }
        anyContact = true;
        (rear ? rearContact_ : frontContact_) = true;
    } else {
        if (GameObject* effect = wheel.particle.Get()) {
            if (auto* particles = effect->GetComponent<ParticleSystem>()) {
                particles->emissionEnabled = false;
            }
        }
        if (axle != nullptr) {
            glm::vec3 local = axle->transform().localPosition();
            // With nothing under it, the wheel hangs at full travel.
            local.y = wheel.axleRest.y - travel;
            axle->transform().SetLocalPosition(local);
        }
    }
}

// Spends the boost charge in powerShift while shift is held in a forward gear at speed 15 or more,
// and otherwise refills it at half that rate, up to 100. It also chooses curTorque, which
// DriveWheel uses later in the step, and raises the wheelie flag that Update reads.
void BikeControl::Nitrous(float dt) {
    AudioSource* nitro = Get(bikeSounds.nitro);
    ParticleSystem* flame1 = Get(bikeParticles.shiftParticle1);
    ParticleSystem* flame2 = Get(bikeParticles.shiftParticle2);
    if (shift && currentGear > 0 && speed >= 15.0f && nitroArmed_) {
        wheelieActive_ = true;
        // Running dry disarms the boost until the charge is above 20 again, so holding the key on
        // an empty charge does not make it stutter. Letting go earlier leaves it armed. The exact
        // comparison works because the drain is clamped to 0.
        if (powerShift == 0.0f) {
            isNos = false;
            nitroArmed_ = false;
        }
        powerShift = std::max(powerShift - 10.0f * dt, 0.0f);
        if (nitro != nullptr) {
            nitro->volume = math::Lerp(nitro->volume, 0.75f, 10.0f * dt);
            if (!nitro->isPlaying()) {
                nitro->Play();
            }
        }
        const bool burning = powerShift > 0.0f;
        curTorque =
            burning ? bikeSetting.shiftPower * bikeSetting.bikeNosMultiple : bikeSetting.bikePower;
        EaseRate(flame1, burning ? 50.0f : 0.0f, 10.0f * dt);
        EaseRate(flame2, burning ? 50.0f : 0.0f, 10.0f * dt);
        return;
    }
    wheelieActive_ = false;
    if (powerShift > 20.0f) {
        nitroArmed_ = true;
    }
    if (nitro != nullptr) {
        // Falls by a fixed amount, not by a fraction as EaseVolume does, so the volume really
        // reaches 0 and the source can be stopped.
        nitro->volume = std::max(nitro->volume - 2.0f * dt, 0.0f);
        if (nitro->volume == 0.0f && nitro->isPlaying()) {
            nitro->Stop();
        }
    }
    powerShift = math::MoveTowards(powerShift, 100.0f, 5.0f * dt);
    curTorque = bikeSetting.bikePower;
    EaseRate(flame1, 0.0f, 10.0f * dt);
    EaseRate(flame2, 0.0f, 10.0f * dt);
}

void BikeControl::DriveWheel(WheelRecord& wheel) {
    WheelCollider* collider = wheel.collider.Get();
    if (collider == nullptr) {
        return;
    }
    if (wheel.driven) {
        // The motor only pulls the wheel up to throttleRPM_: half throttle settles at 2750, and a
        // wheel turning faster than that gets no torque.
        if (std::abs(collider->rpm()) > std::abs(throttleRPM_) || brake || throttle_ == 0.0f ||
            NeutralGear) {
            collider->motorTorque = 0.0f;
        } else {
            const float limit =
                currentGear >= 1 ? bikeSetting.LimitForwardSpeed : bikeSetting.LimitBackwardSpeed;
            if (speed < limit) {
                // Nine tenths of the last torque are carried over, so a steady input builds up to
                // ten times its own value: 100 gives 100, 190, 271 and approaches 1000. Each cut
                // to zero starts the build-up again.
                collider->motorTorque =
                    curTorque * GearRatio() * Efficiency() + collider->motorTorque * 0.9f;
            } else {
                collider->motorTorque = 0.0f;
                collider->brakeTorque = kOverLimitBrake;
            }
        }
    }
    // Steering narrows with speed. With a maxSteerAngle of 15 the divisor is 1 up to speed 150 and
    // 2 at 300, which halves the angle. std::clamp needs maxSteerAngle to be at least 1.
    const float divisor =
        std::clamp(speed / 10.0f / bikeSetting.maxSteerAngle, 1.0f, bikeSetting.maxSteerAngle);
    collider->steerAngle = steer * (wheel.maxSteer / divisor);
}

// Places one effect object per wheel at the contact point and chooses its dust, sound and colour
// from the tag of the ground. The object is made from the prefab at the first contact and reused
// afterwards; without a prefab there are no effects.
void BikeControl::GroundEffects(WheelRecord& wheel, const WheelHit& hit, float dt) {
    const bool rear = wheel.driven;
    if (!wheel.particle && bikeParticles.brakeParticlePrefab) {
        GameObject& effect = GameObject::Instantiate(*bikeParticles.brakeParticlePrefab);
        effect.SetName(std::string(kWheelParticleName));
        effect.SetParent(&gameObject());
        if (effect.GetComponent<AudioSource>() == nullptr) {
            auto& sound = effect.AddComponent<AudioSource>();
            sound.spatialBlend = 1.0f;
            sound.loop = true;
        }
        effect.SetActive(true);
        wheel.particle = Handle<GameObject>(effect);
    }
    GameObject* effect = wheel.particle.Get();
    if (effect == nullptr) {
        return;
    }
    effect->transform().SetPosition(hit.point);
    auto* particles = effect->GetComponent<ParticleSystem>();
    auto* sound = effect->GetComponent<AudioSource>();
    const std::string* groundTag =
        hit.collider != nullptr ? &hit.collider->gameObject().tag() : nullptr;
    bool soft = false;
    // The loop runs to the end, so if two entries share a tag the later one decides the colour and
    // softness.
    for (const HitGround& ground : bikeSetting.hitGround) {
        if (groundTag == nullptr || *groundTag != ground.tag) {
            continue;
        }
        if (sound != nullptr) {
            if ((brake || std::abs(hit.sidewaysSlip) > 0.5f) && speed > 1.0f) {
                sound->clip = ground.brakeSound;
            } else if (sound->clip != ground.groundSound && !sound->isPlaying()) {
                sound->clip = ground.groundSound;
            }
        }
        if (particles != nullptr) {
            particles->startColor = ground.brakeColor;
        }
        soft = ground.grounded;
    }
    const bool sliding = brake || std::abs(hit.sidewaysSlip) > 0.6f;
    // Rolling over soft ground comes first and plays at a fixed volume. Skidding is next, for the
    // front wheel only with the throttle below zero, and gets louder with speed: half volume at
    // 30, full from 60. Anything else stops the particles and fades the sound.
    if (soft && speed > 5.0f && !brake) {
        if (particles != nullptr) {
            particles->emissionEnabled = true;
        }
        if (sound != nullptr) {
            sound->volume = 0.5f;
            if (!sound->isPlaying()) {
                sound->Play();
            }
        }
    } else if (sliding && speed > 1.0f && (throttle_ < 0.0f || rear)) {
        if (sound != nullptr) {
            if (!sound->isPlaying()) {
                sound->Play();
            }
            sound->volume = std::clamp(speed / 60.0f, 0.0f, 1.0f);
        }
        if (particles != nullptr) {
            particles->emissionEnabled = true;
        }
    } else {
        if (particles != nullptr) {
            particles->emissionEnabled = false;
        }
        EaseVolume(sound, 0.0f, 10.0f * dt);
    }
}

// Mixes three engine loops by gear and throttle. shiftSoundState_ counts down by 0.1 per step, so
// the low loop replaces the high one for about 10 steps after an upshift and 20 after a downshift.
void BikeControl::EngineSounds() {
    shiftSoundState_ = math::MoveTowards(shiftSoundState_, 0.0f, 0.1f);
    AudioSource* idle = Get(bikeSounds.IdleEngine);
    AudioSource* low = Get(bikeSounds.LowEngine);
    AudioSource* high = Get(bikeSounds.HighEngine);
    // Runs from 0.5 at rest to 2.0 at 5500 revs; the idle loop below has the narrower range of 1.0
    // to 1.5.
    const float pitch = 0.5f + motorRPM / 5500.0f * 1.5f;
    for (AudioSource* source : {idle, low, high}) {
        if (source != nullptr) {
            source->pitch = source == idle ? 1.0f + motorRPM / 5500.0f * 0.5f : pitch;
            if (!source->isPlaying() && source->clip) {
                source->Play();
            }
        }
    }
    if (currentGear > 0) {
        EaseVolume(idle, throttle_, 0.1f);
        if (throttle_ > 0.0f && shiftSoundState_ == 0.0f) {
            EaseVolume(high, 0.275f, 0.2f);
            EaseVolume(low, 0.0f, 0.2f);
        } else {
            EaseVolume(high, 0.0f, 0.2f);
            EaseVolume(low, 0.275f, 0.2f);
        }
    } else {
        EaseVolume(idle, 0.2f, 0.1f);
        EaseVolume(low, 0.1f, 0.1f);
        EaseVolume(high, 0.0f, 0.1f);
    }
}

// Passes the bike's motion to aids_ and applies the yaw and velocity corrections it returns. It
// runs after DriveWheel so that it sees this step's steering angle, and does nothing while the
// front wheel is off the ground.
void BikeControl::SteeringHelper() {
    WheelCollider* front = wheels_[0].collider.Get();
    Rigidbody* body = body_.Get();
    if (front == nullptr || body == nullptr || crash || front->groundHit() == nullptr) {
        return;
    }
    // Copied every step, so changing the two strengths during play takes effect at once.
    aids_.settings.steerHelperAngularVelStrength = steerHelperAngularVelStrength;
    aids_.settings.steerHelperLinearVelStrength = steerHelperLinearVelStrength;
    const glm::vec3 velocity = body->velocity();
    const SteeringHelp help = aids_.SteeringHelper({
        .yawRate = body->angularVelocity().y,
        .forwardVelocity = glm::dot(velocity, transform().forward()),
        .frontSteerAngle = front->steerAngle,
        .yaw = transform().eulerAngles().y,
        .step = Time::fixedDeltaTime(),
    });
    velocityAngle = help.velocityAngle;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    body->AddRelativeTorque(up * help.yawVelocityChange, ForceMode::VelocityChange);
    if (help.velocityTurn) {
        body->SetVelocity(glm::angleAxis(glm::radians(*help.velocityTurn), up) * velocity);
    }
}

void BikeControl::Update() {
    // Counts down before the activeControl check, so the wait in RestBike also ends on a parked
    // bike.
    restTimer_ = std::max(restTimer_ - Time::deltaTime(), 0.0f);
    if (!activeControl) {
        return;
    }
    const float dt = Time::deltaTime();
    // Key-down lasts a single frame, so it is read here: a physics step could miss it or see it
    // twice.
    if (!bikeSetting.automaticGear) {
        if (Input::GetKeyDown("page up")) {
            ShiftUp();
        }
        if (Input::GetKeyDown("page down")) {
            ShiftDown();
        }
    }
    steer2 = math::LerpAngle(steer2, -steer * bikeSetting.maxSteerAngle, 10.0f * dt);
    // The lean grows with speed up to 200. With full steering, a maxSteerAngle of 15 and a maxTurn
    // of 1.5, speed 100 leads to 15 * 1.5 * 0.5 = 11.25 degrees, against the sign of the steering.
    leanAngle_ = math::LerpAngle(
        leanAngle_, steer2 * bikeSetting.maxTurn * std::clamp(speed / 200.0f, 0.0f, 1.0f),
        5.0f * dt);
    if (GameObject* bar = bikeSetting.bikeSteer.Get()) {
        const WheelCollider* front = wheels_[0].collider.Get();
        const float angle = front != nullptr ? front->steerAngle : 0.0f;
        bar->transform().SetLocalRotation(steerRestRotation_ *
                                          Transform::Euler(glm::vec3(0.0f, angle * 0.5f, 0.0f)));
    }
    GameObject* mainBody = bikeSetting.MainBody.Get();
    // The physics now rolls the whole bike, so the body's own lean is cleared, and returning here
    // keeps the levelling below from working against the fall.
    if (crash) {
        if (mainBody != nullptr) {
            mainBody->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        wheelieAngle_ = 0.0f;
        return;
    }
    const float roll = Roll();
    // Levels to the nearer of upright and upside down: a roll of 350 goes to 0, one of 170 goes to
    // 180. Rescue deals with the second case.
    uprightRoll_ = roll > 90.0f && roll < 270.0f ? 180.0f : 0.0f;
    wheelieAngle_ = std::clamp(wheelieAngle_, 0.0f, bikeSetting.maxWheelie);
    if (wheelieActive_) {
        // The front rises more slowly at speed: at speedWheelie degrees per second at 50 and half
        // that at 100. The lower bound prevents a division by zero at standstill.
        wheelieAngle_ += bikeSetting.speedWheelie * dt / std::max(speed / 50.0f, 1e-3f);
    } else {
        wheelieAngle_ =
            math::MoveTowards(wheelieAngle_, 0.0f, bikeSetting.speedWheelie * 2.6f * dt);
    }
    wheelieAngle_ = std::clamp(wheelieAngle_, 0.0f, bikeSetting.maxWheelie);
    const float correction = math::DeltaAngle(roll, uprightRoll_);
    if (correction != 0.0f) {
        transform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), correction, false);
    }
    if (mainBody != nullptr) {
        // Roll is read again after the correction above, so it normally cancels uprightRoll_ and
        // leaves only the lean.
        mainBody->transform().SetLocalEulerAngles(
            glm::vec3(-wheelieAngle_, 0.0f, leanAngle_ + uprightRoll_ - Roll()));
    }
}

// By hand the order is gear 0, neutral, gear 1, gear 2 and up, where neutral is currentGear 0 with
// NeutralGear set. The automatic skips neutral. Another shift is refused for 1 s; an empty gear
// list makes `top` -1 and refuses them all.
void BikeControl::ShiftUp() {
    const float now = Time::time();
    const int top = static_cast<int>(bikeSetting.gears.size()) - 1;
    if (now < nextShiftTime_ || currentGear >= top) {
        return;
    }
    if (AudioSource* gear = Get(bikeSounds.switchGear)) {
        gear->Play();
    }
    if (bikeSetting.automaticGear || currentGear > 0) {
        ++currentGear;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;
    }
    nextShiftTime_ = now + 1.0f;
    shiftSoundState_ = 1.0f;
}

// Goes back through the same order as ShiftUp and stops at gear 0 with neutral off. It blocks the
// next shift for only 0.1 s, so several gears can be dropped quickly.
void BikeControl::ShiftDown() {
    const float now = Time::time();
    if (now < nextShiftTime_ || (currentGear == 0 && !NeutralGear)) {
        return;
    }
    if (AudioSource* gear = Get(bikeSounds.switchGear)) {
        gear->Play();
    }
    if (bikeSetting.automaticGear) {
        currentGear = std::max(currentGear - 1, 0);
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (currentGear > 1) {
        --currentGear;
    } else if (!NeutralGear) {
        currentGear = 0;
        NeutralGear = true;
    }
    shiftSoundState_ = 2.0f;
    nextShiftTime_ = now + 0.1f;
}

// Stands the bike up when it lies more than 65 degrees to either side. It does not look at
// activeControl, so a parked bike is righted too.
void BikeControl::Rescue() {
    Rigidbody* body = body_.Get();
    const float roll = Roll();
    if (body == nullptr || roll <= 65.0f || roll >= 295.0f) {
        return;
    }
    // Lifted first so that the wheels are clear of the ground when the bike is turned upright; the
    // velocities are cleared so that it does not tumble on.
    transform().SetPosition(transform().position() + kRescueLift);
    transform().SetEulerAngles(glm::vec3(0.0f, HeadingOf(transform()), 0.0f));
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

// Rights the bike on request with an upward shove, keeping its heading but dropping pitch and
// roll. Calls within kRestWait of the last shove are ignored, so the shoves cannot pile up.
void BikeControl::RestBike() {
    Rigidbody* body = body_.Get();
    if (restTimer_ > 0.0f || body == nullptr) {
        return;
    }
    body->AddForce(glm::vec3(0.0f, kRestShove, 0.0f));
    transform().SetEulerAngles(glm::vec3(0.0f, HeadingOf(transform()), 0.0f));
    restTimer_ = kRestWait;
}

void BikeControl::CameraSwitch() {
    const auto& views = bikeSetting.cameraSwitchView;
    if (views.empty()) {
        return;
    }
    // Wraps round after the last view. An empty slot still takes its turn, and the other views are
    // then all off.
    cameraView_ = (cameraView_ + 1) % static_cast<int>(views.size());
    for (size_t i = 0; i < views.size(); ++i) {
        if (GameObject* view = views[i].Get()) {
            view->SetActive(static_cast<int>(i) == cameraView_);
        }
    }
}

void BikeControl::OnCollisionEnter(const Collision&) {
    if (AudioSource* crashSound = Get(bikeSounds.lowCrash)) {
        crashSound->Play();
    }
}

// Points a cloned bike's handles at its own parts instead of those of the bike it was copied from.
// A new handle setting that refers to a part of the bike has to be added here; body_ and wheels_
// are absent because Awake fills them in.
void BikeControl::RemapReferences(const CloneMap& map) {
    map.Remap(bikeSetting.bikerMan);
    for (auto& view : bikeSetting.cameraSwitchView) {
        map.Remap(view);
    }
    map.Remap(bikeSetting.MainBody);
    map.Remap(bikeSetting.bikeSteer);
    map.Remap(bikeWheels.wheels.wheelFront);
    map.Remap(bikeWheels.wheels.wheelBack);
    map.Remap(bikeWheels.wheels.AxleFront);
    map.Remap(bikeWheels.wheels.AxleBack);
    map.Remap(bikeLights.brakeLight);
    map.Remap(bikeSounds.IdleEngine);
    map.Remap(bikeSounds.LowEngine);
    map.Remap(bikeSounds.HighEngine);
    map.Remap(bikeSounds.lowCrash);
    map.Remap(bikeSounds.nitro);
    map.Remap(bikeSounds.switchGear);
    map.Remap(bikeParticles.brakeParticlePrefab);
    map.Remap(bikeParticles.shiftParticle1);
    map.Remap(bikeParticles.shiftParticle2);
}

}  // namespace lurno
