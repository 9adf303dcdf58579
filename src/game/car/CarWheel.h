// One wheel of a car, on the object that holds the engine's WheelCollider. Every frame it turns
// the car controller's state into the wheel's motor torque (with traction control), brake
// torque (with anti-lock and stability braking) and steer angle, and places the wheel model on
// the suspension. Every physics step it measures slip, sets the friction curves from the
// behaviour preset and the ground under it, and drives skid marks, skid sound and ground
// particles.
//
// A wheel with no car controller above it, no WheelCollider on its object, or no wheel model
// logs the problem and disables itself.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/GroundMaterials.h"
#include "game/car/SkidmarkSink.h"
#include "game/car/VehicleParticles.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class Rigidbody;
class CarController;

class CarWheel : public Component {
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
    bool isWheelinWater = false;

    // Engine wheel data, 0 / false without a WheelCollider.
    float rpm();
    float steerAngle();
    bool GetGroundHit(WheelHit& hit);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    enum class Axle { Front, Rear, Extra, None };

    void ApplyPreset();
    void CreateSkidSound();
    void CreateGroundParticles();
    Axle FindAxle() const;

    void AlignWheel();
    void ApplyCamber();
    void CheckWater();
    void DriveMotor(float torque);
    void Brake(float torque);
    void Steer();

    void UpdateSkidMarks(const WheelHit& hit, bool grounded);
    void UpdateGroundFriction(const WheelHit& hit, bool grounded);
    void ApplyFrictionEntry(const GroundMaterialFrictions& entry, int particleIndex,
                            float forwardStiffness, float sidewaysStiffness);
    void ApplyDriftFriction();
    void SetParticle(int index, bool on);
    void UpdateSkidSound();

    Handle<CarController> carController_;
    Handle<Rigidbody> body_;
    Handle<WheelCollider> wheel_;
    std::vector<Handle<CarWheel>> otherWheels_;
    std::shared_ptr<VehicleSettings> settings_;
    std::shared_ptr<GroundMaterials> ground_;
    // The local rotation camber last produced; while nothing else turns the wheel, the lean is
    // already in place and the Euler round trip can be skipped.
    bool camberApplied_ = false;
    float camberLean_ = 0.0f;
    glm::quat camberRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
};

}  // namespace lurno
