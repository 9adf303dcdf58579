// The car: one on the root of every drivable car, beside its Rigidbody. It owns the driver's
// inputs, the engine speed model, the per-gear torque curves, the gearbox (automatic with a
// delayed shift, manual, reverse), the clutch, the rev limiter, nitrous and turbo, engine start
// and stop, anti-roll, the body-wide driving aids (steering helper, traction helper, stability
// check), the behaviour presets, recovery after a flip or a fall, and collisions with body
// damage and repair. Each wheel (CarWheel) reads this component to drive itself.
//
// Inputs are plain fields: the keyboard (in Keyboard mode), the touch controls, the computer
// driver or a test write them. Bad content (no rigid body, no gears) is logged and made safe.
#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/MeshFilter.h"
#include "game/car/AnimationCurve.h"
#include "game/car/BodyDamage.h"
#include "game/car/CarSoundSink.h"
#include "game/car/CarWheel.h"
#include "game/car/CollisionShakeReceiver.h"
#include "game/car/VehicleParticles.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class Rigidbody;

enum class SteeringAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };
enum class DriveLayout { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };
enum class IndicatorMode { Off = 0, Right = 1, Left = 2, All = 3 };

class CarController : public Component {
    LURNO_COMPONENT(CarController)
public:
    // Wheels: visual models and their wheel components.
    Handle<GameObject> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
        RearRightWheelTransform;
    Handle<CarWheel> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
        RearRightWheelCollider;
    std::vector<Handle<GameObject>> ExtraRearWheelsTransform;
    std::vector<Handle<CarWheel>> ExtraRearWheelsCollider;
    bool applyEngineTorqueToExtraRearWheelColliders = true;

    Handle<GameObject> SteeringWheel;
    SteeringAxis steeringWheelRotateAround = SteeringAxis::ZAxis;
    float steeringWheelAngleMultiplier = 3.0f;

    DriveLayout driveLayout = DriveLayout::RWD;
    float biasedWheelTorque = 100.0f;  // rear share in percent for BIASED

    Handle<GameObject> COM;  // its position becomes the body's centre of mass every step

    bool canControl = true;
    bool engineRunning = false;
    bool semiAutomaticGear = false;
    bool AIController = false;

    // Engine.
    std::vector<AnimationCurve> engineTorqueCurve;
    std::vector<float> targetSpeedForGear;  // km/h, totalGears - 1
    std::vector<float> maxSpeedForGear;     // km/h, totalGears
    float engineTorque = 2000.0f;           // N·m
    float brakeTorque = 2000.0f;            // N·m
    float maxEngineRPM = 7000.0f;
    float minEngineRPM = 1000.0f;
    float engineInertia = 1.0f;
    bool useRevLimiter = true;
    bool useClutchMarginAtFirstGear = true;

    // Steering, degrees; speeds in km/h.
    float steerAngle = 40.0f;
    float highspeedsteerAngle = 15.0f;
    float highspeedsteerAngleAtspeed = 100.0f;
    bool steerAngleSensitivityAdjuster = false;

    float antiRollFrontHorizontal = 5000.0f;
    float antiRollRearHorizontal = 5000.0f;
    float antiRollVertical = 0.0f;

    float speed = 0.0f;  // km/h
    float orgMaxSpeed = 0.0f;
    float maxspeed = 220.0f;  // km/h

    // Gearbox.
    int currentGear = 0;
    int totalGears = 6;
    float gearShiftingDelay = 0.35f;  // s
    float gearShiftingThreshold = 0.85f;
    float clutchInertia = 0.25f;
    bool changingGear = false;
    bool NGear = false;
    int direction = 1;  // 1 forward, -1 reverse
    float launched = 0.0f;
    bool autoGenerateGearCurves = true;
    bool autoGenerateTargetSpeedsForChangingGear = true;

    // Engine sound tuning, read by the car's sound set.
    ClipRef engineStartClip, engineClipOn, engineClipOff, engineClipIdle;
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float minEngineSoundVolume = 0.05f;
    float maxEngineSoundVolume = 0.85f;

    // Inputs, 0..1 unless noted.
    float gasInput = 0.0f;  // keyboard mode may write negative values
    float brakeInput = 0.0f;
    float steerInput = 0.0f;  // -1..1
    float clutchInput = 0.0f;
    float handbrakeInput = 0.0f;
    float boostInput = 1.0f;  // 1 none, 2.5 or 5 boosting
    bool cutGas = false;      // rev limiter active
    float idleInput = 0.0f;
    bool permanentGas = false;

    Handle<GameObject> chassis;
    float chassisVerticalLean = 4.0f;
    float chassisHorizontalLean = 4.0f;

    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    IndicatorMode indicatorsOn = IndicatorMode::Off;
    float indicatorTimer = 0.0f;

    // Body damage.
    bool useDamage = true;
    std::vector<Handle<MeshFilter>> deformableMeshFilters;  // empty: every body mesh
    float randomizeVertices = 1.0f;
    float damageRadius = 0.5f;  // m
    bool repaired = true;
    float maximumDamage = 0.5f;  // m
    float damageMultiplier = 1.0f;
    int maximumContactSparkle = 5;
    bool repairNow = false;

    Handle<GameObject> velocityDirection, steeringDirection;
    float velocityAngle = 0.0f;

    // Aids.
    bool ABS = true, TCS = true, ESP = true, steeringHelper = true, tractionHelper = true;
    float ABSThreshold = 0.35f;
    float TCSThreshold = 0.25f;
    float TCSStrength = 1.0f;
    float ESPThreshold = 0.25f;
    float ESPStrength = 0.25f;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    bool ABSAct = false, TCSAct = false, ESPAct = false;
    bool overSteering = false, underSteering = false;

    bool driftingNow = false;
    bool applyCounterSteering = true;
    float frontSlip = 0.0f;
    float rearSlip = 0.0f;

    float turboBoost = 0.0f;  // 0..30
    float NoS = 100.0f;       // nitrous charge 0..100
    bool useNOS = false;
    bool useTurbo = false;

    glm::vec3 safePos{0.0f};
    glm::vec3 safeRot{0.0f};  // Euler degrees

    bool isInAir = false;
    bool isTouchingObject = false;
    float forceFilling = 0.0f;  // 0..100
    bool isForcing = false;

    // Where the car's sounds go; the base plays nothing.
    std::shared_ptr<CarSoundSink> soundSink = std::make_shared<CarSoundSink>();

    static inline Event<CarController&> OnPlayerSpawned;
    static inline Event<CarController&> OnAISpawned;

    bool automaticGear() const { return settings_->useAutomaticGear; }
    bool autoReverse() const { return settings_->autoReverse; }
    bool runEngineAtAwake() const { return settings_->runEngineAtAwake; }
    Handle<GameObject> sparkleTemplate() const { return settings_->contactParticles; }
    const VehicleSettings& settings() const { return *settings_; }

    // Derived pedals, 0..1: what drives the engine and what brakes the wheels.
    float throttle() const;
    float brakePedal() const;
    float boostMultiplier() const;

    void StartEngine();
    void KillEngine();
    void KillOrStartEngine();
    void PreviewSmokeParticle(bool state);
    // Shifts after gearShiftingDelay; -1 selects reverse.
    void ShiftGear(int gear);
    void TorqueCurve();
    void CreateWheelColliders();
    void ApplyEngineSound();

    // Internal state, read by the dashboard, the effects and tests.
    float revs = 0.0f;
    float targetRevs() const { return targetRevs_; }
    float ignition() const { return ignition_; }
    bool isStationary() const { return isStationary_; }
    bool reverseAllowed() const { return reverseAllowed_; }
    float flipTimer() const { return flipTimer_; }
    float smoothedSteerInput() const { return smoothedSteerInput_; }
    float driftSteerOffset() const { return driftSteerOffset_; }
    float nosIdleTime() const { return nosIdleTime_; }
    const std::vector<Handle<CarWheel>>& allWheels() const { return allWheels_; }
    glm::vec3 localDamageVector() const { return localDamageVector_; }
    const BodyDamage& bodyDamage() const { return damage_; }
    const std::vector<Handle<VehicleParticles>>& sparklePool() const { return sparklePool_; }
    Rigidbody* rigidbody() const { return body_.Get(); }

    static constexpr float kRepairTolerance = 0.002f;  // m
    static constexpr float kMinImpactSpeed = 5.0f;     // m/s
    static constexpr float kNitroBurnRate = 25.0f;     // per second

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void RemapReferences(const CloneMap& map) override;

private:
    Sequence StartEngineDelayed();
    Sequence ShiftGearDelayed(int gear);

    void ApplyBehaviourPreset();
    void PrepareDamage();
    void StoreSafePose();

    void ReadKeyboard();
    void Recover();
    void Repair();
    void TurnSteeringWheel();
    void SmoothSteering();
    void UpdateLaunch();

    void UpdateEngine();
    void Gearbox();
    void Clutch();
    void AntiRoll();
    void DriftState();
    void RevLimiter();
    void Turbo();
    void Nitrous();
    void SteerHelper();
    void TractionHelper();
    void StabilityCheck();
    void DriftAssist();
    void ApplyCenterOfMass();

    void StartSparkle(const glm::vec3& point);
    float WheelTravel(CarWheel* wheel, bool& grounded);
    float LocalForwardVelocity() const;
    float RearWheelSpeed() const;

    std::shared_ptr<VehicleSettings> settings_ = VehicleSettings::Shared();
    Handle<Rigidbody> body_;
    Handle<CollisionShakeReceiver> vehicleCamera_;
    bool cameraLookedUp_ = false;
    std::vector<Handle<CarWheel>> allWheels_;
    std::vector<Handle<VehicleParticles>> sparklePool_;
    BodyDamage damage_;
    glm::vec3 localDamageVector_{0.0f};
    glm::quat steeringWheelDefaultRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool steeringWheelRotationKnown_ = false;

    bool isStationary_ = false;
    bool reverseAllowed_ = false;
    float flipTimer_ = 0.0f;
    float baseSteerAngle_ = 40.0f;
    float ignition_ = 0.0f;
    float lastShiftThreshold_ = 0.0f;
    float smoothedSteerInput_ = 0.0f;
    float targetRevs_ = 0.0f;
    float previousYaw_ = 0.0f;
    float sideSlipAngle_ = 0.0f;
    float yawRate_ = 0.0f;
    float driftSteerOffset_ = 0.0f;
    float nosIdleTime_ = 10.0f;
};

}  // namespace lurno
