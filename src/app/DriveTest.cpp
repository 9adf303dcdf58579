#include "app/DriveTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/CommandLine.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/cars/TestGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/CarController.h"
#include "game/car/GroundMaterials.h"

namespace lurno {

namespace {

constexpr std::array<std::pair<const char*, BehaviourPreset>, 6> kPresets{{
    {"Simulator", BehaviourPreset::Simulator},
    {"Racing", BehaviourPreset::Racing},
    {"SemiArcade", BehaviourPreset::SemiArcade},
    {"Drift", BehaviourPreset::Drift},
    {"Fun", BehaviourPreset::Fun},
    {"Custom", BehaviourPreset::Custom},
}};

constexpr float kStep = 0.02f;
constexpr float kKmh = 3.6f;
constexpr float kGravity = 9.81f;
// The straight starts just past the circle about the origin and runs far enough along +z for
// the fastest car to reach its top speed. The drop, the launch and the stop happen within a few
// hundred metres of the origin, where positions keep their sub-millimetre precision.
constexpr float kGroundLength = 60000.0f;
constexpr float kGroundWidth = 400.0f;
constexpr float kStraightStart = -200.0f;

// At rest: slower than this, turning slower than this, for this long.
constexpr float kRestSpeed = 0.05f;
constexpr float kRestTurn = 0.05f;
constexpr float kRestHold = 0.5f;

// The top speed is reached when the best speed has not grown by this in this long.
constexpr float kTopSpeedGain = 0.5f;
constexpr float kTopSpeedWindow = 5.0f;

// The circle: the target speed climbs slowly from town speed; the car holds the circle
// while within the tolerance of its radius, and has lost it beyond the limit.
constexpr float kCircleStartSpeed = 30.0f;  // km/h
constexpr float kCircleSpeedRamp = 1.0f;    // km/h per s
constexpr float kOnCircle = 1.5f;           // m
constexpr float kOffCircle = 4.0f;          // m
constexpr float kLateralWindow = 1.0f;      // s a lateral acceleration must be held

std::string PresetList() {
    std::string list;
    for (const auto& [name, preset] : kPresets) {
        list += list.empty() ? name : fmt::format(", {}", name);
    }
    return list;
}

std::string GroundList() {
    std::string list;
    for (const GroundMaterialFrictions& entry : GroundMaterials::Shared()->frictions) {
        if (entry.groundMaterial && !entry.groundMaterial->name.empty()) {
            list += list.empty() ? entry.groundMaterial->name
                                 : fmt::format(", {}", entry.groundMaterial->name);
        }
    }
    return list.empty() ? "(only the default ground)" : list;
}

// A runtime and physics world holding the test ground and the car's template; spawns fresh
// copies of the car and steps the simulation one fixed step per frame.
class TestTrack {
public:
    static constexpr std::string_view kScene = "DriveTestGround";

    TestTrack(const CarData& car, const PhysicMaterialRef& ground) : world_(runtime_) {
        Time::SetFixedDeltaTime(kStep);
        SceneManager::Register(std::string(kScene), [](SceneBuilder&) {});
        SceneManager::LoadScene(kScene);
        runtime_.Step(kStep);
        TestGround::Build(kGroundWidth, kGroundLength, ground);
        template_ = &CarTemplates::Build(car);
    }

    // A new copy of the car at `position`, facing +z; the previous one is removed.
    CarController* Spawn(const glm::vec3& position) {
        if (car_ != nullptr) {
            // Gone before the new copy appears in its place.
            GameObject::Destroy(*car_);
            runtime_.Step(kStep);
        }
        car_ = &GameObject::Instantiate(*template_);
        car_->transform().SetPosition(position);
        car_->SetActive(true);
        start_ = Runtime::FixedStepCount();
        return car_->GetComponent<CarController>();
    }

    void Step() { runtime_.Step(kStep); }
    // Seconds of simulation since the last Spawn.
    float Elapsed() const { return static_cast<float>(Runtime::FixedStepCount() - start_) * kStep; }
    Rigidbody& body() const { return *car_->GetComponent<Rigidbody>(); }
    Transform& pose() const { return car_->transform(); }

private:
    Runtime runtime_;
    PhysicsWorld world_;
    GameObject* template_ = nullptr;
    GameObject* car_ = nullptr;
    uint64_t start_ = 0;
};

float SpeedKmh(const Rigidbody& body) {
    return glm::length(body.velocity()) * kKmh;
}

// Steps until the car has been at rest for kRestHold; the time it came to rest, or nothing.
std::optional<float> WaitForRest(TestTrack& track, float limit) {
    std::optional<float> restingSince;
    while (track.Elapsed() < limit) {
        track.Step();
        const bool still = glm::length(track.body().velocity()) < kRestSpeed &&
                           glm::length(track.body().angularVelocity()) < kRestTurn;
        if (!still) {
            restingSince.reset();
        } else if (!restingSince) {
            restingSince = track.Elapsed();
        } else if (track.Elapsed() - *restingSince >= kRestHold) {
            return restingSince;
        }
    }
    return std::nullopt;
}

void Release(CarController& car) {
    car.gasInput = 0.0f;
    car.brakeInput = 0.0f;
    car.steerInput = 0.0f;
    car.handbrakeInput = 0.0f;
}

// Settles a fresh car on its wheels with the engine running, ready for the throttle.
bool StandReady(TestTrack& track, CarController& car) {
    Release(car);
    return WaitForRest(track, 20.0f).has_value() && car.engineRunning;
}

void MeasureDrop(TestTrack& track, DriveTestFigures& figures) {
    Release(*track.Spawn({0.0f, DriveTest::kDropHeight, kStraightStart}));
    figures.settledAfterDrop = WaitForRest(track, 15.0f);
}

void MeasureAcceleration(TestTrack& track, DriveTestFigures& figures) {
    CarController* car = track.Spawn({0.0f, 0.0f, kStraightStart});
    if (!StandReady(track, *car)) {
        return;
    }
    const float start = track.Elapsed();
    int gear = car->currentGear;
    float best = 0.0f, bestAt = 0.0f;
    car->gasInput = 1.0f;
    while (track.Elapsed() - bestAt - start < kTopSpeedWindow && track.Elapsed() - start < 200.0f &&
           track.pose().position().y > -5.0f) {
        track.Step();
        const float speed = SpeedKmh(track.body());
        const float time = track.Elapsed() - start;
        if (!figures.zeroTo100) {
            if (car->currentGear != gear) {
                figures.shifts.push_back({time, car->currentGear + 1});
            }
            if (speed >= 100.0f) {
                figures.zeroTo100 = time;
            }
        }
        gear = car->currentGear;
        if (speed > best + kTopSpeedGain) {
            best = speed;
            bestAt = time;
        }
        figures.topSpeed = std::max(figures.topSpeed, speed);
    }
}

void MeasureBraking(TestTrack& track, DriveTestFigures& figures) {
    CarController* car = track.Spawn({0.0f, 0.0f, kStraightStart});
    if (!StandReady(track, *car)) {
        return;
    }
    car->gasInput = 1.0f;
    const float limit = track.Elapsed() + 60.0f;
    while (SpeedKmh(track.body()) < 100.0f && track.Elapsed() < limit) {
        track.Step();
    }
    if (SpeedKmh(track.body()) < 100.0f) {
        return;
    }
    const glm::vec3 from = track.pose().position();
    const float startSpeed = glm::length(track.body().velocity());
    car->gasInput = 0.0f;
    car->brakeInput = 1.0f;
    // Stop measuring at the stop itself: a held brake then selects reverse.
    while (glm::dot(track.body().velocity(), track.pose().forward()) > 0.1f &&
           track.Elapsed() < limit) {
        track.Step();
    }
    glm::vec3 travel = track.pose().position() - from;
    travel.y = 0.0f;
    // The brake went on a step past 100 km/h: scale to exactly 100 (distance goes as v^2).
    const float ratio = (100.0f / kKmh) / startSpeed;
    figures.brake100To0 = glm::length(travel) * ratio * ratio;
}

// Drives round a circle about the origin, anticlockwise seen from above, with a pure-pursuit
// steering driver, and raises the speed until the circle cannot be held.
void MeasureCircle(TestTrack& track, const CarData& carData, DriveTestFigures& figures) {
    CarController* car = track.Spawn({DriveTest::kCircleRadius, 0.0f, 0.0f});
    if (!StandReady(track, *car)) {
        return;
    }
    const float start = track.Elapsed();
    std::deque<float> window;
    const size_t windowSteps = static_cast<size_t>(kLateralWindow / kStep);
    float sum = 0.0f;
    while (track.Elapsed() - start < 240.0f) {
        const glm::vec3 at = track.pose().position();
        const float radius = std::hypot(at.x, at.z);
        if (track.Elapsed() - start > 10.0f &&
            std::abs(radius - DriveTest::kCircleRadius) > kOffCircle) {
            break;
        }
        const float speed = glm::length(track.body().velocity());
        const float lookahead = std::max(6.0f, 0.6f * speed);
        const float angle = std::atan2(at.z, at.x) + lookahead / DriveTest::kCircleRadius;
        const glm::vec3 target(DriveTest::kCircleRadius * std::cos(angle), at.y,
                               DriveTest::kCircleRadius * std::sin(angle));
        const glm::vec3 local = track.pose().InverseTransformDirection(target - at);
        const float alpha = std::atan2(local.x, local.z);
        const float steer =
            glm::degrees(std::atan(2.0f * carData.wheelBase * std::sin(alpha) / lookahead));
        car->steerInput = std::clamp(steer / std::max(car->steerAngle, 1.0f), -1.0f, 1.0f);

        const float targetKmh =
            kCircleStartSpeed + kCircleSpeedRamp * std::max(0.0f, track.Elapsed() - start - 5.0f);
        if (targetKmh > car->maxSpeed) {
            break;
        }
        const float error = targetKmh - speed * kKmh;
        car->gasInput = std::clamp(0.2f + 0.1f * error, 0.0f, 1.0f);
        car->brakeInput = std::clamp(-0.05f * (error + 3.0f), 0.0f, 0.8f);
        track.Step();

        // v^2 / r while on the circle, held over the whole window.
        const bool onCircle = std::abs(radius - DriveTest::kCircleRadius) < kOnCircle;
        const float lateral = onCircle ? speed * speed / radius : 0.0f;
        window.push_back(lateral);
        sum += lateral;
        if (window.size() > windowSteps) {
            sum -= window.front();
            window.pop_front();
        }
        const bool held =
            window.size() == windowSteps &&
            std::none_of(window.begin(), window.end(), [](float value) { return value == 0.0f; });
        if (held) {
            figures.lateralG = std::max(figures.lateralG, sum / windowSteps / kGravity);
        }
    }
}

std::string Number(const std::optional<float>& value) {
    return value ? fmt::format("{:.3f}", *value) : "null";
}

}  // namespace

std::optional<BehaviourPreset> DriveTest::FindPreset(const std::string& name) {
    for (const auto& [presetName, preset] : kPresets) {
        if (name == presetName) {
            return preset;
        }
    }
    return std::nullopt;
}

std::optional<PhysicMaterialRef> DriveTest::FindGround(const std::string& name) {
    const auto& frictions = GroundMaterials::Shared()->frictions;
    if (name.empty()) {
        return frictions.front().groundMaterial;
    }
    for (const GroundMaterialFrictions& entry : frictions) {
        if (entry.groundMaterial && entry.groundMaterial->name == name) {
            return entry.groundMaterial;
        }
    }
    return std::nullopt;
}

std::optional<DriveTestFigures> DriveTest::Measure(const CarData& car, BehaviourPreset preset,
                                                   const PhysicMaterialRef& ground) {
    const std::shared_ptr<VehicleSettings> settings = VehicleSettings::Shared();
    const BehaviourPreset previous = settings->behaviorType;
    const ControlScheme previousControls = settings->controllerType;
    settings->behaviorType = preset;
    // The test drives the inputs itself; the keyboard would overwrite them every frame.
    settings->controllerType = ControlScheme::Custom;

    std::optional<DriveTestFigures> figures;
    {
        TestTrack track(car, ground);
        if (track.Spawn({0.0f, 0.0f, kStraightStart}) == nullptr) {
            Log::Error("DriveTest: the template of \"{}\" has no car controller", car.name);
        } else {
            figures.emplace();
            MeasureDrop(track, *figures);
            MeasureAcceleration(track, *figures);
            MeasureBraking(track, *figures);
            MeasureCircle(track, car, *figures);
        }
    }
    settings->behaviorType = previous;
    settings->controllerType = previousControls;
    return figures;
}

std::string DriveTest::ToJson(const DriveTestFigures& figures) {
    std::string shifts;
    for (const DriveTestShift& shift : figures.shifts) {
        shifts += fmt::format("{}{{\"time_s\": {:.3f}, \"gear\": {}}}", shifts.empty() ? "" : ", ",
                              shift.time, shift.gear);
    }
    return fmt::format(
        "{{\"zero_to_100_s\": {}, \"top_speed_kmh\": {:.1f}, \"brake_100_0_m\": {}, "
        "\"lateral_g\": {:.3f}, \"shifts\": [{}], \"settled_after_drop_s\": {}}}",
        Number(figures.zeroTo100), figures.topSpeed, Number(figures.brake100To0), figures.lateralG,
        shifts, Number(figures.settledAfterDrop));
}

int DriveTest::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    GroundFrictionTable::Register();
    const CarData* car = CarCatalogue::Find(options.driveTestCar);
    if (car == nullptr) {
        err << fmt::format("lurno: --drive-test: no car \"{}\"; the cars are: {}\n",
                           options.driveTestCar, CarCatalogue::NameList());
        return kBadChoice;
    }
    BehaviourPreset preset = VehicleSettings::Shared()->behaviorType;
    if (!options.driveTestPreset.empty()) {
        const std::optional<BehaviourPreset> found = FindPreset(options.driveTestPreset);
        if (!found) {
            err << fmt::format("lurno: --preset: no preset \"{}\"; the presets are: {}\n",
                               options.driveTestPreset, PresetList());
            return kBadChoice;
        }
        preset = *found;
    }
    const std::optional<PhysicMaterialRef> ground = FindGround(options.driveTestGround);
    if (!ground) {
        err << fmt::format("lurno: --ground: no ground \"{}\"; the grounds are: {}\n",
                           options.driveTestGround, GroundList());
        return kBadChoice;
    }
    const std::optional<DriveTestFigures> figures = Measure(*car, preset, *ground);
    if (!figures) {
        err << fmt::format("lurno: --drive-test: \"{}\" cannot be driven\n", car->name);
        return kFailed;
    }
    out << ToJson(*figures) << '\n';
    return 0;
}

}  // namespace lurno
