#include "engine/input/VirtualAxis.h"

#include <cmath>

namespace lurno {
namespace {

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return current + std::copysign(maxStep, target - current);
}

}  // namespace

float VirtualAxis::Step(float value, float target, float seconds) const {
    if (target == 0.0f) {
        return MoveTowards(value, 0.0f, gravity * seconds);
    }
    if (snap && value != 0.0f && std::signbit(value) != std::signbit(target)) {
        value = 0.0f;
    }
    return MoveTowards(value, target, sensitivity * seconds);
}

}  // namespace lurno
