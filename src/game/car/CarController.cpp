/*
 * Drives a car by passing its tuning fields and live state through part objects (engine, gearbox,
 * clutch, steering, aids) and storing what they return. Update reads the player's keys, holds a
 * player's car that has no control, and handles recovery, repair and sound; FixedUpdate works out
 * speed, revs, gear, clutch and the helpers. Both call DriveWheels to bring the result to the
 * wheels. ConfigureParts must run before the parts are used, because they work on copies of the
 * tuning. Gear shifts and engine starts are timed sequences that change flags which throttle() and
 * later steps read.
 */
#include "game/car/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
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
#include "game/flow/GamePause.h"
#include "game/modes/ParkingFlags.h"

namespace lurno {

namespace {

// Searches depth first: a child is tested before its own descendants, and those before the next
// child. The object passed in is not tested itself, and null means nothing was found at any depth.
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

// The list must not be empty, as there would be no element to return; both callers test for that
// first. The result refers into the list, so it lives only as long as the list is unchanged.
const ClipRef& RandomClip(const std::vector<ClipRef>& clips) {
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

// Content may give a car no gears: it drives with one.
int GearCount(const GameObject& car, int gears) {
    // The result is at least 1, which keeps the later clamps to 0..totalGears - 1 valid: with 0
    // gears the upper bound would be -1, below the lower one.
    LURNO_FAIL_IF_V(gears <= 0, 1,
                    "CarController: car \"{}\" was given {} gears; it drives with one", car.name(),
                    gears);
    return gears;
}

// Walks up the parents, starting at the object itself, so an object counts as below itself. A null
// ancestor gives false, because the loop ends before a null is compared.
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
    // A shift in progress, a gas cut or an ignition at or below 0.25 overrides the pedals, so
    // whoever reads throttle() sees a closed throttle without testing these flags itself.
    if (ignition_ <= 0.25f || changingGear || cutGas) {
        return 0.0f;
    }
    // In a fully automatic box the pedals swap roles once direction is not 1. With direction -1,
    // brakeInput 0.8 and gasInput 0, throttle() gives 0.8 and brakePedal() gives 0, so the key
    // that slowed the car now drives it backwards.
    if (automaticGear() && !semiAutomaticGear && direction != 1) {
        return math::Clamp01(brakeInput);
    }
    // The clamp matters: the keyboard stores its raw axis in gasInput, so a value of -0.6 arrives
    // here and has to read as no throttle.
    return math::Clamp01(gasInput);
}

float CarController::brakePedal() const {
    if (automaticGear() && !semiAutomaticGear) {
        if (cutGas) {
            return 0.0f;
        }
        // Mirror of the swap in throttle(): out of forward drive the gas pedal brakes. The two
        // conditions must stay in step, or one pedal would both drive and brake.
        return direction != 1 ? math::Clamp01(gasInput) : math::Clamp01(brakeInput);
    }
    return math::Clamp01(brakeInput);
}

float CarController::boostMultiplier() const {
    return Nitrous::BoostMultiplier(useNOS, boostInput, NoS);
}

// ---- creation and life -----------------------------------------------------------------

void CarController::Awake() {
    settings_ = VehicleSettings::Shared();
    if (settings_->overrideFixedTimeStep) {
        Time::SetFixedDeltaTime(settings_->fixedTimeStep);
    }
    body_ = gameObject().GetComponent<Rigidbody>();
    // A car with no body is only reported. The rest of Awake still runs, so the later methods test
    // body_ themselves before they use it.
    if (!body_) {
        Log::Error("Vexo_CarControllerV3: car \"{}\" has no Rigidbody; it will not drive",
                   gameObject().name());
    } else {
        body_->maxAngularVelocity = settings_->maxAngularVelocity;
    }

    std::vector<CarWheel*> wheels;
    gameObject().GetComponentsInChildren(wheels, true);
    // Kept as handles, since a wheel may be destroyed during play; DriveWheels skips the ones that
    // are gone.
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
    // The two lists may differ in length. An extra wheel with no transform at the same index keeps
    // the model it already has.
    for (size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i) {
        if (ExtraRearWheelsCollider[i] && i < ExtraRearWheelsTransform.size()) {
            ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
        }
    }

    // Must happen before the first physics step: StepEngine overwrites steerAngle with the
    // speed-limited angle, so the tuned value survives only as the base angle stored here.
    steering_.SetBaseAngle(steerAngle);
    // PrepareDamage looks this holder up by name and makes no sparkles without it, so it is
    // created first. An existing child of that name is reused.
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
    // The preset changes the tuning fields, not the parts. Its values reach the parts at the next
    // ConfigureParts, which Update and FixedUpdate both call first.
    ApplyBehaviourPreset();
}

// Copies the tuning fields into the parts. The fields are the master values: a setting changed
// directly on a part is overwritten at the next frame or physics step, while a field changed in
// play takes effect then. A new tuning field has to be added here to reach its part.
void CarController::ConfigureParts() {
    // Corrected in the field itself and before the copies below, so the gearbox, the speed tables
    // and the index clamps all work with the same count.
    totalGears = GearCount(gameObject(), totalGears);
    engine_.settings = {
        .maxEngineRPM = maxEngineRPM,
        .minEngineRPM = minEngineRPM,
        .engineInertia = engineInertia,
        .useRevLimiter = useRevLimiter,
        .useTurbo = useTurbo,
        .maxSpeed = maxSpeed,
        .gearShiftingThreshold = gearShiftingThreshold,
        .autoGenerateGearCurves = autoGenerateGearCurves,
        .autoGenerateTargetSpeedsForChangingGear = autoGenerateTargetSpeedsForChangingGear,
    };
    gearbox_.settings = {
        .totalGears = totalGears,
        .automatic = automaticGear(),
        .semiAutomatic = semiAutomaticGear,
        .autoReverse = autoReverse(),
        .selectsReverse = !AIController,
    };
    clutch_.settings = {
        .clutchInertia = clutchInertia,
        .useClutchMarginAtFirstGear = useClutchMarginAtFirstGear,
    };
    steering_.settings = {
        .highSpeedSteerAngle = highSpeedSteerAngle,
        .highSpeedSteerAngleAtSpeed = highSpeedSteerAngleAtSpeed,
        .steerAngleSensitivityAdjuster = steerAngleSensitivityAdjuster,
        .applyCounterSteering = applyCounterSteering,
    };
    drivetrain_.settings = {
        .layout = driveLayout,
        .biasedWheelTorque = biasedWheelTorque,
        .driveExtraRearWheels = applyEngineTorqueToExtraRearWheelColliders,
    };
    // Drift assist has no field of its own: it is on exactly when the chosen preset is Drift. The
    // other switches come from fields that ApplyBehaviourPreset may have changed.
    aids_.settings = {
        .ABS = ABS,
        .TCS = TCS,
        .ESP = ESP,
        .steeringHelper = steeringHelper,
        .tractionHelper = tractionHelper,
        .driftAssist = settings_->behaviorType == BehaviourPreset::Drift,
        .ABSThreshold = ABSThreshold,
        .TCSStrength = TCSStrength,
        .ESPThreshold = ESPThreshold,
        .ESPStrength = ESPStrength,
        .steerHelperLinearVelStrength = steerHelperLinearVelStrength,
        .steerHelperAngularVelStrength = steerHelperAngularVelStrength,
        .tractionHelperStrength = tractionHelperStrength,
    };
    antiRoll_.settings = {
        .antiRollFrontHorizontal = antiRollFrontHorizontal,
        .antiRollRearHorizontal = antiRollRearHorizontal,
        .antiRollVertical = antiRollVertical,
    };
    nitrous_.settings = {.useNOS = useNOS};
    recovery_.settings = {.autoReset = settings_->autoReset};
}

// Pulls the tuning into the range that suits the preset, and leaves values alone that already fit.
// An anti-roll of 5000 stays under Drift, whose floor is 2500, and becomes 10000 under Racing; a
// gearShiftingDelay of 0.35 becomes 0.15 under Drift. The fields are changed in place, so the
// earlier values are not kept.
void CarController::ApplyBehaviourPreset() {
    auto atLeast = [](float& value, float low) { value = std::max(value, low); };
    auto within = [](float& value, float low, float high) {
        // std::clamp is undefined when the upper bound is below the lower one, which a slow car
        // can cause: with maxSpeed 80 and a low of 100 the upper bound is raised to 100, and the
        // result is 100.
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
            within(highSpeedSteerAngle, 40.0f, 50.0f);
            within(highSpeedSteerAngleAtSpeed, 100.0f, maxSpeed);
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
            within(highSpeedSteerAngle, 30.0f, 50.0f);
            within(highSpeedSteerAngleAtSpeed, 100.0f, maxSpeed);
            antiRollAtLeast(20000.0f);
            within(gearShiftingDelay, 0.0f, 0.1f);
            break;
        // Custom leaves the tuning as it was set on the car.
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
    // Filters chosen by hand win. Only when none of them is alive are all meshes of the car taken,
    // leaving out those under the four wheel models, which should not dent with the body.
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
        // Stores the found set in the public list, so a later call takes it as given and does not
        // search again.
        deformableMeshFilters.assign(filters.begin(), filters.end());
    }
    damage_.Prepare(filters);

    sparklePool_.clear();
    GameObject* sparkleTemplateObject = settings_->contactParticles.Get();
    GameObject* holder = gameObject().FindChild("All Contact Particles");
    // The meshes are ready by now, so the car still dents without a particle template or holder;
    // the pool stays empty and StartSparkle finds nothing to play.
    if (sparkleTemplateObject == nullptr || holder == nullptr) {
        return;
    }
    for (int i = 0; i < maximumContactSparkle; ++i) {
        GameObject& sparkle = GameObject::Instantiate(*sparkleTemplateObject, holder);
        sparkle.SetActive(true);  // templates are kept inactive; their copies are in use
        sparkle.transform().SetPosition(transform().position());
        auto* particles = sparkle.GetComponentInChildren<VehicleParticles>(true);
        // A template that has no particle component still gives a usable pool entry, because one
        // is added to the copy.
        if (particles == nullptr) {
            particles = &sparkle.AddComponent<VehicleParticles>();
        }
        // Silent until StartSparkle turns emission on at the point of a hit.
        particles->emissionEnabled = false;
        sparklePool_.emplace_back(particles);
    }
}

void CarController::OnEnable() {
    // Start raises the same event as well, so a listener can hear of one car more than once and
    // must cope with that.
    if (AIController) {
        OnAISpawned.Invoke(*this);
    } else {
        OnPlayerSpawned.Invoke(*this);
    }
    currentGear = 0;
    // A shift that was cut short would leave this flag set, and throttle() would then stay at
    // zero. Starting in gear 0 with the flag clear lets the car pull away after it is enabled
    // again.
    changingGear = false;
}

void CarController::Start() {
    forceFilling = 100.0f;
    InvokeRepeating([this] { StoreSafePose(); }, Recovery::kSafePoseDelay,
                    Recovery::kSafePosePeriod);
    if (AIController) {
        OnAISpawned.Invoke(*this);
    } else {
        OnPlayerSpawned.Invoke(*this);
    }
}

void CarController::OnDisable() {
    // Only a car under control gives up its camera rig; any other car leaves its hierarchy as it
    // is.
    if (!canControl) {
        return;
    }
    // The camera rig may ride a hood or wheel mount a level or two down: it must not go
    // down with the car.
    if (CollisionShakeReceiver* rig = FindCameraBelow(gameObject())) {
        rig->gameObject().SetParent(nullptr);
    }
}

// Passes the car's handles to other objects through the map, so that a cloned car points at its
// own parts and not at those of its source. The handles are visited by pointer or reference, so
// Remap can rewrite them in place. A new handle field that is set up in the content must be added
// here; body_ and allWheels_ are left out, as Awake fills them from the car's own hierarchy.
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
    // The sequence is kept so that KillEngine can stop a start that is still waiting.
    engineStart_ = StartSequence(StartEngineDelayed());
}

// The clip plays at once, but engineRunning and ignition_ are set only after 0.15 s. On a car
// whose ignition was off, throttle() gives 0 until then.
Sequence CarController::StartEngineDelayed() {
    engineRunning = false;
    soundSink->PlayOneShot(CarOneShot::EngineStart, engineStartClip, 1.0f);
    co_await Wait(0.15f);
    engineRunning = true;
    ignition_ = 1.0f;
    co_await Wait(1.0f);
}

void CarController::KillEngine() {
    // Stopping the pending start comes first: otherwise a start begun less than 0.15 s ago would
    // switch the engine back on after this call.
    StopSequence(engineStart_);
    engineRunning = false;
    // At 0 the ignition is below the 0.25 that throttle() asks for, so the pedals no longer reach
    // the engine.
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

// With true the car takes full gas while its kinematic body stays put. With false control goes off
// together with the gas, so a player's car is then held by the brakes that Update sets.
void CarController::PreviewSmokeParticle(bool state) {
    canControl = state;
    permanentGas = state;
    if (body_) {
        body_->isKinematic = state;
    }
}

void CarController::ShiftGear(int gear) {
    // Brings the gearbox settings up to date before the gear is checked, as a caller outside
    // Update and FixedUpdate may have changed the fields since the last copy. With 6 gears, -1 to
    // 5 can be selected.
    ConfigureParts();
    // Every caller asks for a gear next to the current one, within the box.
    LURNO_ASSERT(gearbox_.Selectable(gear),
                 "CarController: car \"{}\" was asked for gear {}; its gearbox has reverse (-1) "
                 "and gears 0 to {}",
                 gameObject().name(), gear, totalGears - 1);
    StartSequence(ShiftGearDelayed(gear));
}

Sequence CarController::ShiftGearDelayed(int gear) {
    // While this is set throttle() gives 0, so the engine is unloaded for the length of
    // gearShiftingDelay. It is cleared only after the new gear and direction are in place.
    changingGear = true;
    if (settings_->useTelemetry) {
        Log::Info("Shifted to: {}", gear);
    }
    if (!settings_->gearShiftingClips.empty()) {
        soundSink->PlayOneShot(CarOneShot::GearShift, RandomClip(settings_->gearShiftingClips),
                               settings_->maxGearShiftingSoundVolume);
    }
    co_await Wait(gearShiftingDelay);
    // Reverse lives in direction, not in currentGear: a request for -1 is split into a gear and a
    // direction, and StepGearbox keeps currentGear at 0 or above.
    const EngagedGear engaged = Gearbox::Engage(gear);
    currentGear = engaged.gear;
    direction = engaged.direction;
    changingGear = false;
}

void CarController::ApplyEngineSound() {
    soundSink->ApplyEngineSound(*this);
}

// ---- torque curves ---------------------------------------------------------------------

void CarController::TorqueCurve() {
    // For callers outside a physics step, whose tuning may not have reached the parts yet.
    // FixedUpdate has just copied it and calls BuildTorqueCurves directly.
    ConfigureParts();
    BuildTorqueCurves();
}

void CarController::BuildTorqueCurves() {
    // True from UpdateTables puts the car back in gear 0, since currentGear is an index into these
    // speed tables and may no longer suit them.
    if (engine_.UpdateTables(totalGears, maxSpeedForGear, targetSpeedForGear, engineTorqueCurve,
                             orgMaxSpeed)) {
        currentGear = 0;
    }
}

// ---- every frame -----------------------------------------------------------------------

void CarController::Update() {
    ConfigureParts();
    // Under a pause the keys are the options' (a key being chosen), not the car's.
    if (!AIController && canControl && settings_->controllerType == ControlScheme::Keyboard &&
        !GamePause::paused()) {
        ReadKeyboard();
    }
    // Comes after the keys, so it overrides them, but before the block below, so a player's car
    // without control still gets no gas.
    if (permanentGas) {
        gasInput = 1.0f;
    }
    // Holds a player's car that nobody controls: wheels straight, forward, no gas, foot brake and
    // handbrake full on. AI cars are exempt and keep the inputs they were given.
    if (!AIController && !canControl) {
        steering_.Centre();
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
    steering_.Smooth(steerInput, speed);
    // Built up from its own last value once per frame, with the frame's time; StepClutch reads it
    // in the physics steps.
    launched = Clutch::Launch(launched, throttle(), Time::deltaTime());
    // The world moves before FixedUpdate: this frame's inputs reach the wheels for its first
    // physics step only from here.
    DriveWheels();
    // Once per frame, with the frame's time: the note then follows the revs as fast at any
    // frame rate, however many wheels drive and physics steps the frame holds.
    ApplyEngineSound();
}

void CarController::ReadKeyboard() {
    const float vertical = Input::GetAxis(settings_->verticalInput);
    // One axis serves both pedals. At -0.6 gasInput is -0.6, which throttle() clamps to 0, and
    // brakeInput is 0.6; at 0.7 the brake clamps to 0.
    gasInput = vertical;
    brakeInput = math::Clamp01(-vertical);
    steerInput = Input::GetAxis(settings_->horizontalInput);
    handbrakeInput = Input::GetKey(settings_->handbrakeKB) ? 1.0f : 0.0f;
    // The resting value is 1, not 0; Nitrous receives this number both for the multiplier and in
    // StepNitrous.
    boostInput = Input::GetKey(settings_->boostKB) ? 2.5f : 1.0f;
    if (Input::GetKeyDown(settings_->lowBeamHeadlightsKB)) {
        lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
    }
    // High beams last as long as the key is held, while low beams switch over on each press.
    highBeamHeadLightsOn = Input::GetKey(settings_->highBeamHeadlightsKB);
    if (Input::GetKeyDown(settings_->startEngineKB)) {
        KillOrStartEngine();
    }
    auto toggle = [this](IndicatorMode mode) {
        // One mode is lit at a time. Pressing right while left is on changes straight to right,
        // and pressing right again turns the indicators off.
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
        if (Input::GetKeyDown(settings_->shiftGearUp)) {
            // ShiftUp gives a gear only when a shift is possible, and that result is what keeps
            // ShiftGear's assertion true.
            if (const auto gear = gearbox_.ShiftUp(currentGear, direction, changingGear)) {
                ShiftGear(*gear);
            }
        }
        if (Input::GetKeyDown(settings_->shiftGearDown)) {
            if (const auto gear = gearbox_.ShiftDown(currentGear)) {
                ShiftGear(*gear);
            }
        }
    }
}

void CarController::Recover() {
    if (!body_) {
        return;
    }
    const glm::vec3 euler = transform().eulerAngles();
    const RecoveryActions actions = recovery_.Update({
        .speed = speed,
        .kinematic = body_->isKinematic,
        .roll = euler.z,
        .height = transform().position().y,
        .frameTime = Time::deltaTime(),
    });
    if (actions.right) {
        // Lifts the car before levelling it, so that it does not turn into the ground. Pitch and
        // roll go to 0 and the heading stays, from the angles read before the move.
        transform().SetPosition(transform().position() + glm::vec3(0.0f, Recovery::kLift, 0.0f));
        transform().SetEulerAngles(glm::vec3(0.0f, euler.y, 0.0f));
    }
    // Runs after the righting above, so when both are asked for the safe pose wins. The velocities
    // are cleared first, or the car would carry the motion of its fall into that pose.
    if (actions.returnToSafePose) {
        body_->SetVelocity(glm::vec3(0.0f));
        body_->SetAngularVelocity(glm::vec3(0.0f));
        transform().SetPosition(safePos);
        transform().SetEulerAngles(safeRot);
    }
}

void CarController::StoreSafePose() {
    // The pose is stored only with all four main wheels on the ground. If one is missing or in the
    // air, the last good pose stays, so a car in mid-jump or half over an edge is not remembered.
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
    // Each frame covers a share of the distance that is left: at 0.02 s per frame that is 4%, so
    // about 13% of a dent remains after one second. Such an approach never quite arrives, which is
    // why kRepairTolerance decides the end.
    repaired = damage_.Repair(2.0f * Time::deltaTime(), kRepairTolerance);
    if (repaired) {
        repairNow = false;
    }
}

void CarController::TurnSteeringWheel() {
    GameObject* wheel = SteeringWheel.Get();
    if (wheel == nullptr) {
        return;
    }
    // The rest rotation is taken once, before the first turn. Later frames turn from it and not
    // from the current rotation, so the wheel cannot drift and comes back to centre.
    if (!steeringWheelRotationKnown_) {
        steeringWheelDefaultRotation_ = wheel->transform().localRotation();
        steeringWheelRotationKnown_ = true;
    }
    // About the wheel's own axis: a world axis would tip the wheel once the car turned.
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    if (steeringWheelRotateAround == SteeringAxis::YAxis) {
        axis = {0.0f, -1.0f, 0.0f};
    } else if (steeringWheelRotateAround == SteeringAxis::ZAxis) {
        axis = {0.0f, 0.0f, 1.0f};
    }
    // steerAngle is already limited by speed, so the model turns less at high speed. A smoothed
    // value of 0.5 with a steerAngle of 40 and a multiplier of 3 gives 60 degrees.
    const float degrees = steering_.smoothed() * steerAngle * steeringWheelAngleMultiplier;
    wheel->transform().SetLocalRotation(steeringWheelDefaultRotation_ *
                                        glm::angleAxis(glm::radians(degrees), axis));
}

// ---- every physics step ----------------------------------------------------------------

void CarController::FixedUpdate() {
    // The order matters. The settings and speed tables come first, as the steps below read them.
    // StepEngine then refreshes speed, steerAngle and revs for the steps after it, StepDrift sets
    // driftingNow before StepNitrous uses it, and the helpers act before the wheels are driven.
    ConfigureParts();
    BuildTorqueCurves();
    StepEngine();
    // Without control the gear, clutch and idle input keep their last values, while the engine and
    // the helpers still run.
    if (canControl) {
        StepGearbox();
        StepClutch();
    }
    StepAntiRoll();
    StepDrift();
    // The new cut reaches throttle() from here on: the turbo and nitrous steps below see it at
    // once, the revs in the next physics step.
    cutGas = engine_.CutGas(revs, cutGas);
    StepTurbo();
    StepNitrous();
    if (steeringHelper) {
        StepSteeringHelper();
    }
    if (tractionHelper) {
        StepTractionHelper();
    }
    if (ESP) {
        StepStabilityCheck();
    }
    StepDriftAssist();
    ApplyCenterOfMass();
    // A slow frame holds several physics steps, and the aids must judge each of them, not only
    // the frame's first.
    DriveWheels();
}

float CarController::LocalForwardVelocity() const {
    // Measured along the car's own z axis, so it is negative when the car rolls backwards, unlike
    // speed, which has no sign.
    return body_ ? transform().InverseTransformDirection(body_->velocity()).z : 0.0f;
}

float CarController::RearWheelSpeed() const {
    const float left = RearLeftWheelCollider ? RearLeftWheelCollider->wheelSpeed : 0.0f;
    const float right = RearRightWheelCollider ? RearRightWheelCollider->wheelSpeed : 0.0f;
    // A missing wheel counts as 0: a single wheel at 30 gives 15.
    return (left + right) * 0.5f;
}

void CarController::StepEngine() {
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    const glm::vec3 angular = body_ ? body_->angularVelocity() : glm::vec3(0.0f);
    // From metres per second to km/h: 20 m/s gives 72. It is the length of the whole velocity, so
    // falling and sliding count too.
    speed = glm::length(velocity) * 3.6f;
    // Starts from the base angle stored in Awake, not from the last result, so the limit does not
    // tighten step by step.
    steerAngle = steering_.Limit(speed);
    isStationary_ = glm::length(velocity) < 0.01f && std::abs(steerInput) < 0.01f &&
                    std::abs(throttle()) < 0.01f && glm::length(angular) < 0.01f;

    // Only FWD reads the front pair; every other layout takes its engine load from the rear
    // wheels.
    const bool front = driveLayout == DriveLayout::FWD;
    const auto& left = front ? FrontLeftWheelCollider : RearLeftWheelCollider;
    const auto& right = front ? FrontRightWheelCollider : RearRightWheelCollider;
    // The wheel speed is the sum of the pair, not its mean. The gear index is clamped here because
    // StepGearbox, which corrects a gear out of range, has not run yet in this step.
    const EngineLoad load{
        .throttle = throttle(),
        .clutch = clutchInput,
        .idle = idleInput,
        .ignition = ignition_,
        .drivenWheelSpeed = (left ? left->wheelSpeed : 0.0f) + (right ? right->wheelSpeed : 0.0f),
        .direction = direction,
        .gearTopSpeed = maxSpeedForGear[std::clamp(currentGear, 0, totalGears - 1)],
    };
    revs = engine_.Revs(load, revs, Time::fixedDeltaTime());
    gearbox_.UpdateReverseAllowed(brakePedal(), speed, LocalForwardVelocity());
}

void CarController::StepGearbox() {
    // currentGear indexes the speed tables, so a value set from elsewhere is brought back into
    // range: gear 7 of 6 becomes 5, the highest index.
    if (currentGear < 0 || currentGear >= totalGears) {
        Log::Warning("Vexo_CarControllerV3: car \"{}\" was put in gear {} of {}; using gear {}",
                     gameObject().name(), currentGear, totalGears,
                     std::clamp(currentGear, 0, totalGears - 1));
        currentGear = std::clamp(currentGear, 0, totalGears - 1);
    }
    const GearboxInputs in{
        .currentGear = currentGear,
        .direction = direction,
        .changingGear = changingGear,
        .brakeInput = brakeInput,
        .forwardVelocity = LocalForwardVelocity(),
        .speed = speed,
        .frontLeftRpm = FrontLeftWheelCollider ? FrontLeftWheelCollider->rpm() : 0.0f,
    };
    // changingGear is among the inputs so that the gearbox knows of a shift still under way;
    // ShiftGear sets it when its sequence begins.
    if (const auto gear = gearbox_.AutomaticShift(in, targetSpeedForGear)) {
        ShiftGear(*gear);
    }
    soundSink->SetLoop(CarLoop::Reversing, direction == -1, 1.0f);
}

void CarController::StepClutch() {
    // Worked out before the clutch but read by StepEngine, so it affects the revs only in the next
    // physics step.
    idleInput = engine_.IdleInput(engineRunning, revs);
    // With no target speeds the first gear's top speed stands in, since element 0 of an empty
    // table must not be read.
    const ClutchInputs in{
        .gear = currentGear,
        .changingGear = changingGear,
        .launched = launched,
        .throttle = throttle(),
        .rearWheelSpeed = RearWheelSpeed(),
        .firstShiftSpeed = targetSpeedForGear.empty() ? maxSpeedForGear[0] : targetSpeedForGear[0],
        .cutGas = cutGas,
        .handbrake = handbrakeInput,
        .neutral = NGear,
    };
    clutchInput = clutch_.Step(in, clutchInput, Time::fixedDeltaTime());
}

// How far the wheel's suspension is extended, for the anti-roll bars. A wheel that is missing, has
// no collider or touches nothing gives kAirborneTravel and grounded false, so the caller needs no
// null test for the travel.
float CarController::WheelTravel(CarWheel* wheel, bool& grounded) {
    grounded = false;
    const WheelCollider* collider = wheel != nullptr ? wheel->wheelCollider() : nullptr;
    const WheelHit* hit = collider != nullptr ? collider->groundHit() : nullptr;
    if (hit == nullptr) {
        return AntiRoll::kAirborneTravel;
    }
    grounded = true;
    // Only the local height is needed: one row of the inverse, not the whole 4x4.
    const glm::mat4& world = wheel->transform().localToWorldMatrix();
    // The cross product of the z and x axes, divided by its dot product with the y axis, is the y
    // row of the inverse, and it stays right under scale. For an upright wheel at height 0.5 and a
    // hit at 0.1, h is -0.4; with a y scale of 2 it is -0.2.
    const glm::vec3 row = glm::cross(glm::vec3(world[2]), glm::vec3(world[0]));
    const float h =
        glm::dot(row, hit->point - glm::vec3(world[3])) / glm::dot(row, glm::vec3(world[1]));
    return AntiRoll::Travel(h, collider->radius, collider->suspensionDistance);
}

void CarController::StepAntiRoll() {
    // Front left, front right, rear left, rear right: travel, grounded and the returned push all
    // share this order, so it must not change in one place alone.
    CarWheel* wheels[4] = {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get(),
                           RearLeftWheelCollider.Get(), RearRightWheelCollider.Get()};
    WheelQuad travel;
    std::array<bool, 4> grounded;
    for (int i = 0; i < 4; ++i) {
        travel[i] = WheelTravel(wheels[i], grounded[i]);
    }
    const AntiRollForces forces = antiRoll_.Forces(travel, grounded);
    for (int i = 0; i < 4; ++i) {
        if (body_ && forces.push[i] != 0.0f) {
            const Transform& at = wheels[i]->transform();
            // Pushes at the wheel and along the wheel's own up axis, so that the forces also turn
            // the body against its roll.
            body_->AddForceAtPosition(at.up() * forces.push[i], at.position());
        }
    }
    // With no wheel down the car still does not count as airborne while it touches something, for
    // example when it lies on its roof.
    isInAir = forces.airborne && !isTouchingObject;
}

void CarController::StepDrift() {
    WheelHit hit;
    float slip = 0.0f;
    // The slip of the rear right wheel stands for the car. Off the ground it counts as 0, and the
    // last driftingNow goes in with it.
    if (RearRightWheelCollider && RearRightWheelCollider->GetGroundHit(hit)) {
        slip = hit.sidewaysSlip;
    }
    driftingNow = aids_.Drift(slip, speed, driftingNow);
}

void CarController::StepTurbo() {
    if (!useTurbo) {
        return;
    }
    turboBoost = engine_.Turbo(turboBoost, throttle(), revs, Time::fixedDeltaTime());
    // The turbo loop's present volume is an input here, not just output: changing how the sound
    // sink sets that volume also changes when the blow-off plays.
    if (EngineModel::BlowsOff(turboBoost, soundSink->LoopVolume(CarLoop::Turbo))) {
        soundSink->PlayOneShot(CarOneShot::TurboBlowOff, settings_->blowoutClip, 1.0f);
    }
}

void CarController::StepNitrous() {
    const NitrousSound sound =
        nitrous_.Step({.boostInput = boostInput, .throttle = throttle(), .drifting = driftingNow},
                      NoS, forceFilling, Time::fixedDeltaTime());
    // Three outcomes: playing refreshes the loop and its pitch, stop ends it, and neither leaves
    // the loop as it is.
    if (sound.playing) {
        soundSink->SetLoop(CarLoop::Nitrous, true, sound.pitch);
    } else if (sound.stop) {
        soundSink->SetLoop(CarLoop::Nitrous, false, 1.0f);
    }
}

void CarController::StepSteeringHelper() {
    if (!body_) {
        return;
    }
    // The first run only creates the markers that are missing and returns, so the helper begins to
    // act one physics step later. Markers set up beforehand are used as they are.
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
    // The helper needs all wheels on the ground, extra ones included. One wheel that is missing,
    // in the air or has a zero normal ends the step before any torque or turn is applied.
    for (const auto& wheel : allWheels_) {
        WheelHit hit;
        if (!wheel || !wheel->GetGroundHit(hit) || glm::length(hit.normal) == 0.0f) {
            return;
        }
    }
    const SteeringHelp help = aids_.SteeringHelper({
        .yawRate = body_->angularVelocity().y,
        .forwardVelocity = LocalForwardVelocity(),
        .frontSteerAngle = FrontLeftWheelCollider ? FrontLeftWheelCollider->steerAngle() : 0.0f,
        .yaw = transform().eulerAngles().y,
        .step = Time::fixedDeltaTime(),
    });
    velocityAngle = help.velocityAngle;
    velocityDirection->transform().SetLocalRotation(help.velocityDirection);
    steeringDirection->transform().SetLocalRotation(help.steeringDirection);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    body_->AddRelativeTorque(up * help.yawVelocityChange, ForceMode::VelocityChange);
    // Turns the velocity about the world's up axis by an angle in degrees. This changes the
    // direction of travel but not the speed; an empty value means no turn in this step.
    if (help.velocityTurn) {
        body_->SetVelocity(glm::angleAxis(glm::radians(*help.velocityTurn), up) *
                           body_->velocity());
    }
}

void CarController::StepTractionHelper() {
    if (!body_) {
        return;
    }
    CarWheel* frontLeft = FrontLeftWheelCollider.Get();
    CarWheel* frontRight = FrontRightWheelCollider.Get();
    const TractionHelp help = aids_.TractionHelper(
        body_->velocity(), transform().up(), transform().forward(), body_->angularVelocity().y,
        frontLeft != nullptr ? frontLeft->steerAngle() : 0.0f,
        frontRight != nullptr ? frontRight->steerAngle() : 0.0f);
    // The factors stay on the front wheels until this step writes them again; the rear wheels are
    // not touched. DriveWheels runs later in the same physics step.
    if (frontLeft != nullptr) {
        frontLeft->sidewaysStiffnessFactor = help.frontLeftFactor;
    }
    if (frontRight != nullptr) {
        frontRight->sidewaysStiffnessFactor = help.frontRightFactor;
    }
}

void CarController::StepStabilityCheck() {
    // A missing or airborne wheel counts as no slip, so the check always gets four values.
    auto sideways = [](const Handle<CarWheel>& wheel) {
        WheelHit hit;
        return wheel && wheel->GetGroundHit(hit) ? hit.sidewaysSlip : 0.0f;
    };
    const Stability stability =
        aids_.StabilityCheck(sideways(FrontLeftWheelCollider), sideways(FrontRightWheelCollider),
                             sideways(RearLeftWheelCollider), sideways(RearRightWheelCollider));
    frontSlip = stability.frontSlip;
    rearSlip = stability.rearSlip;
    overSteering = stability.overSteering;
    underSteering = stability.underSteering;
    ESPAct = stability.acted;
}

void CarController::StepDriftAssist() {
    WheelHit hit;
    // Grounded is judged by the rear left wheel alone. The yaw is optional: with no value, no
    // torque is added.
    const bool grounded = RearLeftWheelCollider && RearLeftWheelCollider->GetGroundHit(hit);
    const auto yaw = aids_.DriftAssist(grounded, steerInput, throttle());
    if (body_ && yaw) {
        body_->AddRelativeTorque(glm::vec3(0.0f, *yaw, 0.0f), ForceMode::Acceleration);
    }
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

void CarController::DriveWheels() {
    bool antiLock = false;
    bool tractionControl = false;
    for (const auto& handle : allWheels_) {
        if (CarWheel* wheel = handle.Get()) {
            // Drive is called on its own line, before the flags are combined. Inside the ||
            // expressions it would be skipped for the remaining wheels as soon as one had acted.
            const WheelAids aids = wheel->Drive();
            antiLock = antiLock || aids.absActed;
            tractionControl = tractionControl || aids.tcsActed;
        }
    }
    // Written once after the loop, so the flags tell whether any wheel's aid acted in this latest
    // call and do not flicker from wheel to wheel.
    ABSAct = antiLock;
    TCSAct = tractionControl;
}

// ---- collisions ------------------------------------------------------------------------

void CarController::OnCollisionEnter(const Collision& collision) {
    // Set before the returns below, because even a soft touch means the car is resting on
    // something, and StepAntiRoll reads this for isInAir.
    isTouchingObject = true;
    // Tested before the impact speed, so the lightest touch of a tagged object counts as a crash.
    if (collision.gameObject != nullptr && collision.gameObject->CompareTag("ParkDetect")) {
        ParkingFlags::isCrashed = true;
    }
    // Contact 0 is read below, so a collision without contacts has to end here.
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
        // Weakens hits along the car's up axis: a landing, with the normal along up, gives a
        // factor of 0 and no dent, while a side hit, with the normal across it, keeps its full
        // speed.
        const glm::vec3 v =
            collision.relativeVelocity * (1.0f - std::abs(glm::dot(up, first.normal)));
        const float length = glm::length(v);
        // The cosine between velocity and surface normal: 1 for a head-on hit, 0.5 at 60 degrees,
        // near 0 for a scrape. The guard avoids dividing by zero when the factor above has removed
        // the whole velocity.
        const float impact = length > 0.0f ? std::abs(glm::dot(first.normal, v / length)) : 0.0f;
        // Judges the part of the speed that goes into the surface: 10 m/s at 60 degrees counts as
        // 5. The first test used the raw speed, so a fast scrape can pass that one and stop here.
        if (length * impact >= kMinImpactSpeed) {
            // Repair does nothing while this is true, so a new dent has to clear it.
            repaired = false;
            // In the car's frame, so that the dent follows the body however the car is turned. A
            // velocity of 10 with a multiplier of 1 gives an offset of 0.2.
            localDamageVector_ =
                transform().InverseTransformDirection(v) * damageMultiplier / 50.0f;
            const DentParams params{damageRadius, maximumDamage, randomizeVertices};
            // All contacts are dented with the offset and impact worked out from the first one;
            // only the point differs.
            for (const ContactPoint& contact : collision.contacts) {
                damage_.Dent(contact.point, localDamageVector_, impact, params);
            }
        }
    }
    if (AIController) {
        return;
    }
    if (vehicleCamera_) {
        // Only the car that the camera follows passes its hits on, so other cars do not shake the
        // view.
        if (vehicleCamera_->PlayerCar() == &transform()) {
            vehicleCamera_->Collision(collision);
        }
    } else if (!cameraLookedUp_) {
        // Set before the search, so a scene without the rig is searched once and not at every
        // crash.
        cameraLookedUp_ = true;
        if (GameObject* rig = SceneManager::Find(CollisionShakeReceiver::kRigName)) {
            vehicleCamera_ = rig->GetComponent<CollisionShakeReceiver>();
        }
    }
}

void CarController::OnCollisionStay(const Collision& /*collision*/) {
    // Needed with several objects: leaving one clears the flag in OnCollisionExit, and the one
    // still touching sets it again here.
    isTouchingObject = true;
}

void CarController::OnCollisionExit(const Collision& /*collision*/) {
    isTouchingObject = false;
}

void CarController::OnTriggerEnter(Collider& other) {
    // The finish is recognised by its exact object name, so renaming that object in the scene
    // would stop the flag from being set.
    if (other.gameObject().name() == "Finish") {
        ParkingFlags::isFinished = true;
    }
}

void CarController::StartSparkle(const glm::vec3& point) {
    for (const auto& handle : sparklePool_) {
        VehicleParticles* sparkle = handle.Get();
        // An emitter that has been destroyed is passed over, and the next live one takes its
        // place.
        if (sparkle == nullptr) {
            continue;
        }
        if (sparkle->isPlaying()) {
            return;
        }
        // Moved before it plays, so that the sparks start at the point of contact and not where
        // the last hit was.
        sparkle->transform().SetPosition(point);
        sparkle->emissionEnabled = true;
        sparkle->Play();
        return;
    }
}

}  // namespace lurno
