// The motorbike: its own two-wheel model on the engine's wheel colliders, independent of the
// car's. On the bike's root, with its Rigidbody; it makes the front and the rear wheel collider
// itself when it wakes (children named after the wheel models + "WheelCollider").
//
// The physical body never rolls: its roll is frozen while the rider is on, and turned back to
// upright every frame. What the player sees lean through a bend and rear up in a wheelie is the
// visual body `MainBody`, which carries the frame, the wheels and the rider. An engine-speed
// and gear model with a torque efficiency table drives the rear wheel; nitrous (`powerShift`,
// 0..100) adds torque and lifts the front wheel; holding the brake with the throttle open lets
// the rear wheel slide (a power slide); a bike fallen on its side is stood up again every
// 0.35 s; every collision plays the crash sound.
//
// `speed` is |velocity| x 2.7 (not km/h): the dashboard, the rider and the rules all read it.
// Inputs come from the keyboard (controlMode Simple) or from the touch panel (Touch), only
// while `activeControl` is set. Missing parts (sounds, lights, effects, handlebar) are skipped.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/bike/MotorbikeController.h"
#include "game/car/DrivingAids.h"

namespace lurno {

class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
class WheelCollider;
struct WheelHit;

// Effects and sounds of one kind of ground, matched by the ground collider's tag.
struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // soft ground: dust at any speed
    std::shared_ptr<const AudioClip> brakeSound;
    std::shared_ptr<const AudioClip> groundSound;
    glm::vec4 brakeColor{1.0f};
};

struct BikeSetting {
    Handle<GameObject> bikerMan;
    std::vector<Handle<GameObject>> cameraSwitchView;
    Handle<GameObject> MainBody;   // the visual body that leans
    Handle<GameObject> bikeSteer;  // the handlebar
    std::vector<HitGround> hitGround;
    float maxWheelie = 40.0f;    // degrees
    float speedWheelie = 30.0f;  // degrees per second at speed 50
    float slipBrake = 3.0f;      // the rear grip's divisor in a power slide
    float springs = 35000.0f;    // N/m
    float dampers = 4000.0f;     // N s/m
    float bikePower = 120.0f;
    float shiftPower = 150.0f;  // with nitrous
    float bikeNosMultiple = 1.0f;
    float brakePower = 8000.0f;                // N m
    glm::vec3 shiftCentre{0.0f, -0.6f, 0.0f};  // centre of mass, local
    float maxSteerAngle = 30.0f;               // degrees, the handlebar
    float maxSteerWheelCol = 60.0f;            // degrees, the front wheel
    float maxTurn = 1.5f;                      // lean per degree of handlebar at speed 200
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;  // tyre grip
    bool automaticGear = true;
    // Gear 0 is the reverse (low) ratio.
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
};

struct ConnectWheel {
    Handle<GameObject> wheelFront, wheelBack;  // the wheel models
    Handle<GameObject> AxleFront, AxleBack;    // what the suspension moves
};

struct WheelSetting {
    float Radius = 0.3f;                          // m
    float Weight = 50.0f;                         // kg
    float Distance = 0.2f;                        // m of suspension travel
    Handle<WheelCollider> frontWheel, backWheel;  // made at start
};

struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
};

struct BikeLights {
    Handle<GameObject> brakeLight;
};

struct BikeSounds {
    Handle<AudioSource> IdleEngine, LowEngine, HighEngine, lowCrash, nitro, switchGear;
};

struct BikeParticles {
    Handle<GameObject> brakeParticlePrefab;  // the brake effect, copied once per wheel
    Handle<ParticleSystem> shiftParticle1, shiftParticle2;
};

class BikeControl : public MotorbikeController {
    LURNO_COMPONENT(BikeControl)
public:
    enum class ControlMode { Simple = 1, Touch = 2 };

    static constexpr float kSpeedFactor = 2.7f;  // speed per m/s
    static constexpr std::string_view kWheelColliderSuffix = "WheelCollider";
    static constexpr std::string_view kWheelParticleName = "WheelParticle";
    static constexpr float kRescuePeriod = 0.35f;  // s
    static constexpr float kRescueDelay = 1.0f;
    static constexpr float kEfficiencyStep = 250.0f;  // rpm per table entry
    static constexpr std::array<float, 22> kEfficiencyTable{
        0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
        0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};

    ControlMode controlMode = ControlMode::Simple;
    bool crash = false;  // the rider was thrown off
    bool grounded = false;

    float accel = 0.0f;  // -1..1, the rider's; reversing turns it round
    float steer = 0.0f;  // -1..1
    bool brake = false;
    bool shift = false;  // nitrous asked for
    bool isReverse = false;
    bool isNos = false;
    // Written by the bike's own buttons; the model does not read them.
    float accelFwd = 0.0f, accelBack = 0.0f, steerAmount = 0.0f;

    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0.0f;
    float curTorque = 100.0f;
    float powerShift = 100.0f;  // the nitrous charge, 0..100
    bool Backward = false;
    float steer2 = 0.0f;  // degrees, the handlebar
    float velocityAngle = 0.0f;
    float steerHelperAngularVelStrength = 0.1f;
    float steerHelperLinearVelStrength = 0.1f;

    BikeSetting bikeSetting;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;

    float leanAngle() const { return leanAngle_; }        // degrees of MainBody's lean
    float wheelieAngle() const { return wheelieAngle_; }  // degrees MainBody rears up
    bool wheelieActive() const { return wheelieActive_; }
    bool nitroArmed() const { return nitroArmed_; }
    float brakeSlip() const { return brakeSlip_; }
    float throttle() const { return throttle_; }
    // Whether the front wheel counts as on the ground (never during a wheelie).
    bool frontGrounded() const { return frontContact_; }
    bool rearGrounded() const { return rearContact_; }
    Rigidbody* body() const { return body_.Get(); }

    void ShiftUp();
    void ShiftDown();

    // The bike's own buttons.
    void BikeAccelForward(float value) { accelFwd = value; }
    void BikeAccelBack(float value) { accelBack = value; }
    void BikeSteer(float value) { steerAmount = value; }
    void BikeShift(bool value) { shift = value; }
    void BikeHandBrake(bool value) { brake = value; }
    // Stands the bike up with a shove, once every 2 s at most.
    void RestBike();
    void CameraSwitch();

    // The fall-over rescue, run every kRescuePeriod.
    void Rescue();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct WheelRecord {
        Handle<GameObject> model;
        Handle<GameObject> axle;
        bool driven = false;
        Handle<WheelCollider> collider;
        float maxSteer = 0.0f;
        glm::vec3 axleRest{0.0f};
        float spin = 0.0f;  // degrees
        Handle<GameObject> particle;
    };

    WheelCollider* MakeWheel(GameObject& model);
    void ReadInputs();
    void AutomaticGearbox();
    void StepWheel(WheelRecord& wheel, float dt, float& drivenRpm, bool& anyContact);
    void Nitrous(float dt);
    void DriveWheel(WheelRecord& wheel);
    void GroundEffects(WheelRecord& wheel, const WheelHit& hit, float dt);
    void EngineSounds();
    void SteeringHelper();
    float Efficiency() const;
    float GearRatio() const;
    float Roll() const;  // the body's roll, 0..360 degrees

    Handle<Rigidbody> body_;
    std::array<WheelRecord, 2> wheels_;  // front, rear
    glm::quat steerRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float leanAngle_ = 0.0f;
    float brakeSlip_ = 1.0f;
    float uprightRoll_ = 0.0f;
    float nextShiftTime_ = 0.0f;
    float shiftSoundState_ = 0.0f;
    float throttleRPM_ = 0.0f;
    float throttle_ = 0.0f;  // the throttle the model works with this step
    float savedSpin_ = 0.0f;
    bool wheelieActive_ = false;
    float wheelieAngle_ = 0.0f;
    bool nitroArmed_ = false;
    bool frontContact_ = false;
    bool rearContact_ = false;
    float restTimer_ = 0.0f;  // RestBike's
    int cameraView_ = 0;
    DrivingAids aids_;
};

}  // namespace lurno
