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

void SetCurve(WheelFrictionCurve& curve, float extremumSlip, float extremumValue,
              float asymptoteSlip, float asymptoteValue) {
    curve.extremumSlip = extremumSlip;
    curve.extremumValue = extremumValue;
    curve.asymptoteSlip = asymptoteSlip;
    curve.asymptoteValue = asymptoteValue;
}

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
        skidmarks = FindSkidmarks();
        if (!skidmarks && settings_->skidmarksManager) {
            GameObject& made = GameObject::Instantiate(*settings_->skidmarksManager);
            made.transform().SetPosition(glm::vec3(0.0f));
            skidmarks = made.GetComponentInChildren<SkidmarkSink>(true);
        }
    }
    if (body_) {
        wheel_->mass = body_->mass / 15.0f;
    }
    ApplyPreset();
    CreateSkidSound();
    if (!settings_->dontUseAnyParticleEffects) {
        CreateGroundParticles();
    }
}

void CarWheel::ApplyPreset() {
    WheelCollider& wheel = *wheel_;
    forwardFrictionCurve = wheel.forwardFriction;
    sidewaysFrictionCurve = wheel.sidewaysFriction;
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
    defaultForwardStiffness = forwardFrictionCurve.stiffness;
    defaultSidewaysStiffness = sidewaysFrictionCurve.stiffness;
    wheel.forwardFriction = forwardFrictionCurve;
    wheel.sidewaysFriction = sidewaysFrictionCurve;
}

void CarWheel::CreateSkidSound() {
    GameObject& car = carController_->gameObject();
    auto makeSource = [this](GameObject& owner) -> AudioSource& {
        GameObject* holder = owner.FindChild("All Audio Sources");
        if (holder == nullptr) {
            holder = &owner.CreateChild("All Audio Sources");
        }
        GameObject& object = holder->CreateChild("Skid Sound AudioSource");
        auto& source = object.AddComponent<AudioSource>();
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
    otherWheels_.clear();
    for (CarWheel* wheel : wheels) {
        if (wheel != this) {
            otherWheels_.emplace_back(wheel);
        }
    }
}

// ---- roles -----------------------------------------------------------------------------

CarWheel::Axle CarWheel::FindAxle() const {
    const CarController& car = *carController_;
    if (car.FrontLeftWheelCollider.Get() == this || car.FrontRightWheelCollider.Get() == this) {
        return Axle::Front;
    }
    if (car.RearLeftWheelCollider.Get() == this || car.RearRightWheelCollider.Get() == this) {
        return Axle::Rear;
    }
    for (const auto& extra : car.ExtraRearWheelsCollider) {
        if (extra.Get() == this) {
            return Axle::Extra;
        }
    }
    return Axle::None;
}

// ---- every frame -----------------------------------------------------------------------

void CarWheel::Update() {
    CarController* car = carController_.Get();
    if (car == nullptr || !car->isActiveAndEnabled() || !wheel_) {
        return;
    }
    if (!car->isStationary()) {
        AlignWheel();
        if (!isActiveAndEnabled()) {
            return;
        }
        ApplyCamber();
        CheckWater();
    }

    const Axle axle = FindAxle();
    const float torque = car->engineTorque;
    switch (car->driveLayout) {
        case DriveLayout::FWD:
            if (axle == Axle::Front) {
                DriveMotor(torque);
            }
            break;
        case DriveLayout::RWD:
            if (axle == Axle::Rear) {
                DriveMotor(torque);
            }
            break;
        case DriveLayout::AWD:
            if (axle == Axle::Front || axle == Axle::Rear) {
                DriveMotor(torque * 0.5f);
            }
            break;
        case DriveLayout::BIASED:
            if (axle == Axle::Front) {
                DriveMotor(torque * (100.0f - car->biasedWheelTorque) / 100.0f);
            } else if (axle == Axle::Rear) {
                DriveMotor(torque * car->biasedWheelTorque / 100.0f);
            }
            break;
    }
    if (axle == Axle::Extra && car->applyEngineTorqueToExtraRearWheelColliders) {
        DriveMotor(torque);
    }

    if (axle == Axle::Front) {
        Steer();
    }

    if (car->handbrakeInput > 0.1f) {
        if (axle != Axle::Front) {
            Brake(car->brakeTorque * 1.5f * car->handbrakeInput);
        }
    } else {
        const float front = car->brakeTorque * math::Clamp01(car->brakePedal());
        Brake(axle == Axle::Front ? front : front * 0.5f);
    }

    if (car->ESP) {
        const float strength = car->brakeTorque * car->ESPStrength;
        if (car->underSteering) {
            if (car->RearLeftWheelCollider.Get() == this) {
                Brake(strength * std::max(0.0f, -car->rearSlip));
            } else if (car->RearRightWheelCollider.Get() == this) {
                Brake(strength * std::max(0.0f, car->rearSlip));
            }
        }
        if (car->overSteering) {
            if (car->FrontLeftWheelCollider.Get() == this) {
                Brake(strength * std::max(0.0f, -car->frontSlip));
            } else if (car->FrontRightWheelCollider.Get() == this) {
                Brake(strength * std::max(0.0f, car->frontSlip));
            }
        }
    }
}

void CarWheel::DriveMotor(float torque) {
    CarController& car = *carController_;
    WheelCollider& wheel = *wheel_;
    if (car.TCS) {
        WheelHit hit;
        if (std::abs(wheel.rpm()) < 100.0f || !wheel.GetGroundHit(hit)) {
            car.TCSAct = false;
        } else {
            // The engine wheel reports driving slip as negative; the aid works on spin.
            const float slip = -hit.forwardSlip;
            // A wheel that gets only part of the engine's torque (four-wheel drive) could be
            // cut by more than it has: the aid may take the drive away, never reverse it.
            const float limit = std::min(car.engineTorque, std::abs(torque));
            if (slip > 0.25f) {
                car.TCSAct = true;
                torque -= std::clamp(torque * slip * car.TCSStrength, 0.0f, limit);
            } else {
                car.TCSAct = false;
                torque += std::clamp(torque * slip * car.TCSStrength, -limit, 0.0f);
            }
        }
    }
    if (car.speed > car.maxspeed || !car.engineRunning) {
        torque = 0.0f;
    }
    const int gear =
        std::clamp(car.currentGear, 0, static_cast<int>(car.engineTorqueCurve.size()) - 1);
    const float curve =
        gear >= 0
            ? car.engineTorqueCurve[gear].Evaluate(wheelSpeed * static_cast<float>(car.direction))
            : 0.0f;
    wheel.motorTorque = torque * (1.0f - car.clutchInput) * car.boostMultiplier() * car.throttle() *
                        curve * static_cast<float>(car.direction);
    car.ApplyEngineSound();
}

void CarWheel::Brake(float torque) {
    CarController& car = *carController_;
    if (car.ABS && car.handbrakeInput <= 0.1f) {
        WheelHit hit;
        const float slip = wheel_->GetGroundHit(hit) ? hit.forwardSlip : 0.0f;
        if (std::abs(slip) * math::Clamp01(torque) >= car.ABSThreshold) {
            car.ABSAct = true;
            torque = 0.0f;
        } else {
            car.ABSAct = false;
        }
    }
    wheel_->brakeTorque = torque;
}

void CarWheel::Steer() {
    const CarController& car = *carController_;
    float input = car.smoothedSteerInput();
    if (car.applyCounterSteering && car.currentGear != 0) {
        input += car.driftSteerOffset();
    }
    wheel_->steerAngle = std::clamp(car.steerAngle * input, -car.steerAngle, car.steerAngle);
}

void CarWheel::AlignWheel() {
    GameObject* model = wheelModel.Get();
    if (model == nullptr) {
        Log::Error("{} wheel of the {} is missing wheel model. This wheel is disabled",
                   gameObject().name(), carController_->gameObject().name());
        SetEnabled(false);
        return;
    }
    WheelCollider& wheel = *wheel_;
    // The wheel's own suspension cast already found where the hub sits (on the ground, or at
    // full droop); a second ray per wheel and frame would only find it again.
    glm::vec3 position;
    glm::quat engineRotation;
    wheel.GetWorldPose(position, engineRotation);
    model->transform().SetPosition(position);

    wheelSpinAngle += wheel.rpm() * 6.0f * Time::deltaTime();
    wheelSpinAngle = std::fmod(wheelSpinAngle, 360.0f);
    const glm::quat base = transform().rotation();
    glm::quat turned;
    if (WaterDriving::isCarinWater) {
        const std::string& name = model->name();
        float z = 0.0f;
        if (name == "Wheel_FR" || name == "Wheel_BR") {
            z = 90.0f;
        } else if (name == "Wheel_FL" || name == "Wheel_BL") {
            z = -90.0f;
        }
        turned = base * Transform::Euler(glm::vec3(0.0f, wheelSpinAngle, z));
    } else {
        turned = base * Transform::Euler(glm::vec3(wheelSpinAngle, wheel.steerAngle, base.z));
    }
    model->transform().SetRotation(turned);
}

void CarWheel::ApplyCamber() {
    const float lean = transform().localPosition().x < 0.0f ? -camber : camber;
    if (camberApplied_ && lean == camberLean_ && transform().localRotation() == camberRotation_) {
        return;
    }
    const glm::vec3 euler = transform().localEulerAngles();
    transform().SetLocalEulerAngles(glm::vec3(euler.x, euler.y, lean));
    camberApplied_ = true;
    camberLean_ = lean;
    camberRotation_ = transform().localRotation();
}

void CarWheel::CheckWater() {
    const WheelHit* hit = wheel_->groundHit();
    if (hit != nullptr && hit->collider != nullptr) {
        isWheelinWater = hit->collider->gameObject().name() == "Water";
    }
}

// ---- every physics step ----------------------------------------------------------------

void CarWheel::FixedUpdate() {
    CarController* car = carController_.Get();
    if (car == nullptr || !car->isActiveAndEnabled() || !wheel_) {
        return;
    }
    const float scale = car->transform().worldScale().y;
    wheelSpeed = wheel_->rpm() * wheel_->radius / 2.9f * scale;

    static const WheelHit kAirborne;
    const WheelHit* contact = wheel_->groundHit();
    const bool grounded = contact != nullptr;
    const WheelHit& hit = grounded ? *contact : kAirborne;
    UpdateSkidMarks(hit, grounded);
    UpdateGroundFriction(hit, grounded);
    UpdateSkidSound();
}

void CarWheel::UpdateSkidMarks(const WheelHit& hit, bool grounded) {
    sidewaysSlipAbs = grounded ? std::abs(hit.sidewaysSlip) : 0.0f;
    forwardSlipAbs = grounded ? std::abs(hit.forwardSlip) : 0.0f;
    combinedSlip = sidewaysSlipAbs + 0.5f * forwardSlipAbs;
    SkidmarkSink* marks = skidmarks.Get();
    if (marks == nullptr || WaterDriving::isCarinWater) {
        return;
    }
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    if (grounded && (sidewaysSlipAbs > skidThreshold || forwardSlipAbs > 2.0f * skidThreshold) &&
        glm::length(velocity) > 1.0f) {
        previousMarkIndex =
            marks->AddSkidMark(hit.point + velocity * 2.0f * Time::deltaTime(), hit.normal,
                               0.5f * (forwardSlipAbs + sidewaysSlipAbs), previousMarkIndex);
    } else {
        previousMarkIndex = -1;
    }
}

void CarWheel::ApplyFrictionEntry(const GroundMaterialFrictions& entry, int particleIndex,
                                  float forwardStiffness, float sidewaysStiffness) {
    forwardFrictionCurve.stiffness = forwardStiffness;
    sidewaysFrictionCurve.stiffness = sidewaysStiffness * sidewaysStiffnessFactor;
    if (settings_->behaviorType == BehaviourPreset::Drift) {
        ApplyDriftFriction();
    }
    wheel_->forwardFriction = forwardFrictionCurve;
    wheel_->sidewaysFriction = sidewaysFrictionCurve;
    wheel_->wheelDampingRate = entry.damp;
    skidClip = entry.groundSound;
    if (!settings_->dontUseAnyParticleEffects) {
        SetParticle(particleIndex, sidewaysSlipAbs > entry.slip || forwardSlipAbs > entry.slip);
    }
}

void CarWheel::UpdateGroundFriction(const WheelHit& hit, bool grounded) {
    const auto& frictions = ground_->frictions;
    const PhysicMaterial* material =
        grounded && hit.collider != nullptr ? hit.collider->sharedMaterial.get() : nullptr;
    bool found = false;
    for (int i = 0; i < static_cast<int>(frictions.size()); ++i) {
        const GroundMaterialFrictions& entry = frictions[i];
        if (material != nullptr && entry.groundMaterial.get() == material) {
            ApplyFrictionEntry(entry, i, entry.forwardStiffness, entry.sidewaysStiffness);
            found = true;
        } else {
            SetParticle(i, false);
        }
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
            if (k < static_cast<int>(mix->size()) && (*mix)[k] > 0.5f) {
                const GroundMaterialFrictions& entry = frictions[index];
                ApplyFrictionEntry(entry, index, entry.forwardStiffness, entry.sidewaysStiffness);
                found = true;
            }
        }
    }
    if (!found) {
        ApplyFrictionEntry(frictions[0], 0, defaultForwardStiffness, defaultSidewaysStiffness);
    }
    if (!settings_->dontUseAnyParticleEffects && sidewaysSlipAbs <= skidThreshold &&
        forwardSlipAbs <= skidThreshold) {
        for (int i = 0; i < static_cast<int>(groundParticles.size()); ++i) {
            SetParticle(i, false);
        }
    }
}

void CarWheel::ApplyDriftFriction() {
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    const float sideways = transform().InverseTransformDirection(velocity).x;
    const float v = sideways * sideways / 100.0f;
    const bool front = FindAxle() == Axle::Front;
    const float forwardLow = front ? 0.1f : 0.75f;
    const float sidewaysLow = front ? 0.5f : 0.45f;
    auto bounded = [](float value, float low, float high) {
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
    if (index < 0 || index >= static_cast<int>(groundParticles.size())) {
        return;
    }
    if (VehicleParticles* particles = groundParticles[index].Get()) {
        particles->emissionEnabled = on;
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
        for (const auto& other : otherWheels_) {
            if (other && other->combinedSlip > combinedSlip) {
                return;
            }
        }
    }
    const float fade = 5.0f * Time::deltaTime();
    if (combinedSlip > skidThreshold) {
        if (source->clip != skidClip) {
            source->clip = skidClip;
        }
        if (!source->isPlaying()) {
            source->Play();
        }
        const bool moving = body_ && glm::length(body_->velocity()) > 1.0f;
        const float target = moving ? math::Lerp(0.0f, 0.35f, combinedSlip - skidThreshold) : 0.0f;
        source->volume = math::Lerp(source->volume, target, fade);
        source->pitch = math::Lerp(1.0f, 0.7f, source->volume);
    } else {
        source->volume = math::Lerp(source->volume, 0.0f, fade);
        if (source->volume <= 0.05f) {
            source->Stop();
        }
    }
}

}  // namespace lurno
