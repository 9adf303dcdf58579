#include "app/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace lurno {
namespace {

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

RouteDriver::RouteDriver(std::vector<ParkRoutePoint> route) : route_(std::move(route)) {
    along_.push_back(0.0f);
    for (size_t i = 1; i < route_.size(); ++i) {
        total_ += glm::length(Flat(route_[i].position - route_[i - 1].position));
        along_.push_back(total_);
    }
}

glm::vec3 RouteDriver::PointAt(float s) const {
    if (route_.empty()) {
        return glm::vec3(0.0f);
    }
    s = std::clamp(s, 0.0f, total_);
    for (size_t i = 1; i < route_.size(); ++i) {
        if (s <= along_[i] || i + 1 == route_.size()) {
            const float length = along_[i] - along_[i - 1];
            const float t = length > 1e-4f ? (s - along_[i - 1]) / length : 1.0f;
            return route_[i - 1].position + (route_[i].position - route_[i - 1].position) * t;
        }
    }
    return route_.back().position;
}

bool RouteDriver::ReverseAt(float s) const {
    for (size_t i = 1; i < route_.size(); ++i) {
        if (s < along_[i] || i + 1 == route_.size()) {
            return route_[i].reverse;
        }
    }
    return false;
}

float RouteDriver::RunEnd(float s) const {
    const bool reverse = ReverseAt(s);
    for (size_t i = 1; i < route_.size(); ++i) {
        if (along_[i] > s && i + 1 < route_.size() && route_[i + 1].reverse != reverse) {
            return along_[i];
        }
    }
    return total_;
}

RouteDriver::Pedals RouteDriver::Step(const CarState& car) {
    Pedals pedals;
    if (route_.size() < 2) {
        pedals.brake = 1.0f;
        return pedals;
    }
    // Progress: the nearest point on the segments from the current one on (never back to an
    // earlier one, where a route doubles back on itself).
    const glm::vec3 at = Flat(car.position);
    float best = 1e30f;
    for (size_t i = segment_; i + 1 < route_.size() && i <= segment_ + 2; ++i) {
        const glm::vec3 a = Flat(route_[i].position);
        const glm::vec3 b = Flat(route_[i + 1].position);
        const glm::vec3 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        const float t =
            length2 > 1e-6f ? std::clamp(glm::dot(at - a, ab) / length2, 0.0f, 1.0f) : 1.0f;
        const float distance = glm::length(at - (a + ab * t));
        if (distance < best - 1e-4f) {
            best = distance;
            segment_ = i;
            progress_ = std::max(progress_, along_[i] + t * (along_[i + 1] - along_[i]));
        }
    }
    const bool reverse = ReverseAt(progress_ + 0.05f);
    const float runEnd = RunEnd(progress_ + 0.05f);
    const float toRunEnd = std::max(0.0f, runEnd - progress_);

    // Aim from the axle that leads.
    const glm::vec3 forward = glm::normalize(Flat(car.forward));
    const glm::vec3 lead = at + forward * ((reverse ? -0.5f : 0.5f) * kWheelBase);
    const float lookahead = 2.5f + 0.6f * std::abs(car.forwardSpeed);
    glm::vec3 target = Flat(PointAt(std::min(progress_ + lookahead, runEnd)));
    if (progress_ + lookahead > runEnd) {
        // Past the run's end, keep aiming along its last stretch.
        const glm::vec3 last = Flat(PointAt(runEnd) - PointAt(runEnd - 0.5f));
        if (glm::length(last) > 1e-4f) {
            target += glm::normalize(last) * (progress_ + lookahead - runEnd);
        }
    }
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    const glm::vec3 to = target - lead;
    const float ahead = glm::dot(to, forward) * (reverse ? -1.0f : 1.0f);
    const float side = glm::dot(to, right);
    const float alpha = std::atan2(side, std::max(ahead, 0.1f));
    const float distance = std::max(glm::length(to), 0.5f);
    const float wheel = glm::degrees(std::atan(2.0f * kWheelBase * std::sin(alpha) / distance));
    pedals.steer = std::clamp(wheel / kMaxSteer, -1.0f, 1.0f) * (reverse ? -1.0f : 1.0f);

    // Walking pace, slowing to a crawl before a change of direction; the end of the route is
    // inside the finish, which the car enters rolling.
    const bool last = runEnd >= total_ - 1e-3f;
    const float wanted =
        last ? kCruise : std::clamp(std::sqrt(2.0f * 0.8f * toRunEnd), 0.0f, kCruise);
    const float speed = reverse ? -car.forwardSpeed : car.forwardSpeed;
    if (reverse != (car.direction == -1)) {
        // The wrong gear: stop, then the gearbox changes over (brake held selects reverse,
        // letting it go selects first).
        if (std::abs(car.forwardSpeed) > 0.3f) {
            pedals.brake = car.direction == -1 ? 0.0f : 1.0f;
            pedals.gas = car.direction == -1 ? 1.0f : 0.0f;
        } else {
            pedals.brake = reverse ? 1.0f : 0.0f;
        }
        return pedals;
    }
    float drive = 0.0f;
    float hold = 0.0f;
    if (!last && toRunEnd < 0.15f) {
        hold = 1.0f;
    } else if (speed < wanted) {
        drive = std::clamp(0.3f + (wanted - speed) * 0.5f, 0.0f, 1.0f);
    } else if (speed > wanted + 0.4f) {
        hold = std::clamp((speed - wanted) * 0.4f, 0.1f, 1.0f);
    }
    if (reverse) {
        // Backing: the brake pedal drives; it never lets go quite, or the box leaves reverse.
        pedals.brake = std::max(drive, 0.15f);
        pedals.gas = hold;
    } else {
        pedals.gas = drive;
        pedals.brake = hold;
    }
    return pedals;
}

}  // namespace lurno
