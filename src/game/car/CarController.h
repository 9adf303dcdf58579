// The car: one on the root of every drivable car, beside its Rigidbody. It holds the car's
// public state (the driver's inputs, the settings the scene gives it, what the dashboard, the
// camera and the modes read) and runs the car's parts on it: EngineModel (revs, rev limiter,
// turbo, torque curves), Gearbox (shifts and reverse), Clutch, Steering, Drivetrain (which
// wheels drive and brake), DrivingAids (ABS, TCS, ESP, the steering and traction helpers, drift
// counter-steer and assistance), AntiRoll, Nitrous and Recovery. It also starts and stops the
// engine, applies the behaviour presets, and handles collisions with body damage and repair.
//
// Every frame (Update), in this order: the keyboard (Keyboard mode only), permanent gas, the
// full brake of a player car out of control, the wind and brake sound levels, Recovery, the
// body repair, the steering wheel model, the indicator timer, Steering's smoothing, Clutch's
// launch value, every wheel's Drive (as in step 14 below), so that the frame's inputs reach the
// wheels from its first physics step on, and last the engine sound's mixing.
//
// Every physics step (FixedUpdate), after the world has moved, in this order:
//    1. EngineModel: the speed tables and torque curves
//    2. the speed, Steering's angle limit, EngineModel's revs, Gearbox's reverse permission
//    3. while canControl: Gearbox's automatic shifts, then Clutch with the idle throttle
//    4. AntiRoll
//    5. DrivingAids: drift state and counter-steer
//    6. EngineModel: rev limiter
//    7. EngineModel: turbo
//    8. Nitrous
//    9. DrivingAids: steering helper, if steeringHelper
//   10. DrivingAids: traction helper, if tractionHelper
//   11. DrivingAids: stability check, if ESP
//   12. DrivingAids: drift assistance (Drift preset)
//   13. the centre of mass
//   14. every wheel's Drive: motor torque, steer and brakes for the next physics step, through
//       Drivetrain and the wheel's aids; ABSAct and TCSAct report any wheel's aid.
// The world moves before FixedUpdate, so step 14 drives the frame's later physics steps: at a
// low frame rate the aids still judge every step.
// Each wheel's own physics step (slip, ground friction, skid marks and sound) follows.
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
#include "game/car/AntiRoll.h"
#include "game/car/BodyDamage.h"
#include "game/car/CarSoundSink.h"
#include "game/car/CarWheel.h"
#include "game/car/Clutch.h"
#include "game/car/CollisionShakeReceiver.h"
#include "game/car/Drivetrain.h"
#include "game/car/DrivingAids.h"
#include "game/car/EngineModel.h"
#include "game/car/Gearbox.h"
#include "game/car/Nitrous.h"
#include "game/car/Recovery.h"
#include "game/car/Steering.h"
#include "game/car/VehicleParticles.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class Rigidbody;

enum class SteeringAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };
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
    float highSpeedSteerAngle = 15.0f;
    float highSpeedSteerAngleAtSpeed = 100.0f;
    bool steerAngleSensitivityAdjuster = false;

    float antiRollFrontHorizontal = 5000.0f;
    float antiRollRearHorizontal = 5000.0f;
    float antiRollVertical = 0.0f;

    float speed = 0.0f;  // km/h
    float orgMaxSpeed = 0.0f;
    float maxSpeed = 220.0f;  // km/h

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
    // Shifts after gearShiftingDelay; -1 selects reverse. Asking for a gear the box does not
    // have (below -1, or totalGears and up) is a programming error.
    void ShiftGear(int gear);
    // Rebuilds the speed tables, and the torque curves when they are stale (then back in first
    // gear). A gear count below one is logged and becomes one.
    void TorqueCurve();
    void ApplyEngineSound();

    // Internal state, read by the dashboard, the effects and tests.
    float revs = 0.0f;
    float targetRevs() const { return engine_.targetRevs(); }
    float ignition() const { return ignition_; }
    bool isStationary() const { return isStationary_; }
    bool reverseAllowed() const { return gearbox_.reverseAllowed(); }
    float flipTimer() const { return recovery_.flipTimer(); }
    float smoothedSteerInput() const { return steering_.smoothed(); }
    float driftSteerOffset() const { return aids_.driftSteerOffset(); }
    float nosIdleTime() const { return nitrous_.idleTime(); }
    // The stability check's flags and slips as the fields hold them.
    Stability stability() const {
        return {frontSlip, rearSlip, overSteering, underSteering, ESPAct};
    }
    const std::vector<Handle<CarWheel>>& allWheels() const { return allWheels_; }
    glm::vec3 localDamageVector() const { return localDamageVector_; }
    const BodyDamage& bodyDamage() const { return damage_; }
    const std::vector<Handle<VehicleParticles>>& sparklePool() const { return sparklePool_; }
    Rigidbody* rigidbody() const { return body_.Get(); }

    // The parts, set up from the fields at the start of every frame and physics step.
    const Drivetrain& drivetrain() const { return drivetrain_; }
    const DrivingAids& drivingAids() const { return aids_; }
    const Steering& steering() const { return steering_; }

    static constexpr float kRepairTolerance = 0.002f;  // m
    static constexpr float kMinImpactSpeed = 5.0f;     // m/s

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
    // The start under way; killing the engine stops it, or the engine would come on after all.
    SequenceHandle engineStart_;
    Sequence ShiftGearDelayed(int gear);

    void ConfigureParts();
    void BuildTorqueCurves();
    void ApplyBehaviourPreset();
    void PrepareDamage();
    void StoreSafePose();

    void ReadKeyboard();
    void Recover();
    void Repair();
    void TurnSteeringWheel();

    void StepEngine();
    void StepGearbox();
    void StepClutch();
    void StepAntiRoll();
    void StepDrift();
    void StepTurbo();
    void StepNitrous();
    void StepSteeringHelper();
    void StepTractionHelper();
    void StepStabilityCheck();
    void StepDriftAssist();
    void ApplyCenterOfMass();
    void DriveWheels();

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

    EngineModel engine_;
    Gearbox gearbox_;
    Clutch clutch_;
    Steering steering_;
    Drivetrain drivetrain_;
    DrivingAids aids_;
    AntiRoll antiRoll_;
    Nitrous nitrous_;
    Recovery recovery_;

    bool isStationary_ = false;
    float ignition_ = 0.0f;
};

}  // namespace lurno
