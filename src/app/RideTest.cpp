/*
 * Rides a bike twice over the same flat ground and turns the runs into figures. Run looks the bike
 * up by name, Measure does the riding through a TestTrack, and ToJson prints the result. TestTrack
 * owns the runtime, the ground and the current bike; its Spawn must come before Step, Elapsed or
 * the readings are of use, since it places the bike and restarts the stopwatch.
 */
#include "app/RideTest.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "app/CommandLine.h"
#include "content/bikes/BikeTemplates.h"
#include "content/cars/TestGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/DetectBody.h"
#include "game/bike/BikeControl.h"
#include "game/car/GroundMaterials.h"

namespace lurno {
namespace {

constexpr float kStep = 0.02f;
constexpr float kKmh = 3.6f;
constexpr float kGroundLength = 30000.0f;
constexpr float kStart = -200.0f;
constexpr float kTopSpeedGain = 0.5f;    // km/h
constexpr float kTopSpeedWindow = 5.0f;  // s without that gain ends the run

// The runtime is declared before the physics world because the world is built on it, and members
// are destroyed in reverse order.
class TestTrack {
public:
    static constexpr std::string_view kScene = "RideTestGround";

    explicit TestTrack(const BikeData& bike) : world_(runtime_) {
        Time::SetFixedDeltaTime(kStep);
        SceneManager::Register(std::string(kScene), [](SceneBuilder&) {});
        SceneManager::LoadScene(kScene);
        // One step lets the requested scene come into being, so that the ground and the bikes have
        // a scene to go into.
        runtime_.Step(kStep);
        TestGround::Build(400.0f, kGroundLength,
                          GroundMaterials::Shared()->frictions.front().groundMaterial);
        template_ = &BikeTemplates::Build(bike);
    }

    // A fresh bike standing at the start with the rider on, touch controls, brakes off.
    BikeControl& Spawn() {
        // The step after Destroy lets the old bike go before the new one is placed on the same
        // spot.
        if (bike_ != nullptr) {
            GameObject::Destroy(*bike_);
            runtime_.Step(kStep);
        }
        bike_ = &GameObject::Instantiate(*template_);
        bike_->SetTag(std::string(DetectBody::kPlayerBikeTag));
        bike_->transform().SetPosition({0.0f, 0.0f, kStart});
        bike_->SetActive(true);
        auto& control = *bike_->GetComponent<BikeControl>();
        control.controlMode = BikeControl::ControlMode::Touch;
        control.activeControl = true;
        // 100 steps of 0.02 s give the bike two seconds to settle; they are not timed, because the
        // stopwatch starts after them.
        for (int i = 0; i < 100; ++i) {
            runtime_.Step(kStep);
        }
        start_ = Runtime::FixedStepCount();
        return control;
    }

    void Step() { runtime_.Step(kStep); }
    // Time is counted in physics steps, not read from a clock: 50 steps are 1 s however fast the
    // CPU runs them.
    float Elapsed() const { return static_cast<float>(Runtime::FixedStepCount() - start_) * kStep; }
    float SpeedKmh() const {
        return glm::length(bike_->GetComponent<Rigidbody>()->velocity()) * kKmh;
    }
    glm::vec3 Position() const { return bike_->transform().position(); }

private:
    Runtime runtime_;
    PhysicsWorld world_;
    GameObject* template_ = nullptr;
    GameObject* bike_ = nullptr;
    uint64_t start_ = 0;
};

}  // namespace

RideTestFigures RideTest::Measure(const BikeData& bike) {
    RideTestFigures figures;
    TestTrack track(bike);
    BikeControl* control = &track.Spawn();
    control->accel = 1.0f;
    float best = 0.0f;
    float bestAt = 0.0f;
    // Ends when the speed has stopped climbing, or after 200 s at the latest.
    while (track.Elapsed() - bestAt < kTopSpeedWindow && track.Elapsed() < 200.0f) {
        track.Step();
        const float speed = track.SpeedKmh();
        if (!figures.zeroTo100 && speed >= 100.0f) {
            figures.zeroTo100 = track.Elapsed();
        }
        // Only a gain of more than 0.5 km/h restarts the window: after a best of 180.0, 180.4
        // leaves it running and 180.6 restarts it. The top speed below still records the smaller
        // gains.
        if (speed > best + kTopSpeedGain) {
            best = speed;
            bestAt = track.Elapsed();
        }
        figures.topSpeed = std::max(figures.topSpeed, speed);
    }

    // Spawn destroys the first bike, so the old control pointer must be replaced before it is used
    // again.
    control = &track.Spawn();
    control->accel = 1.0f;
    // One deadline of 60 s is shared by the run-up and the braking.
    const float limit = track.Elapsed() + 60.0f;
    while (track.SpeedKmh() < 100.0f && track.Elapsed() < limit) {
        track.Step();
    }
    // Without 100 km/h there is nothing to brake from, so the distance stays empty.
    if (track.SpeedKmh() < 100.0f) {
        return figures;
    }
    const float startSpeed = track.SpeedKmh();
    const glm::vec3 from = track.Position();
    // The brake pedal at speed: the throttle shut, then the brake held.
    control->accel = 0.0f;
    track.Step();
    control->brake = true;
    while (track.SpeedKmh() > 0.5f && track.Elapsed() < limit) {
        track.Step();
    }
    glm::vec3 travel = track.Position() - from;
    travel.y = 0.0f;
    // The step that crosses 100 km/h overshoots a little. Braking distance grows with the square
    // of the speed, so the result is scaled back: 50 m from 102 km/h becomes 50 × 0.980 × 0.980,
    // about 48.1 m.
    const float ratio = 100.0f / startSpeed;
    figures.brake100To0 = glm::length(travel) * ratio * ratio;
    return figures;
}

std::string RideTest::ToJson(const RideTestFigures& figures) {
    const auto number = [](const std::optional<float>& value) {
        return value ? fmt::format("{:.3f}", *value) : std::string("null");
    };
    return fmt::format(
        "{{\"zero_to_100_s\": {}, \"top_speed_kmh\": {:.1f}, \"brake_100_0_m\": {}}}",
        number(figures.zeroTo100), figures.topSpeed, number(figures.brake100To0));
}

int RideTest::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const BikeData* bike = BikeTemplates::Find(options.rideTestBike);
    if (bike == nullptr) {
        std::string names;
        for (const BikeData& known : BikeTemplates::All()) {
            names += names.empty() ? std::string(known.name) : fmt::format(", {}", known.name);
        }
        err << fmt::format("lurno: --ride-test: no bike \"{}\"; the bikes are: {}\n",
                           options.rideTestBike, names);
        return kBadChoice;
    }
    out << ToJson(Measure(*bike)) << '\n';
    return 0;
}

}  // namespace lurno
