/*
 * Runs one wheel of a car: its torques, steering, grip, skid effects and visible model. Awake ties
 * the wheel to its car and collider and applies the behaviour preset, and Start finds its place on
 * the car, which Drive needs to choose torque, steering and brakes. In each physics step Drive
 * writes the collider's inputs from the car's state, while FixedUpdate reads the contact and
 * derives slip, then friction, then sound, each using what the one before it stored. Per frame,
 * PrepareFrame poses the model, and Update keeps the camber and the water flag current.
 */
#include "game/car/CarWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/CarController.h"
#include "game/car/TerrainSurface.h"
#include "game/car/WaterDriving.h"

namespace lurno {

namespace {

// Leaves the curve's stiffness alone, so the value set on the wheel survives a preset and can
// serve as the default stiffness.
void SetCurve(WheelFrictionCurve& curve, float extremumSlip, float extremumValue,
              float asymptoteSlip, float asymptoteValue) {
    curve.extremumSlip = extremumSlip;
    curve.extremumValue = extremumValue;
    curve.asymptoteSlip = asymptoteSlip;
    curve.asymptoteValue = asymptoteValue;
}

// Returns the first sink on an active object, in scene order. The walk over a scene cannot be
// stopped from inside, so the lambda skips the remaining objects once found is set.
SkidmarkSink* FindSkidmarks() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        SkidmarkSink* found = nullptr;
        scene->ForEachObject([&found](GameObject& object) {
            if (found == nullptr && object.activeInHierarchy()) {
                found = object.GetComponent<SkidmarkSink>();
            }
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Looks the collider up on first use and keeps the handle. Drive, FixedUpdate and the other steps
// read wheel_ directly, so they depend on Awake having called this.
WheelCollider* CarWheel::wheelCollider() {
    if (!wheel_) {
        wheel_ = gameObject().GetComponent<WheelCollider>();
    }
    return wheel_.Get();
}

float CarWheel::rpm() {
    WheelCollider* wheel = wheelCollider();
    return wheel != nullptr ? wheel->rpm() : 0.0f;
}

float CarWheel::steerAngle() {
    WheelCollider* wheel = wheelCollider();
    return wheel != nullptr ? wheel->steerAngle : 0.0f;
}

bool CarWheel::GetGroundHit(WheelHit& hit) {
    WheelCollider* wheel = wheelCollider();
    return wheel != nullptr && wheel->GetGroundHit(hit);
}

// ---- creation --------------------------------------------------------------------------

void CarWheel::Awake() {
    settings_ = VehicleSettings::Shared();
    ground_ = GroundMaterials::Shared();
    carController_ = gameObject().GetComponentInParent<CarController>();
    if (!carController_) {
        Log::Error("Vexo_WheelCollider: wheel \"{}\" is not below a car; it is disabled",
                   gameObject().name());
        SetEnabled(false);
        return;
    }
    if (wheelCollider() == nullptr) {
        Log::Error("Vexo_WheelCollider: wheel \"{}\" has no WheelCollider; it is disabled",
                   gameObject().name());
        SetEnabled(false);
        return;
    }
    body_ = carController_->gameObject().GetComponent<Rigidbody>();

    if (!settings_->dontUseSkidmarks) {
        // An existing sink is preferred to a new one, so that wheels can share one set of marks
        // instead of each making its own.
        skidmarks = FindSkidmarks();
        if (!skidmarks && settings_->skidmarksManager) {
            GameObject& made = GameObject::Instantiate(*settings_->skidmarksManager);
            made.transform().SetPosition(glm::vec3(0.0f));
            skidmarks = made.GetComponentInChildren<SkidmarkSink>(true);
        }
    }
    if (body_) {
        // The wheel's mass follows the car's: a body of 1500 kg gets wheels of 100 kg.
        wheel_->mass = body_->mass / 15.0f;
    }
    ApplyPreset();
    CreateSkidSound();
    if (!settings_->dontUseAnyParticleEffects) {
        CreateGroundParticles();
    }
}

// Starts from the collider's own curves, changes them by preset and writes them back. Custom
// therefore keeps the curves exactly as the wheel was set up. Needs wheel_ and carController_, so
// Awake calls it after checking both.
void CarWheel::ApplyPreset() {
    WheelCollider& wheel = *wheel_;
    forwardFrictionCurve = wheel.forwardFriction;
    sidewaysFrictionCurve = wheel.sidewaysFriction;
    // Moves the value only when it is out of range: under Fun, 0.5 becomes 0.75, while under
    // Simulator 0.5 stays as it is.
    auto clampPoint = [&wheel](float low, float high) {
        wheel.forceAppPointDistance = std::clamp(wheel.forceAppPointDistance, low, high);
    };
    switch (settings_->behaviorType) {
        case BehaviourPreset::Simulator:
            SetCurve(forwardFrictionCurve, 0.2f, 1.0f, 0.8f, 0.75f);
            SetCurve(sidewaysFrictionCurve, 0.25f, 1.0f, 0.5f, 0.75f);
            clampPoint(0.1f, 1.0f);
            break;
        case BehaviourPreset::Racing:
            SetCurve(forwardFrictionCurve, 0.2f, 1.0f, 0.8f, 0.75f);
            SetCurve(sidewaysFrictionCurve, 0.3f, 1.0f, 0.25f, 0.75f);
            clampPoint(0.25f, 1.0f);
            break;
        case BehaviourPreset::SemiArcade:
            SetCurve(forwardFrictionCurve, 0.2f, 2.0f, 2.0f, 2.0f);
            SetCurve(sidewaysFrictionCurve, 0.25f, 2.0f, 2.0f, 2.0f);
            clampPoint(0.35f, 1.0f);
            break;
        case BehaviourPreset::Drift:
            SetCurve(forwardFrictionCurve, 0.25f, 1.0f, 0.8f, 0.5f);
            SetCurve(sidewaysFrictionCurve, 0.4f, 1.0f, 0.5f, 0.75f);
            clampPoint(0.1f, 1.0f);
            if (carController_->driveLayout == DriveLayout::FWD) {
                Log::Error(
                    "Current behavior mode is ''Drift'', but your vehicle named {} was FWD. You "
                    "have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* now. ",
                    carController_->gameObject().name());
                // Changes the layout of the whole car, so the car's wheels that wake later find
                // RWD and do not log the error again.
                carController_->driveLayout = DriveLayout::RWD;
            }
            break;
        case BehaviourPreset::Fun:
            SetCurve(forwardFrictionCurve, 0.2f, 2.0f, 2.0f, 2.0f);
            SetCurve(sidewaysFrictionCurve, 0.25f, 2.0f, 2.0f, 2.0f);
            clampPoint(0.75f, 2.0f);
            break;
        case BehaviourPreset::Custom:
            break;
    }
    // Remembered because UpdateGroundFriction overwrites the curves' stiffness with that of the
    // ground; these values come back when no entry matches.
    defaultForwardStiffness = forwardFrictionCurve.stiffness;
    defaultSidewaysStiffness = sidewaysFrictionCurve.stiffness;
    wheel.forwardFriction = forwardFrictionCurve;
    wheel.sidewaysFriction = sidewaysFrictionCurve;
}

// With shared sources the first wheel creates the car's one skid source and the later ones find it
// by its path. Otherwise each wheel gets a source of its own.
void CarWheel::CreateSkidSound() {
    GameObject& car = carController_->gameObject();
    auto makeSource = [this](GameObject& owner) -> AudioSource& {
        GameObject* holder = owner.FindChild("All Audio Sources");
        if (holder == nullptr) {
            holder = &owner.CreateChild("All Audio Sources");
        }
        GameObject& object = holder->CreateChild("Skid Sound AudioSource");
        auto& source = object.AddComponent<AudioSource>();
        // The loop starts playing silently; UpdateSkidSound raises the volume once the wheel skids
        // and swaps the clip when the ground changes.
        source.volume = 0.0f;
        source.clip = skidClip;
        source.loop = true;
        source.spatialBlend = 1.0f;
        source.Play();
        return source;
    };
    if (settings_->useSharedAudioSources) {
        if (GameObject* shared = car.FindPath("All Audio Sources/Skid Sound AudioSource")) {
            skidSource = shared->GetComponent<AudioSource>();
        }
        if (!skidSource) {
            skidSource = makeSource(car);
        }
    } else {
        AudioSource& own = makeSource(car);
        // The source hangs under the car's holder, not under the wheel, so it has to be moved to
        // the wheel once; from then on it travels with the car.
        own.transform().SetPosition(transform().position());
        skidSource = own;
    }
}

void CarWheel::CreateGroundParticles() {
    groundParticles.clear();
    for (const GroundMaterialFrictions& entry : ground_->frictions) {
        VehicleParticles* particles = nullptr;
        if (GameObject* effect = entry.groundParticles.Get()) {
            GameObject& made = GameObject::Instantiate(*effect, &gameObject());
            made.transform().SetLocalPosition(particleLocalPosition);
            made.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            particles = made.GetComponentInChildren<VehicleParticles>(true);
            if (particles != nullptr) {
                // Stays off until SetParticle turns the effect on for the ground the wheel is
                // slipping on.
                particles->emissionEnabled = false;
            }
        }
        // One slot per entry, filled or not, so that slot i always belongs to entry i.
        groundParticles.emplace_back(particles);
    }
}

void CarWheel::Start() {
    std::vector<CarWheel*> wheels;
    carController_->gameObject().GetComponentsInChildren(wheels, true);
    // The other wheels are kept for UpdateSkidSound, which compares slips to decide who controls a
    // shared source.
    otherWheels_.clear();
    for (CarWheel* wheel : wheels) {
        if (wheel != this) {
            otherWheels_.emplace_back(wheel);
        }
    }
    place_ = FindPlace();
}

// Matches the wheel against the car's four named slots first, then its extra rear wheels. A wheel
// in neither list gets Axle::None, and Drive does not steer it.
WheelPlace CarWheel::FindPlace() const {
    const CarController& car = *carController_;
    const std::pair<const Handle<CarWheel>*, WheelPlace> named[] = {
        {&car.FrontLeftWheelCollider, {Axle::Front, Side::Left}},
        {&car.FrontRightWheelCollider, {Axle::Front, Side::Right}},
        {&car.RearLeftWheelCollider, {Axle::Rear, Side::Left}},
        {&car.RearRightWheelCollider, {Axle::Rear, Side::Right}},
    };
    for (const auto& [wheel, place] : named) {
        if (wheel->Get() == this) {
            return place;
        }
    }
    // The sign of the local x decides the side: -0.8 is left, 0.8 is right, and exactly 0 counts
    // as right.
    const Side side = transform().localPosition().x < 0.0f ? Side::Left : Side::Right;
    for (const auto& extra : car.ExtraRearWheelsCollider) {
        if (extra.Get() == this) {
            return {Axle::ExtraRear, side};
        }
    }
    return {Axle::None, side};
}

// ---- every frame -----------------------------------------------------------------------

void CarWheel::OnEnable() {
    JoinFrames();
}

void CarWheel::OnDisable() {
    LeaveFrames();
}

// Gates both Update and PrepareFrame. While the car is stationary the model keeps its last pose.
// The check of wheel_ is what lets AlignWheel and CheckWater use it without testing it.
bool CarWheel::ShowsMotion() {
    CarController* car = carController_.Get();
    return car != nullptr && car->isActiveAndEnabled() && wheel_ && !car->isStationary();
}

void CarWheel::Update() {
    if (!ShowsMotion()) {
        return;
    }
    if (!wheelModel) {
        Log::Error("{} wheel of the {} is missing wheel model. This wheel is disabled",
                   gameObject().name(), carController_->gameObject().name());
        // Disabling the wheel also keeps this error from being logged again every frame.
        SetEnabled(false);
        return;
    }
    ApplyCamber();
    CheckWater();
}

void CarWheel::PrepareFrame() {
    if (ShowsMotion() && isActiveAndEnabled() && wheelModel) {
        AlignWheel();
    }
}

// ---- driving, every physics step -------------------------------------------------------

WheelAids CarWheel::Drive() {
    // Cleared first, so that a wheel in the air or a disabled one reports no slip and no aid left
    // over from the step before.
    aids_ = WheelAids{};
    CarController* car = carController_.Get();
    if (car == nullptr || !wheel_ || !isActiveAndEnabled()) {
        return aids_;
    }
    const WheelHit* hit = wheel_->groundHit();
    if (hit != nullptr) {
        aids_.forwardSlip = hit->forwardSlip;
        aids_.sidewaysSlip = hit->sidewaysSlip;
    }
    // The torque curve is read at the speed of the step just simulated.
    UpdateWheelSpeed();
    // An empty result means that the drivetrain has no motor torque for this axle; the collider's
    // motorTorque is then left untouched.
    if (const auto torque = car->drivetrain().MotorTorque(car->engineTorque, place_.axle)) {
        DriveMotor(*torque, hit);
    }
    // Only front wheels receive an angle here; the steerAngle of the others is never written by
    // this class.
    if (place_.axle == Axle::Front) {
        wheel_->steerAngle =
            car->steering().WheelAngle(car->steerAngle, car->driftSteerOffset(), car->currentGear);
    }
    if (const auto brake = Drivetrain::BrakeTorque(car->brakeTorque, car->brakePedal(),
                                                   car->handbrakeInput, place_.axle)) {
        Brake(*brake, hit);
    }
    if (car->ESP) {
        // Replaces the pedal's brake of this step.
        if (const auto brake =
                car->drivingAids().StabilityBrake(place_, car->brakeTorque, car->stability())) {
            Brake(*brake, hit);
            aids_.espActed = true;
        }
    }
    return aids_;
}

void CarWheel::DriveMotor(float torque, const WheelHit* hit) {
    CarController& car = *carController_;
    WheelCollider& wheel = *wheel_;
    // A wheel off the ground passes a slip of 0 together with the grounded flag, so the aid can
    // tell it from a wheel that grips.
    const AidedTorque aided = car.drivingAids().TractionControl(
        torque, wheel.rpm(), hit != nullptr, hit != nullptr ? hit->forwardSlip : 0.0f,
        car.engineTorque);
    torque = aided.torque;
    aids_.tcsActed = aided.acted;
    if (car.speed > car.maxSpeed || !car.engineRunning) {
        // A zero torque still runs through to the assignment below; returning here would leave the
        // last step's motor torque on the collider.
        torque = 0.0f;
    }
    const int gear =
        std::clamp(car.currentGear, 0, static_cast<int>(car.engineTorqueCurve.size()) - 1);
    // Multiplying by direction makes the speed positive in reverse as well: rolling backwards at
    // -20 with direction -1 reads the curve at 20.
    const float curve =
        gear >= 0
            ? car.engineTorqueCurve[gear].Evaluate(wheelSpeed * static_cast<float>(car.direction))
            : 0.0f;
    // With torque 2000, clutch 0.25, boost 1, throttle 0.5, curve 0.8 and direction -1 this gives
    // 2000 * 0.75 * 0.5 * 0.8 * -1 = -600. A fully pressed clutch (1) cuts the drive completely.
    wheel.motorTorque = torque * (1.0f - car.clutchInput) * car.boostMultiplier() * car.throttle() *
                        curve * static_cast<float>(car.direction);
}

// Assigns and does not add, so when Drive calls it twice in one step the last call decides both
// the torque and absActed. That is why the stability brake has to come after the pedal.
void CarWheel::Brake(float torque, const WheelHit* hit) {
    const CarController& car = *carController_;
    const AidedTorque aided = car.drivingAids().AntiLock(
        torque, hit != nullptr, hit != nullptr ? hit->forwardSlip : 0.0f, car.handbrakeInput);
    aids_.absActed = aided.acted;
    wheel_->brakeTorque = aided.torque;
}

void CarWheel::AlignWheel() {
    GameObject* model = wheelModel.Get();
    WheelCollider& wheel = *wheel_;
    // The wheel's own suspension cast already found where the hub sits (on the ground, or at
    // full droop); a second ray per wheel and frame would only find it again.
    glm::vec3 position;
    glm::quat engineRotation;
    // Only the position is used. The rotation is built below from wheelSpinAngle, because the
    // model is posed differently in water.
    wheel.GetWorldPose(position, engineRotation);
    model->transform().SetPosition(position);

    // One rpm is 360 degrees in 60 seconds, hence the 6: at 500 rpm a frame of 0.02 s adds 60
    // degrees.
    wheelSpinAngle += wheel.rpm() * 6.0f * Time::deltaTime();
    // Keeps the angle small so that adding a frame's turn stays precise on a long drive. fmod
    // keeps the sign, so reversing gives angles between -360 and 0.
    wheelSpinAngle = std::fmod(wheelSpinAngle, 360.0f);
    const glm::quat base = transform().rotation();
    glm::quat turned;
    // In water the spin goes about the y axis and the four models named here are rolled 90
    // degrees, left and right in opposite directions. The steer angle is not shown. The flag is
    // class-wide, so it affects the wheels of every car.
    if (WaterDriving::isCarInWater) {
        const std::string& name = model->name();
        float z = 0.0f;
        if (name == "Wheel_FR" || name == "Wheel_BR") {
            z = 90.0f;
        } else if (name == "Wheel_FL" || name == "Wheel_BL") {
            z = -90.0f;
        }
        turned = base * Transform::Euler(glm::vec3(0.0f, wheelSpinAngle, z));
    } else {
        // The lean of camber is already in the wheel object's own rotation.
        turned = base * Transform::Euler(glm::vec3(wheelSpinAngle, wheel.steerAngle, 0.0f));
    }
    model->transform().SetRotation(turned);
}

void CarWheel::ApplyCamber() {
    // The lean is mirrored across the car: a camber of 3 gives -3 on the left and 3 on the right.
    const float lean = transform().localPosition().x < 0.0f ? -camber : camber;
    // Skips the work while neither the lean nor the rotation has changed. If other code turns the
    // wheel object, the comparison fails and the lean is set again.
    if (camberApplied_ && lean == camberLean_ && transform().localRotation() == camberRotation_) {
        return;
    }
    const glm::vec3 euler = transform().localEulerAngles();
    transform().SetLocalEulerAngles(glm::vec3(euler.x, euler.y, lean));
    camberApplied_ = true;
    camberLean_ = lean;
    // Read back from the transform instead of computed, so that rounding in the Euler conversion
    // cannot make the exact comparison above fail each frame.
    camberRotation_ = transform().localRotation();
}

void CarWheel::CheckWater() {
    const WheelHit* hit = wheel_->groundHit();
    if (hit != nullptr && hit->collider != nullptr) {
        // Decided by the name of the object under the wheel. Without a contact the last answer
        // stands, so a wheel that hops keeps its state until it touches something again.
        isWheelInWater = hit->collider->gameObject().name() == "Water";
    }
}

// ---- every physics step ----------------------------------------------------------------

void CarWheel::UpdateWheelSpeed() {
    // Carries the sign of rpm, so it is negative when rolling backwards: 580 rpm with radius 0.4
    // and scale 1 gives 80. Drive refreshes it before reading the torque curve.
    wheelSpeed = wheel_->rpm() * wheel_->radius / 2.9f * carController_->transform().worldScale().y;
}

void CarWheel::FixedUpdate() {
    CarController* car = carController_.Get();
    if (car == nullptr || !car->isActiveAndEnabled() || !wheel_) {
        return;
    }
    UpdateWheelSpeed();

    // Stands in for the missing contact, so that the steps below can take a reference; they check
    // grounded before using its values.
    static const WheelHit kAirborne;
    const WheelHit* contact = wheel_->groundHit();
    const bool grounded = contact != nullptr;
    const WheelHit& hit = grounded ? *contact : kAirborne;
    // The order matters: this step stores the slips that the friction and the sound read, and the
    // friction step picks the skidClip that the sound plays.
    UpdateSkidMarks(hit, grounded);
    UpdateGroundFriction(hit, grounded);
    UpdateSkidSound();
}

void CarWheel::UpdateSkidMarks(const WheelHit& hit, bool grounded) {
    sidewaysSlipAbs = grounded ? std::abs(hit.sidewaysSlip) : 0.0f;
    forwardSlipAbs = grounded ? std::abs(hit.forwardSlip) : 0.0f;
    // Sideways slip counts in full and forward slip by half: 0.4 sideways and 0.6 forward give
    // 0.7. It is set before the early return because the sound needs it even without a sink.
    combinedSlip = sidewaysSlipAbs + 0.5f * forwardSlipAbs;
    SkidmarkSink* marks = skidmarks.Get();
    if (marks == nullptr || WaterDriving::isCarInWater) {
        return;
    }
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    // Forward slip has to be twice as large as sideways slip to leave a mark, and a body at 1 m/s
    // or slower leaves none.
    if (grounded && (sidewaysSlipAbs > skidThreshold || forwardSlipAbs > 2.0f * skidThreshold) &&
        glm::length(velocity) > 1.0f) {
        // The mark is laid ahead of the contact by two steps of travel: 0.8 m at 20 m/s with a
        // step of 0.02 s. The returned index is handed back next time to join the marks into one
        // trail.
        previousMarkIndex =
            marks->AddSkidMark(hit.point + velocity * 2.0f * Time::deltaTime(), hit.normal,
                               0.5f * (forwardSlipAbs + sidewaysSlipAbs), previousMarkIndex);
    } else {
        // Breaks the trail, so that the next skid is not joined to this one across the gap.
        previousMarkIndex = -1;
    }
}

void CarWheel::ApplyFrictionEntry(const GroundMaterialFrictions& entry, int particleIndex,
                                  float forwardStiffness, float sidewaysStiffness) {
    forwardFrictionCurve.stiffness = forwardStiffness;
    sidewaysFrictionCurve.stiffness = sidewaysStiffness * sidewaysStiffnessFactor;
    if (settings_->behaviorType == BehaviourPreset::Drift) {
        // Comes after the stiffness and before the curves are written back; it changes only their
        // extremum and asymptote values.
        ApplyDriftFriction();
    }
    // The collider holds its own copies of the curves, so changes to the members take effect only
    // through these assignments.
    wheel_->forwardFriction = forwardFrictionCurve;
    wheel_->sidewaysFriction = sidewaysFrictionCurve;
    wheel_->wheelDampingRate = entry.damp;
    skidClip = entry.groundSound;
    if (!settings_->dontUseAnyParticleEffects) {
        SetParticle(particleIndex, sidewaysSlipAbs > entry.slip || forwardSlipAbs > entry.slip);
    }
}

// Tries the remembered entry first, then the whole table by material, then the terrain's layers,
// and last the default. Each way ends with the curves written to the collider and the gripping
// check on the particles.
void CarWheel::UpdateGroundFriction(const WheelHit& hit, bool grounded) {
    const auto& frictions = ground_->frictions;
    const PhysicMaterial* material =
        grounded && hit.collider != nullptr ? hit.collider->sharedMaterial.get() : nullptr;
    // Still on the ground of the last step: its entry is known and the other entries' particles
    // are already off.
    if (material != nullptr && material == frictionMaterial_ && frictionEntry_ >= 0 &&
        frictionEntry_ < static_cast<int>(frictions.size()) &&
        frictions[frictionEntry_].groundMaterial.get() == material) {
        const GroundMaterialFrictions& entry = frictions[frictionEntry_];
        ApplyFrictionEntry(entry, frictionEntry_, entry.forwardStiffness, entry.sidewaysStiffness);
        TurnParticlesOffWhileGripping();
        return;
    }
    // Forgotten before the search, so that a wheel that leaves the ground or changes surface
    // cannot match the old entry later.
    frictionMaterial_ = nullptr;
    frictionEntry_ = -1;
    bool found = false;
    int matches = 0;
    for (int i = 0; i < static_cast<int>(frictions.size()); ++i) {
        const GroundMaterialFrictions& entry = frictions[i];
        if (material != nullptr && entry.groundMaterial.get() == material) {
            ApplyFrictionEntry(entry, i, entry.forwardStiffness, entry.sidewaysStiffness);
            found = true;
            ++matches;
            // When two entries name the same material, the later one wins for friction and sound,
            // as each match overwrites the one before.
            frictionEntry_ = i;
        } else {
            SetParticle(i, false);
        }
    }
    // A ground named by one entry alone is looked up once; one named twice, or the terrain,
    // whose layers change under the wheel, every step.
    if (matches == 1) {
        frictionMaterial_ = material;
    }
    if (!found && ground_->useTerrainSplatMapForGroundFrictions && material != nullptr &&
        material == ground_->terrainPhysicMaterial.get()) {
        const auto mix = TerrainSurface::GetTextureMix(transform().position());
        const auto& layers = ground_->terrainSplatMapIndex;
        for (int k = 0; mix && k < static_cast<int>(layers.size()); ++k) {
            const int index = layers[k];
            if (index < 0 || index >= static_cast<int>(frictions.size())) {
                continue;  // logged when the table loaded
            }
            // Layer k of the mix uses entry layers[k]: with layers {2, 0} and a mix of {0.3, 0.7},
            // entry 0 applies. An even 0.5 and 0.5 selects neither, and the default below is used.
            if (k < static_cast<int>(mix->size()) && (*mix)[k] > 0.5f) {
                const GroundMaterialFrictions& entry = frictions[index];
                ApplyFrictionEntry(entry, index, entry.forwardStiffness, entry.sidewaysStiffness);
                found = true;
            }
        }
    }
    if (!found) {
        // Also the case of a wheel in the air. Damping, sound and slip limit come from entry 0,
        // but the stiffness is the wheel's own.
        ApplyFrictionEntry(frictions[0], 0, defaultForwardStiffness, defaultSidewaysStiffness);
    }
    TurnParticlesOffWhileGripping();
}

// Overrules what ApplyFrictionEntry switched on, so it has to run after it. With an entry slip of
// 0.2 and a skidThreshold of 0.35, a slip of 0.3 still shows no particles.
void CarWheel::TurnParticlesOffWhileGripping() {
    if (!settings_->dontUseAnyParticleEffects && sidewaysSlipAbs <= skidThreshold &&
        forwardSlipAbs <= skidThreshold) {
        for (int i = 0; i < static_cast<int>(groundParticles.size()); ++i) {
            SetParticle(i, false);
        }
    }
}

// Lowers the grip as the car slides sideways. At 5 m/s v is 0.25, giving an extremum of 0.75 and
// an asymptote of 0.625; at 10 m/s they would be 0 and 0.25. The floors and limits are applied
// after that, with a much lower forward floor for front wheels.
void CarWheel::ApplyDriftFriction() {
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    const float sideways = transform().InverseTransformDirection(velocity).x;
    const float v = sideways * sideways / 100.0f;
    const bool front = place_.axle == Axle::Front;
    const float forwardLow = front ? 0.1f : 0.75f;
    const float sidewaysLow = front ? 0.5f : 0.45f;
    auto bounded = [](float value, float low, float high) {
        // std::clamp needs low <= high. If a limit is set below the floor, the floor wins.
        return std::clamp(value, low, std::max(low, high));
    };
    forwardFrictionCurve.extremumValue = bounded(1.0f - v, forwardLow, forwardExtremumLimit);
    forwardFrictionCurve.asymptoteValue =
        bounded(0.75f - 0.5f * v, forwardLow, forwardAsymptoteLimit);
    sidewaysFrictionCurve.extremumValue = bounded(1.0f - v, sidewaysLow, sidewaysExtremumLimit);
    sidewaysFrictionCurve.asymptoteValue =
        bounded(0.75f - 0.5f * v, sidewaysLow, sidewaysAsymptoteLimit);
}

void CarWheel::SetParticle(int index, bool on) {
    // Also covers the case of particle effects being off: groundParticles is then empty, yet the
    // search through the table still calls this for entries that do not match.
    if (index < 0 || index >= static_cast<int>(groundParticles.size())) {
        return;
    }
    if (VehicleParticles* particles = groundParticles[index].Get()) {
        particles->emissionEnabled = on;
        // Started only when it is not playing, since this runs on each step of a skid.
        if (on && !particles->isPlaying()) {
            particles->Play();
        }
    }
}

void CarWheel::UpdateSkidSound() {
    AudioSource* source = skidSource.Get();
    if (source == nullptr) {
        return;
    }
    if (settings_->useSharedAudioSources) {
        // The wheel that slips most controls the shared source and the others leave it alone.
        // Wheels with equal slip all pass, for instance when every slip is 0, and each of them
        // then fades the sound.
        for (const auto& other : otherWheels_) {
            if (other && other->combinedSlip > combinedSlip) {
                return;
            }
        }
    }
    // The share of the remaining gap closed in one step: 5 * 0.02 = 0.1, a tenth, so the volume
    // glides instead of jumping.
    const float fade = 5.0f * Time::deltaTime();
    if (combinedSlip > skidThreshold) {
        if (source->clip != skidClip) {
            source->clip = skidClip;
        }
        if (!source->isPlaying()) {
            source->Play();
        }
        const bool moving = body_ && glm::length(body_->velocity()) > 1.0f;
        // The target grows with the slip beyond the threshold: 0.5 above it gives 0.175. A body at
        // 1 m/s or slower fades to silence even while its wheels spin.
        const float target = moving ? math::Lerp(0.0f, 0.35f, combinedSlip - skidThreshold) : 0.0f;
        source->volume = math::Lerp(source->volume, target, fade);
        // A louder skid sounds deeper: volume 0.35 gives a pitch of 1 - 0.3 * 0.35 = 0.895.
        source->pitch = math::Lerp(1.0f, 0.7f, source->volume);
    } else {
        source->volume = math::Lerp(source->volume, 0.0f, fade);
        // The fade takes off a fraction each time and would only creep towards zero, so the source
        // is stopped once it is barely audible.
        if (source->volume <= 0.05f) {
            source->Stop();
        }
    }
}

}  // namespace lurno
