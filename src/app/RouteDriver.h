// A careful driver for a parking course's route: every frame it turns where the car stands and
// how fast it rolls into the pedals and the steering a player would give. It follows the route
// by pure pursuit (aiming at a point a few metres further along it, from the front axle going
// forwards and from the rear going backwards), creeps at walking pace, slows before the end of
// each run and changes between forward and reverse at a standstill, the way the car's automatic
// gearbox expects (brake held at a stop selects reverse; in reverse the brake pedal drives).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/modes/LevelCreator.h"

namespace lurno {

class RouteDriver {
public:
    static constexpr float kCruise = 2.2f;     // m/s
    static constexpr float kMaxSteer = 40.0f;  // degrees at full lock
    static constexpr float kWheelBase = 2.7f;  // m, a typical car's

    struct Pedals {
        float gas = 0.0f;
        float brake = 0.0f;
        float steer = 0.0f;  // -1 left .. 1 right
    };
    struct CarState {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float forwardSpeed = 0.0f;  // m/s, negative backing
        int direction = 1;          // the gearbox: 1 forward, -1 reverse
    };

    // A route of at least two points (LevelCreator::route).
    explicit RouteDriver(std::vector<ParkRoutePoint> route);

    Pedals Step(const CarState& car);
    // Metres left along the route from where the car was last seen.
    float remaining() const { return total_ - progress_; }

private:
    // The point `s` metres along the route, and whether the segment there is driven backwards.
    glm::vec3 PointAt(float s) const;
    bool ReverseAt(float s) const;
    // Where the run of the same direction that contains `s` ends.
    float RunEnd(float s) const;

    std::vector<ParkRoutePoint> route_;
    std::vector<float> along_;  // metres to each point
    float total_ = 0.0f;
    float progress_ = 0.0f;
    size_t segment_ = 0;
};

}  // namespace lurno
