#include "game/car/CarController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/Chassis.h"
#include "game/modes/ParkingFlags.h"

namespace lurno {

namespace {

CollisionShakeReceiver* FindCameraBelow(GameObject& object) {
    for (const auto& child : object.children()) {
        if (auto* rig = child->GetComponent<CollisionShakeReceiver>()) {
            return rig;
        }
        if (auto* rig = FindCameraBelow(*child)) {
            return rig;
        }
    }
    return nullptr;
}

const ClipRef& RandomClip(const std::vector<ClipRef>& clips) {
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

bool IsBelow(const GameObject& object, const GameObject* ancestor) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- derived pedals --------------------------------------------------------------------

float CarController::throttle() const {
    if (ignition_ <= 0.25f || changingGear || cutGas) {
        return 0.0f;
    }
    if (automaticGear() && !semiAutomaticGear && direction != 1) {
        return math::Clamp01(brakeInput);
    }
    return math::Clamp01(gasInput);
}

float CarController::brakePedal() const {
    if (automaticGear() && !semiAutomaticGear) {
        if (cutGas) {
            return 0.0f;
        }
        return direction != 1 ? math::Clamp01(gasInput) : math::Clamp01(brakeInput);
    }
    return math::Clamp01(brakeInput);
}

float CarController::boostMultiplier() const {
    return useNOS && NoS > 5.0f ? boostInput : 1.0f;
}

// ---- creation and life -----------------------------------------------------------------

void CarController::Awake() {
    settings_ = VehicleSettings::Shared();
    if (settings_->overrideFixedTimeStep) {
        Time::SetFixedDeltaTime(settings_->fixedTimeStep);
    }
    body_ = gameObject().GetComponent<Rigidbody>();
    if (!body_) {
        Log::Error("Vexo_CarControllerV3: car \"{}\" has no Rigidbody; it will not drive",
                   gameObject().name());
    } else {
        body_->maxAngularVelocity = settings_->maxAngularVelocity;
    }

    std::vector<CarWheel*> wheels;
    gameObject().GetComponentsInChildren(wheels, true);
    allWheels_.assign(wheels.begin(), wheels.end());
    const std::pair<Handle<CarWheel>*, Handle<GameObject>*> named[] = {
        {&FrontLeftWheelCollider, &FrontLeftWheelTransform},
        {&FrontRightWheelCollider, &FrontRightWheelTransform},
        {&RearLeftWheelCollider, &RearLeftWheelTransform},
        {&RearRightWheelCollider, &RearRightWheelTransform},
    };
    for (const auto& [wheel, model] : named) {
        if (*wheel) {
            (*wheel)->wheelModel = *model;
        }
    }
    for (size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i) {
        if (ExtraRearWheelsCollider[i] && i < ExtraRearWheelsTransform.size()) {
            ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
        }
    }

    baseSteerAngle_ = steerAngle;
    if (gameObject().FindChild("All Contact Particles") == nullptr) {
        gameObject().CreateChild("All Contact Particles");
    }
    TorqueCurve();
    if (useDamage) {
        PrepareDamage();
    }
    if (runEngineAtAwake() || AIController) {
        StartEngine();
    }
    if (GameObject* chassisObject = chassis.Get();
        chassisObject != nullptr && chassisObject->GetComponent<Chassis>() == nullptr) {
        chassisObject->AddComponent<Chassis>();
    }
    ApplyBehaviourPreset();
}

void CarController::ApplyBehaviourPreset() {
    auto atLeast = [](float& value, float low) { value = std::max(value, low); };
    auto within = [](float& value, float low, float high) {
        value = std::clamp(value, low, std::max(low, high));
    };
    auto antiRollAtLeast = [&](float low) {
        atLeast(antiRollFrontHorizontal, low);
        atLeast(antiRollRearHorizontal, low);
    };
    switch (settings_->behaviorType) {
        case BehaviourPreset::Simulator:
            antiRollAtLeast(1000.0f);
            break;
        case BehaviourPreset::Racing:
            steeringHelper = tractionHelper = true;
            within(steerHelperLinearVelStrength, 0.25f, 1.0f);
            within(steerHelperAngularVelStrength, 0.25f, 1.0f);
            within(tractionHelperStrength, 0.25f, 1.0f);
            antiRollAtLeast(10000.0f);
            break;
        case BehaviourPreset::SemiArcade:
            tractionHelper = steeringHelper = true;
            ABS = TCS = ESP = false;
            within(steerHelperLinearVelStrength, 0.5f, 1.0f);
            steerHelperAngularVelStrength = 1.0f;
            within(tractionHelperStrength, 0.5f, 1.0f);
            antiRollAtLeast(10000.0f);
            within(gearShiftingDelay, 0.0f, 0.1f);
            break;
        case BehaviourPreset::Drift:
            within(highspeedsteerAngle, 40.0f, 50.0f);
            within(highspeedsteerAngleAtspeed, 100.0f, maxspeed);
            within(tractionHelperStrength, 0.25f, 1.0f);
            atLeast(engineTorque, 2000.0f);
            antiRollAtLeast(2500.0f);
            within(gearShiftingDelay, 0.0f, 0.15f);
            break;
        case BehaviourPreset::Fun:
            tractionHelper = steeringHelper = true;
            ABS = TCS = ESP = false;
            within(steerHelperLinearVelStrength, 0.5f, 1.0f);
            steerHelperAngularVelStrength = 1.0f;
            within(highspeedsteerAngle, 30.0f, 50.0f);
            within(highspeedsteerAngleAtspeed, 100.0f, maxspeed);
            antiRollAtLeast(20000.0f);
            within(gearShiftingDelay, 0.0f, 0.1f);
            break;
        case BehaviourPreset::Custom:
            break;
    }
}

void CarController::PrepareDamage() {
    std::vector<MeshFilter*> filters;
    for (const auto& filter : deformableMeshFilters) {
        if (filter) {
            filters.push_back(filter.Get());
        }
    }
    if (filters.empty()) {
        std::vector<MeshFilter*> all;
        gameObject().GetComponentsInChildren(all, true);
        const GameObject* models[] = {FrontLeftWheelTransform.Get(), FrontRightWheelTransform.Get(),
                                      RearLeftWheelTransform.Get(), RearRightWheelTransform.Get()};
        for (MeshFilter* filter : all) {
            const bool onWheel =
                std::any_of(std::begin(models), std::end(models), [&](const GameObject* model) {
                    return model != nullptr && IsBelow(filter->gameObject(), model);
                });
            if (!onWheel) {
                filters.push_back(filter);
            }
        }
        deformableMeshFilters.assign(filters.begin(), filters.end());
    }
    damage_.Prepare(filters);

    sparklePool_.clear();
    GameObject* sparkleTemplateObject = settings_->contactParticles.Get();
    GameObject* holder = gameObject().FindChild("All Contact Particles");
    if (sparkleTemplateObject == nullptr || holder == nullptr) {
        return;
    }
    for (int i = 0; i < maximumContactSparkle; ++i) {
        GameObject& sparkle = GameObject::Instantiate(*sparkleTemplateObject, holder);
        sparkle.SetActive(true);  // templates are kept inactive; their copies are in use
        sparkle.transform().SetPosition(transform().position());
        auto* particles = sparkle.GetComponentInChildren<VehicleParticles>(true);
        if (particles == nullptr) {
            particles = &sparkle.AddComponent<VehicleParticles>();
        }
        particles->emissionEnabled = false;
        sparklePool_.emplace_back(particles);
    }
}

void CarController::OnEnable() {
    if (AIController) {
        OnAISpawned.Invoke(*this);
    } else {
        OnPlayerSpawned.Invoke(*this);
    }
    currentGear = 0;
    changingGear = false;
}

void CarController::Start() {
    forceFilling = 100.0f;
    InvokeRepeating([this] { StoreSafePose(); }, 1.0f, 3.0f);
    if (AIController) {
        OnAISpawned.Invoke(*this);
    } else {
        OnPlayerSpawned.Invoke(*this);
    }
}

void CarController::OnDisable() {
    if (!canControl) {
        return;
    }
    // The camera rig may ride a hood or wheel mount a level or two down: it must not go
    // down with the car.
    if (CollisionShakeReceiver* rig = FindCameraBelow(gameObject())) {
        rig->gameObject().SetParent(nullptr);
    }
}

void CarController::RemapReferences(const CloneMap& map) {
    for (Handle<GameObject>* object :
         {&FrontLeftWheelTransform, &FrontRightWheelTransform, &RearLeftWheelTransform,
          &RearRightWheelTransform, &SteeringWheel, &COM, &chassis, &velocityDirection,
          &steeringDirection}) {
        map.Remap(*object);
    }
    for (Handle<CarWheel>* wheel : {&FrontLeftWheelCollider, &FrontRightWheelCollider,
                                    &RearLeftWheelCollider, &RearRightWheelCollider}) {
        map.Remap(*wheel);
    }
    for (auto& object : ExtraRearWheelsTransform) {
        map.Remap(object);
    }
    for (auto& wheel : ExtraRearWheelsCollider) {
        map.Remap(wheel);
    }
    for (auto& filter : deformableMeshFilters) {
        map.Remap(filter);
    }
}

// ---- engine start and gear shifts ------------------------------------------------------

void CarController::StartEngine() {
    StartSequence(StartEngineDelayed());
}

Sequence CarController::StartEngineDelayed() {
    engineRunning = false;
    soundSink->PlayOneShot(CarOneShot::EngineStart, engineStartClip, 1.0f);
    co_await Wait(0.15f);
    engineRunning = true;
    ignition_ = 1.0f;
    co_await Wait(1.0f);
}

void CarController::KillEngine() {
    engineRunning = false;
    ignition_ = 0.0f;
}

void CarController::KillOrStartEngine() {
    if (!engineRunning) {
        StartEngine();
    } else {
        // The fuel switch stays on: the engine still revs with the throttle but drives nothing.
        engineRunning = false;
    }
}

void CarController::PreviewSmokeParticle(bool state) {
    canControl = state;
    permanentGas = state;
    if (body_) {
        body_->isKinematic = state;
    }
}

void CarController::ShiftGear(int gear) {
    StartSequence(ShiftGearDelayed(gear));
}

Sequence CarController::ShiftGearDelayed(int gear) {
    changingGear = true;
    if (settings_->useTelemetry) {
        Log::Info("Shifted to: {}", gear);
    }
    if (!settings_->gearShiftingClips.empty()) {
        soundSink->PlayOneShot(CarOneShot::GearShift, RandomClip(settings_->gearShiftingClips),
                               settings_->maxGearShiftingSoundVolume);
    }
    co_await Wait(gearShiftingDelay);
    if (gear == -1) {
        currentGear = 0;
        direction = -1;
    } else {
        currentGear = gear;
        direction = 1;
    }
    changingGear = false;
}

void CarController::ApplyEngineSound() {
    soundSink->ApplyEngineSound(*this);
}

// ---- torque curves ---------------------------------------------------------------------

void CarController::TorqueCurve() {
    if (totalGears <= 0) {
        if (autoGenerateGearCurves) {
            Log::Error(
                "You are trying to set your vehicle gear to 0 or below! Why you trying to do "
                "this???");
        }
        totalGears = 1;
    }
    const auto gears = static_cast<size_t>(totalGears);
    if (maxSpeedForGear.size() != gears) {
        maxSpeedForGear.assign(gears, 0.0f);
    }
    if (targetSpeedForGear.size() != gears - 1) {
        targetSpeedForGear.assign(gears - 1, 0.0f);
    }
    const float n = static_cast<float>(totalGears);
    for (int i = 0; i < totalGears; ++i) {
        maxSpeedForGear[i] = maxspeed * 1.1f * static_cast<float>(i + 1) / n;
    }
    if (autoGenerateTargetSpeedsForChangingGear) {
        for (int i = 0; i + 1 < totalGears; ++i) {
            targetSpeedForGear[i] =
                maxspeed * math::Clamp01(gearShiftingThreshold) * static_cast<float>(i + 1) / n;
        }
    }
    const bool stale = orgMaxSpeed != maxspeed || lastShiftThreshold_ != gearShiftingThreshold ||
                       engineTorqueCurve.size() != gears;
    if (!autoGenerateGearCurves || !stale) {
        return;
    }
    engineTorqueCurve.assign(gears, AnimationCurve({{0.0f, 1.0f}}));
    currentGear = 0;
    for (int i = 0; i < totalGears; ++i) {
        AnimationCurve& curve = engineTorqueCurve[i];
        const float fi = static_cast<float>(i);
        if (i == 0) {
            const float m = maxSpeedForGear[0];
            curve.MoveKey(0, {0.0f, 2.0f});
            curve.AddKey(m / 5.0f, 2.5f);
            curve.AddKey(m, 0.0f);
        } else {
            curve.MoveKey(0, {0.0f, math::Lerp(1.0f, 0.05f, (fi + 1.0f) / n)});
            curve.AddKey(maxspeed * 0.75f * fi / n, math::Lerp(1.0f, 0.5f, fi / n));
            curve.AddKey(maxspeed * 1.25f * (fi + 1.0f) / n, 0.05f);
            curve.AddKey(2.0f * maxspeed * (fi + 1.0f) / n, -3.0f);
        }
        orgMaxSpeed = maxspeed;
        lastShiftThreshold_ = gearShiftingThreshold;
    }
}

// ---- every frame -----------------------------------------------------------------------

void CarController::Update() {
    if (!AIController && canControl && settings_->controllerType == ControlScheme::Keyboard) {
        ReadKeyboard();
    }
    if (permanentGas) {
        gasInput = 1.0f;
    }
    if (!AIController && !canControl) {
        smoothedSteerInput_ = 0.0f;
        direction = 1;
        gasInput = 0.0f;
        brakeInput = 1.0f;
        handbrakeInput = 1.0f;
    }
    soundSink->UpdateWindAndBrake(*this);
    Recover();
    Repair();
    TurnSteeringWheel();
    indicatorTimer += Time::deltaTime();
    SmoothSteering();
    UpdateLaunch();
}

void CarController::ReadKeyboard() {
    const float vertical = Input::GetAxis(settings_->verticalInput);
    gasInput = vertical;
    brakeInput = math::Clamp01(-vertical);
    steerInput = Input::GetAxis(settings_->horizontalInput);
    handbrakeInput = Input::GetKey(settings_->handbrakeKB) ? 1.0f : 0.0f;
    boostInput = Input::GetKey(settings_->boostKB) ? 2.5f : 1.0f;
    if (Input::GetKeyDown(settings_->lowBeamHeadlightsKB)) {
        lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
    }
    highBeamHeadLightsOn = Input::GetKey(settings_->highBeamHeadlightsKB);
    if (Input::GetKeyDown(settings_->startEngineKB)) {
        KillOrStartEngine();
    }
    auto toggle = [this](IndicatorMode mode) {
        indicatorsOn = indicatorsOn == mode ? IndicatorMode::Off : mode;
    };
    if (Input::GetKeyDown(settings_->rightIndicatorKB)) {
        toggle(IndicatorMode::Right);
    }
    if (Input::GetKeyDown(settings_->leftIndicatorKB)) {
        toggle(IndicatorMode::Left);
    }
    if (Input::GetKeyDown(settings_->hazardIndicatorKB)) {
        toggle(IndicatorMode::All);
    }
    NGear = Input::GetKey(settings_->NGear);
    if (!automaticGear()) {
        if (Input::GetKeyDown(settings_->shiftGearUp) && currentGear < totalGears - 1 &&
            !changingGear) {
            ShiftGear(direction == -1 ? 0 : currentGear + 1);
        }
        if (Input::GetKeyDown(settings_->shiftGearDown) && currentGear >= 0) {
            ShiftGear(currentGear - 1);
        }
    }
}

void CarController::Recover() {
    if (!body_) {
        return;
    }
    if (speed < 5.0f && !body_->isKinematic) {
        if (!settings_->autoReset) {
            return;
        }
        const glm::vec3 euler = transform().eulerAngles();
        if (euler.z > 60.0f && euler.z < 300.0f) {
            flipTimer_ += Time::deltaTime();
            if (flipTimer_ > 3.0f) {
                transform().SetPosition(transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
                transform().SetEulerAngles(glm::vec3(0.0f, euler.y, 0.0f));
                flipTimer_ = 0.0f;
            }
        }
    }
    if (transform().position().y < -200.0f) {
        body_->SetVelocity(glm::vec3(0.0f));
        body_->SetAngularVelocity(glm::vec3(0.0f));
        transform().SetPosition(safePos);
        transform().SetEulerAngles(safeRot);
        flipTimer_ = 0.0f;
    }
}

void CarController::StoreSafePose() {
    for (const auto* wheel : {&FrontLeftWheelCollider, &FrontRightWheelCollider,
                              &RearLeftWheelCollider, &RearRightWheelCollider}) {
        WheelHit hit;
        if (!*wheel || !(*wheel)->GetGroundHit(hit)) {
            return;
        }
    }
    safeRot = transform().eulerAngles();
    safePos = transform().position();
}

void CarController::Repair() {
    if (!repairNow || repaired) {
        return;
    }
    repaired = damage_.Repair(2.0f * Time::deltaTime(), kRepairTolerance);
    if (repaired) {
        repairNow = false;
    }
}

void CarController::SmoothSteering() {
    if (steerAngleSensitivityAdjuster && std::abs(steerInput) > std::abs(smoothedSteerInput_)) {
        // At a standstill the steering follows at once.
        const float rate = speed > 0.0f ? 3.0f / speed : std::abs(steerInput);
        smoothedSteerInput_ = math::MoveTowards(smoothedSteerInput_, steerInput, rate);
    } else {
        smoothedSteerInput_ = steerInput;
    }
}

void CarController::TurnSteeringWheel() {
    GameObject* wheel = SteeringWheel.Get();
    if (wheel == nullptr) {
        return;
    }
    if (!steeringWheelRotationKnown_) {
        steeringWheelDefaultRotation_ = wheel->transform().localRotation();
        steeringWheelRotationKnown_ = true;
    }
    glm::vec3 axis = transform().right();
    if (steeringWheelRotateAround == SteeringAxis::YAxis) {
        axis = -transform().up();
    } else if (steeringWheelRotateAround == SteeringAxis::ZAxis) {
        axis = transform().forward();
    }
    const float degrees = smoothedSteerInput_ * steerAngle * steeringWheelAngleMultiplier;
    wheel->transform().SetLocalRotation(steeringWheelDefaultRotation_ *
                                        glm::angleAxis(glm::radians(degrees), axis));
}

void CarController::UpdateLaunch() {
    const float t = throttle();
    launched += t >= 0.1f ? t * Time::deltaTime() : -Time::deltaTime();
    launched = math::Clamp01(launched);
}

// ---- every physics step ----------------------------------------------------------------

void CarController::FixedUpdate() {
    TorqueCurve();
    UpdateEngine();
    if (canControl) {
        Gearbox();
        Clutch();
    }
    AntiRoll();
    DriftState();
    RevLimiter();
    Turbo();
    Nitrous();
    if (steeringHelper) {
        SteerHelper();
    }
    if (tractionHelper) {
        TractionHelper();
    }
    if (ESP) {
        StabilityCheck();
    }
    DriftAssist();
    ApplyCenterOfMass();
}

float CarController::LocalForwardVelocity() const {
    return body_ ? transform().InverseTransformDirection(body_->velocity()).z : 0.0f;
}

float CarController::RearWheelSpeed() const {
    const float left = RearLeftWheelCollider ? RearLeftWheelCollider->wheelSpeed : 0.0f;
    const float right = RearRightWheelCollider ? RearRightWheelCollider->wheelSpeed : 0.0f;
    return (left + right) * 0.5f;
}

void CarController::UpdateEngine() {
    const float step = Time::fixedDeltaTime();
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    const glm::vec3 angular = body_ ? body_->angularVelocity() : glm::vec3(0.0f);
    speed = glm::length(velocity) * 3.6f;
    steerAngle =
        math::Lerp(baseSteerAngle_, highspeedsteerAngle, speed / highspeedsteerAngleAtspeed);
    isStationary_ = glm::length(velocity) < 0.01f && std::abs(steerInput) < 0.01f &&
                    std::abs(throttle()) < 0.01f && glm::length(angular) < 0.01f;

    const bool front = driveLayout == DriveLayout::FWD;
    const auto& left = front ? FrontLeftWheelCollider : RearLeftWheelCollider;
    const auto& right = front ? FrontRightWheelCollider : RearRightWheelCollider;
    const float pairSpeed = (left ? left->wheelSpeed : 0.0f) + (right ? right->wheelSpeed : 0.0f);
    const float gearTop = maxSpeedForGear[std::clamp(currentGear, 0, totalGears - 1)];
    const float w =
        gearTop > 0.0f ? pairSpeed * static_cast<float>(direction) * 0.5f / gearTop : 0.0f;

    const float demand = math::Clamp01(math::Clamp01((1.0f - clutchInput) * w) +
                                       throttle() * clutchInput + idleInput);
    const float ceiling = maxEngineRPM * 1.1f;
    float r = math::MoveTowards(targetRevs_, ceiling * demand, engineInertia * 100.0f);
    r = std::clamp(r, 0.0f, ceiling);
    targetRevs_ = r * ignition_;
    revs = math::Lerp(revs, targetRevs_,
                      math::Lerp(5.0f * step, 50.0f * step, targetRevs_ / maxEngineRPM));

    const float pedal = brakePedal();
    if (autoReverse() || (pedal < 0.1f && speed < 5.0f)) {
        reverseAllowed_ = true;
    } else if (pedal > 0.0f && LocalForwardVelocity() > 1.0f) {
        reverseAllowed_ = false;
    }
}

void CarController::Gearbox() {
    if (currentGear < 0 || currentGear >= totalGears) {
        Log::Warning("Vexo_CarControllerV3: car \"{}\" was put in gear {} of {}; using gear {}",
                     gameObject().name(), currentGear, totalGears,
                     std::clamp(currentGear, 0, totalGears - 1));
        currentGear = std::clamp(currentGear, 0, totalGears - 1);
    }
    const float forward = LocalForwardVelocity();
    bool shiftedToReverse = false;
    if (!AIController && automaticGear() && !semiAutomaticGear && !changingGear) {
        if (brakeInput > 0.9f && forward < 1.0f && reverseAllowed_ && direction != -1) {
            ShiftGear(-1);
            shiftedToReverse = true;
        } else if (brakeInput < 0.1f && forward > -1.0f && direction == -1) {
            ShiftGear(0);
        }
    }
    if (automaticGear() && !shiftedToReverse) {
        const int gear = currentGear;
        const float frontLeftRpm = FrontLeftWheelCollider ? FrontLeftWheelCollider->rpm() : 0.0f;
        if (currentGear < totalGears - 1 && !changingGear &&
            speed >= targetSpeedForGear[currentGear] && frontLeftRpm > 0.0f &&
            (!semiAutomaticGear || direction != -1)) {
            ShiftGear(currentGear + 1);
        }
        if (gear > 0 && !changingGear && speed < 0.8f * targetSpeedForGear[gear - 1] &&
            direction != -1) {
            ShiftGear(gear - 1);
        }
    }
    soundSink->SetLoop(CarLoop::Reversing, direction == -1, 1.0f);
}

void CarController::Clutch() {
    const float step = Time::fixedDeltaTime();
    idleInput = engineRunning ? math::Lerp(1.0f, 0.0f, revs / minEngineRPM) : 0.0f;
    float target = 0.0f;
    if (currentGear != 0) {
        target = changingGear ? 1.0f : 0.0f;
    } else if (useClutchMarginAtFirstGear && launched < 0.25f) {
        target = 1.0f;
    } else {
        const float firstShift =
            targetSpeedForGear.empty() ? maxSpeedForGear[0] : targetSpeedForGear[0];
        const float engaged = math::Lerp(clutchInertia, 0.0f,
                                         firstShift > 0.0f ? RearWheelSpeed() / firstShift : 1.0f);
        target = math::Lerp(1.0f, engaged, std::abs(throttle()));
    }
    clutchInput = math::Lerp(clutchInput, target, 5.0f * step);
    if (cutGas || handbrakeInput >= 0.1f || NGear) {
        clutchInput = 1.0f;
    }
    clutchInput = math::Clamp01(clutchInput);
}

float CarController::WheelTravel(CarWheel* wheel, bool& grounded) {
    grounded = false;
    const WheelCollider* collider = wheel != nullptr ? wheel->wheelCollider() : nullptr;
    const WheelHit* hit = collider != nullptr ? collider->groundHit() : nullptr;
    if (hit == nullptr) {
        return 1.0f;
    }
    grounded = true;
    // Only the local height is needed: one row of the inverse, not the whole 4x4.
    const glm::mat4& world = wheel->transform().localToWorldMatrix();
    const glm::vec3 row = glm::cross(glm::vec3(world[2]), glm::vec3(world[0]));
    const float h =
        glm::dot(row, hit->point - glm::vec3(world[3])) / glm::dot(row, glm::vec3(world[1]));
    return collider->suspensionDistance > 0.0f
               ? (-h - collider->radius) / collider->suspensionDistance
               : 0.0f;
}

void CarController::AntiRoll() {
    CarWheel* wheels[4] = {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get(),
                           RearLeftWheelCollider.Get(), RearRightWheelCollider.Get()};
    float travel[4];
    bool grounded[4];
    for (int i = 0; i < 4; ++i) {
        travel[i] = WheelTravel(wheels[i], grounded[i]);
    }
    glm::vec3 push[4] = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)};
    auto pair = [&](int a, int b, float stiffness) {
        const float f = (travel[a] - travel[b]) * stiffness;
        if (wheels[a] != nullptr) {
            push[a] += wheels[a]->transform().up() * -f;
        }
        if (wheels[b] != nullptr) {
            push[b] += wheels[b]->transform().up() * f;
        }
    };
    pair(0, 1, antiRollFrontHorizontal);
    pair(2, 3, antiRollRearHorizontal);
    pair(0, 2, antiRollVertical);
    pair(1, 3, antiRollVertical);
    bool anyGrounded = false;
    for (int i = 0; i < 4; ++i) {
        anyGrounded = anyGrounded || grounded[i];
        if (body_ && grounded[i] && glm::length(push[i]) > 0.0f) {
            body_->AddForceAtPosition(push[i], wheels[i]->transform().position());
        }
    }
    isInAir = !anyGrounded && !isTouchingObject;
}

void CarController::DriftState() {
    WheelHit hit;
    float slip = 0.0f;
    if (RearRightWheelCollider && RearRightWheelCollider->GetGroundHit(hit)) {
        slip = hit.sidewaysSlip;
    }
    driftSteerOffset_ = speed > 1.0f && driftingNow ? 0.75f * slip : 0.0f;
    driftingNow = std::abs(slip) > 0.25f;
}

void CarController::RevLimiter() {
    if (useRevLimiter && revs >= maxEngineRPM * 1.05f) {
        cutGas = true;
    } else if (revs < maxEngineRPM) {
        cutGas = false;
    }
}

void CarController::Turbo() {
    if (!useTurbo) {
        return;
    }
    const float t = throttle();
    const float target = std::clamp(
        std::pow(t, 10.0f) * 30.0f + std::pow(revs / maxEngineRPM, 10.0f) * 30.0f, 0.0f, 30.0f);
    turboBoost = math::Lerp(turboBoost, target, 10.0f * Time::fixedDeltaTime());
    if (turboBoost >= 25.0f && turboBoost < 30.0f * soundSink->LoopVolume(CarLoop::Turbo)) {
        soundSink->PlayOneShot(CarOneShot::TurboBlowOff, settings_->blowoutClip, 1.0f);
    }
}

void CarController::Nitrous() {
    if (!useNOS) {
        return;
    }
    const float step = Time::fixedDeltaTime();
    if (boostInput > 1.5f && throttle() >= 0.8f && NoS > 5.0f) {
        NoS -= (boostInput == 5.0f ? 1.5f : 1.0f) * kNitroBurnRate * step;
        nosIdleTime_ = 0.0f;
        soundSink->SetLoop(CarLoop::Nitrous, true, boostMultiplier() >= 4.5f ? 2.5f : 1.0f);
    } else {
        if (NoS < 100.0f && nosIdleTime_ > 3.0f && driftingNow) {
            NoS += kNitroBurnRate / 1.5f * step;
        }
        nosIdleTime_ += step;
        if (boostInput < 1.5f) {
            soundSink->SetLoop(CarLoop::Nitrous, false, 1.0f);
        }
    }
    if (forceFilling < 100.0f && driftingNow) {
        forceFilling += 15.0f * step;
    }
}

void CarController::SteerHelper() {
    if (!body_) {
        return;
    }
    if (!steeringDirection || !velocityDirection) {
        auto marker = [this](const char* name, const glm::vec3& local) {
            GameObject& object = gameObject().CreateChild(name);
            object.transform().SetLocalPosition(local);
            object.transform().SetLocalScale(glm::vec3(0.1f, 0.1f, 3.0f));
            return Handle<GameObject>(object);
        };
        if (!steeringDirection) {
            steeringDirection = marker("Steering Direction", glm::vec3(1.0f, 2.0f, 0.0f));
        }
        if (!velocityDirection) {
            velocityDirection = marker("Velocity Direction", glm::vec3(-1.0f, 2.0f, 0.0f));
        }
        return;
    }
    for (const auto& wheel : allWheels_) {
        WheelHit hit;
        if (!wheel || !wheel->GetGroundHit(hit) || glm::length(hit.normal) == 0.0f) {
            return;
        }
    }
    const float step = Time::fixedDeltaTime();
    const float forward = LocalForwardVelocity();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    velocityAngle = body_->angularVelocity().y * std::clamp(forward, -1.0f, 1.0f) * 57.29578f;

    Transform& velocityMarker = velocityDirection->transform();
    Transform& steeringMarker = steeringDirection->transform();
    const glm::quat wanted =
        glm::angleAxis(glm::radians(std::clamp(velocityAngle / 3.0f, -45.0f, 45.0f)), up);
    velocityMarker.SetLocalRotation(glm::normalize(
        glm::lerp(velocityMarker.localRotation(), wanted, math::Clamp01(20.0f * step))));
    const float frontSteer = FrontLeftWheelCollider ? FrontLeftWheelCollider->steerAngle() : 0.0f;
    steeringMarker.SetLocalRotation(glm::angleAxis(glm::radians(frontSteer), up));

    const glm::quat a = steeringMarker.localRotation();
    const glm::quat b = velocityMarker.localRotation();
    const float sign = a.y > b.y ? 1.0f : -1.0f;
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(dot));
    body_->AddRelativeTorque(up * (steerHelperAngularVelStrength * sign * angle *
                                   std::clamp(forward, -10.0f, 10.0f) / 500.0f),
                             ForceMode::VelocityChange);

    const float yaw = transform().eulerAngles().y;
    if (std::abs(previousYaw_ - yaw) < 10.0f) {
        const float turn = (yaw - previousYaw_) * steerHelperLinearVelStrength * 0.5f;
        body_->SetVelocity(glm::angleAxis(glm::radians(turn), up) * body_->velocity());
    }
    previousYaw_ = yaw;
}

void CarController::TractionHelper() {
    if (!body_) {
        return;
    }
    const glm::vec3 up = transform().up();
    glm::vec3 v = body_->velocity();
    v -= up * glm::dot(v, up);
    const float length = glm::length(v);
    if (length > 0.0f) {
        v /= length;
    }
    sideSlipAngle_ =
        -std::asin(std::clamp(glm::dot(glm::cross(transform().forward(), v), up), -1.0f, 1.0f));
    yawRate_ = body_->angularVelocity().y;
    for (const auto* wheel : {&FrontLeftWheelCollider, &FrontRightWheelCollider}) {
        if (!*wheel) {
            continue;
        }
        const bool intoSlide = sideSlipAngle_ * (*wheel)->steerAngle() < 0.0f;
        (*wheel)->sidewaysStiffnessFactor =
            intoSlide ? 1.0f - math::Clamp01(tractionHelperStrength * std::abs(yawRate_)) : 1.0f;
    }
}

void CarController::StabilityCheck() {
    auto sideways = [](const Handle<CarWheel>& wheel) {
        WheelHit hit;
        return wheel && wheel->GetGroundHit(hit) ? hit.sidewaysSlip : 0.0f;
    };
    frontSlip = sideways(FrontLeftWheelCollider) + sideways(FrontRightWheelCollider);
    rearSlip = sideways(RearLeftWheelCollider) + sideways(RearRightWheelCollider);
    overSteering = std::abs(frontSlip) >= ESPThreshold;
    underSteering = std::abs(rearSlip) >= ESPThreshold;
    ESPAct = overSteering || underSteering;
}

void CarController::DriftAssist() {
    WheelHit hit;
    if (settings_->behaviorType != BehaviourPreset::Drift || !body_ || !RearLeftWheelCollider ||
        !RearLeftWheelCollider->GetGroundHit(hit)) {
        return;
    }
    body_->AddRelativeTorque(glm::vec3(0.0f, steerInput * throttle(), 0.0f),
                             ForceMode::Acceleration);
}

void CarController::ApplyCenterOfMass() {
    if (body_ && COM) {
        const glm::vec3 local = COM->transform().OriginIn(transform());
        // Setting the same centre again would make the world rebuild the body every step. The
        // centre is composed down the hierarchy, not through world space, whose round trip far
        // from the origin wobbles by more than the tolerance and would rebuild it every other
        // step.
        if (glm::distance(local, body_->centerOfMass()) > 1e-4f) {
            body_->SetCenterOfMass(local);
        }
    }
}

// ---- collisions ------------------------------------------------------------------------

void CarController::OnCollisionEnter(const Collision& collision) {
    isTouchingObject = true;
    if (collision.gameObject != nullptr && collision.gameObject->CompareTag("ParkDetect")) {
        ParkingFlags::isCrashed = true;
    }
    if (collision.contactCount() == 0 ||
        glm::length(collision.relativeVelocity) < kMinImpactSpeed) {
        return;
    }
    const ContactPoint& first = collision.GetContact(0);
    const Transform* own =
        first.thisCollider != nullptr ? &first.thisCollider->transform() : nullptr;
    if (!settings_->crashClips.empty() && own != transform().parent()) {
        soundSink->PlayOneShot(CarOneShot::Crash, RandomClip(settings_->crashClips),
                               settings_->maxCrashSoundVolume);
    }
    if (useDamage) {
        StartSparkle(first.point);
        const glm::vec3 up = transform().up();
        const glm::vec3 v =
            collision.relativeVelocity * (1.0f - std::abs(glm::dot(up, first.normal)));
        const float length = glm::length(v);
        const float impact = length > 0.0f ? std::abs(glm::dot(first.normal, v / length)) : 0.0f;
        if (length * impact >= kMinImpactSpeed) {
            repaired = false;
            localDamageVector_ =
                transform().InverseTransformDirection(v) * damageMultiplier / 50.0f;
            const DentParams params{damageRadius, maximumDamage, randomizeVertices};
            for (const ContactPoint& contact : collision.contacts) {
                damage_.Dent(contact.point, localDamageVector_, impact, params);
            }
        }
    }
    if (AIController) {
        return;
    }
    if (vehicleCamera_) {
        if (vehicleCamera_->PlayerCar() == &transform()) {
            vehicleCamera_->Collision(collision);
        }
    } else if (!cameraLookedUp_) {
        cameraLookedUp_ = true;
        if (GameObject* rig = SceneManager::Find(CollisionShakeReceiver::kRigName)) {
            vehicleCamera_ = rig->GetComponent<CollisionShakeReceiver>();
        }
    }
}

void CarController::OnCollisionStay(const Collision& /*collision*/) {
    isTouchingObject = true;
}

void CarController::OnCollisionExit(const Collision& /*collision*/) {
    isTouchingObject = false;
}

void CarController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() == "Finish") {
        ParkingFlags::isFinished = true;
    }
}

void CarController::StartSparkle(const glm::vec3& point) {
    for (const auto& handle : sparklePool_) {
        VehicleParticles* sparkle = handle.Get();
        if (sparkle == nullptr) {
            continue;
        }
        if (sparkle->isPlaying()) {
            return;
        }
        sparkle->transform().SetPosition(point);
        sparkle->emissionEnabled = true;
        sparkle->Play();
        return;
    }
}

// ---- editor wheel builder --------------------------------------------------------------

void CarController::CreateWheelColliders() {
    if (!FrontLeftWheelTransform) {
        Log::Error(
            "You haven't choose your Wheel Models. Please select all of your Wheel Models before "
            "creating Wheel Colliders. Script needs to know their sizes and positions, aye?");
        return;
    }
    const glm::quat rotation = transform().rotation();
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject& holder = gameObject().CreateChild("Wheel Colliders");

    std::vector<GameObject*> models = {FrontLeftWheelTransform.Get(),
                                       FrontRightWheelTransform.Get(), RearLeftWheelTransform.Get(),
                                       RearRightWheelTransform.Get()};
    for (const auto& extra : ExtraRearWheelsTransform) {
        models.push_back(extra.Get());
    }
    std::vector<CarWheel*> made;
    const float verticalScale = transform().worldScale().y;
    for (GameObject* model : models) {
        if (model == nullptr) {
            made.push_back(nullptr);
            continue;
        }
        GameObject& object = holder.CreateChild(model->name());
        object.transform().SetPosition(model->transform().position());
        object.transform().SetRotation(transform().rotation());
        auto& wheel = object.AddComponent<WheelCollider>();
        float radius = 0.5f;
        float largestZ = -1.0f;
        std::vector<MeshFilter*> filters;
        model->GetComponentsInChildren(filters, true);
        for (MeshFilter* filter : filters) {
            if (!filter->sharedMesh()) {
                continue;
            }
            const glm::vec3 size =
                filter->sharedMesh()->bounds().size() * filter->transform().worldScale();
            if (size.z > largestZ) {
                largestZ = size.z;
                radius = size.y * 0.5f / (verticalScale != 0.0f ? verticalScale : 1.0f);
            }
        }
        wheel.radius = radius;
        wheel.suspensionSpring = JointSpring{40000.0f, 1500.0f, 0.5f};
        wheel.suspensionDistance = 0.2f;
        wheel.forceAppPointDistance = 0.1f;
        wheel.mass = 40.0f;
        wheel.wheelDampingRate = 1.0f;
        wheel.forwardFriction = WheelFrictionCurve{0.3f, 1.0f, 0.8f, 0.6f, 1.5f};
        wheel.sidewaysFriction = WheelFrictionCurve{0.3f, 1.0f, 0.5f, 0.8f, 1.5f};
        made.push_back(&object.AddComponent<CarWheel>());
    }
    FrontLeftWheelCollider = made[0];
    FrontRightWheelCollider = made[1];
    RearLeftWheelCollider = made[2];
    RearRightWheelCollider = made[3];
    ExtraRearWheelsCollider.assign(made.begin() + 4, made.end());
    transform().SetRotation(rotation);
}

}  // namespace lurno
