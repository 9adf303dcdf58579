#include "engine/physics/ReferenceVehicleFleet.h"

namespace lurno {

struct ReferenceVehicleFleet::Impl {
    int count = 0;
};
ReferenceVehicleFleet::ReferenceVehicleFleet(int carCount) : impl_(std::make_unique<Impl>()) {
    impl_->count = carCount;
}
ReferenceVehicleFleet::~ReferenceVehicleFleet() = default;
void ReferenceVehicleFleet::SetInput(float, float) {}
void ReferenceVehicleFleet::Step(float) {}
int ReferenceVehicleFleet::carCount() const {
    return impl_->count;
}
glm::vec3 ReferenceVehicleFleet::CarPosition(int) const {
    return glm::vec3(0.0f);
}
float ReferenceVehicleFleet::CarForwardSpeed(int) const {
    return 0.0f;
}

}  // namespace lurno
