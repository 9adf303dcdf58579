// A yardstick for the wheel model's cost: N cars on the physics library's own raycast vehicle,
// each a 1500 kg box on four wheels, driving straight in a world of their own. Their flat ground
// is built as our cars' test ground is, a static triangle mesh of 100 m tiles, so the two are
// compared on the same queries.
// Benchmarks step it beside our own cars in the same run; nothing else uses it.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

namespace lurno {

class ReferenceVehicleFleet {
public:
    // Cars side by side, 5 m apart, at rest on the ground with the throttle held.
    explicit ReferenceVehicleFleet(int carCount);
    ReferenceVehicleFleet(const ReferenceVehicleFleet&) = delete;
    ReferenceVehicleFleet& operator=(const ReferenceVehicleFleet&) = delete;
    ~ReferenceVehicleFleet();

    // Driver input for every car: throttle -1..1 (negative reverses), steer -1..1 (positive
    // right). Held until changed; starts at full throttle, straight ahead.
    void SetInput(float throttle, float steer);

    // One simulation step of `seconds` of the fleet's own world only.
    void Step(float seconds);

    int carCount() const;
    glm::vec3 CarPosition(int index) const;
    // m/s along the car's forward axis.
    float CarForwardSpeed(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lurno
