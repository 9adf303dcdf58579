// One wheel of a car, on the object that holds the engine's WheelCollider. Every frame and every
// physics step the car has it Drive: it turns the car controller's state into the wheel's motor
// torque (with traction control), brake torque (with anti-lock and stability braking) and steer
// angle for the next step, and reports what its aids did. In its own physics step it measures slip,
// sets the friction curves from the behaviour preset and the ground under it, and drives skid
// marks, skid sound and ground particles. In every frame that is drawn, just before it is built, it
// places the wheel model on the suspension; while nothing draws (headless) the model stays put.
//
// The wheel learns its place on the car (axle and side) once, when it starts. A wheel with no
// car controller above it, no WheelCollider on its object, or no wheel model logs the problem
// and disables itself.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/FramePreparer.h"
#include "game/car/Drivetrain.h"
#include "game/car/GroundMaterials.h"
#include "game/car/SkidmarkSink.h"
#include "game/car/VehicleParticles.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class Rigidbody;
class CarController;

// What a wheel's aids did in one drive, and the slips of the contact they judged (0 in the air).
struct WheelAids {
    bool absActed = false;  // anti-lock released the brake
    bool tcsActed = false;  // traction control cut the drive
    bool espActed = false;  // stability braking set this wheel's brake
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

class CarWheel : public Component, public FramePreparer {
    LURNO_COMPONENT(CarWheel)
public:
    // The engine wheel on this object, looked up on first use; nullptr when there is none.
    WheelCollider* wheelCollider();
    CarController* carController() const { return carController_.Get(); }

    Handle<GameObject> wheelModel;  // given by the car on creation
    float wheelSpinAngle = 0.0f;    // degrees
    float camber = 0.0f;            // degrees
    // rpm × radius / 2.9 × the car's vertical scale: the km/h-like speed the engine reads.
    float wheelSpeed = 0.0f;

    Handle<SkidmarkSink> skidmarks;
    int previousMarkIndex = -1;
    float skidThreshold = 0.25f;
    float forwardSlipAbs = 0.0f;
    float sidewaysSlipAbs = 0.0f;
    float combinedSlip = 0.0f;

    float defaultForwardStiffness = 1.0f;
    float defaultSidewaysStiffness = 1.0f;
    WheelFrictionCurve forwardFrictionCurve;
    WheelFrictionCurve sidewaysFrictionCurve;

    Handle<AudioSource> skidSource;
    ClipRef skidClip;
    std::vector<Handle<VehicleParticles>> groundParticles;

    // Written by the car's traction helper.
    float sidewaysStiffnessFactor = 1.0f;
    float forwardAsymptoteLimit = 0.75f;
    float forwardExtremumLimit = 1.0f;
    float sidewaysAsymptoteLimit = 0.75f;
    float sidewaysExtremumLimit = 1.0f;

    glm::vec3 particleLocalPosition{0.0f, -0.4f, -0.2f};
    bool isWheelInWater = false;

    // Engine wheel data, 0 / false without a WheelCollider.
    float rpm();
    float steerAngle();
    bool GetGroundHit(WheelHit& hit);

    // Sets the motor torque, steer angle and brake torque for the next physics step from the
    // car's state, the car's drivetrain and the aids; returns what the aids did. The car calls
    // it every frame and every physics step; a disabled wheel is left as it is and reports nothing.
    WheelAids Drive();
    // What the last Drive reported.
    const WheelAids& aids() const { return aids_; }
    // Where the wheel sits on its car; Axle::None before it starts.
    WheelPlace place() const { return place_; }

    // Places the wheel model on the suspension, with spin and steer (the frame builder calls it).
    void PrepareFrame() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void ApplyPreset();
    void CreateSkidSound();
    void CreateGroundParticles();
    WheelPlace FindPlace() const;
    // The car moves and this wheel works: its model follows the suspension.
    bool ShowsMotion();

    void AlignWheel();
    void ApplyCamber();
    void CheckWater();
    void UpdateWheelSpeed();
    // A contact `hit` of null: the wheel is in the air.
    void DriveMotor(float torque, const WheelHit* hit);
    void Brake(float torque, const WheelHit* hit);

    void UpdateSkidMarks(const WheelHit& hit, bool grounded);
    void UpdateGroundFriction(const WheelHit& hit, bool grounded);
    void ApplyFrictionEntry(const GroundMaterialFrictions& entry, int particleIndex,
                            float forwardStiffness, float sidewaysStiffness);
    void ApplyDriftFriction();
    void TurnParticlesOffWhileGripping();
    void SetParticle(int index, bool on);
    void UpdateSkidSound();

    Handle<CarController> carController_;
    Handle<Rigidbody> body_;
    Handle<WheelCollider> wheel_;
    std::vector<Handle<CarWheel>> otherWheels_;
    std::shared_ptr<VehicleSettings> settings_;
    std::shared_ptr<GroundMaterials> ground_;
    WheelPlace place_;
    WheelAids aids_;
    // The ground under the wheel last step and its entry in the friction table, while one
    // entry alone names it.
    const PhysicMaterial* frictionMaterial_ = nullptr;
    int frictionEntry_ = -1;
    // The local rotation camber last produced; while nothing else turns the wheel, the lean is
    // already in place and the Euler round trip can be skipped.
    bool camberApplied_ = false;
    float camberLean_ = 0.0f;
    glm::quat camberRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
};

}  // namespace lurno
