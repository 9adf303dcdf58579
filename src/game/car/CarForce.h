// The stunt force: one per map scene. When the touch panel's drag ring is released towards one
// of eight directions (the ring's slice names), Force gives the player's car a sudden change of
// velocity at a point of its body that flips, rolls or spins it, and plays a moment of slow
// motion. While the car is airborne after a force, its spin is braked once it has tumbled past
// the axis's limit and comes back towards upright, so that the stunt ends on the wheels.
//
// The car is the class-wide playerCar, which the avatar sets when he gets into a car. Velocity
// changes grow with the widest body of the visit: a car whose body reaches x = widthBase gets
// the table's values, a wider one proportionally more. Without a player car nothing is pushed;
// a direction not in the table logs and only plays the slow motion.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class CarController;

class CarForce : public Component {
    LURNO_COMPONENT(CarForce)
public:
    // The spin limiter's figures for the kind of the last force: past angleTumbleLimit (degrees
    // from the reference direction) the car counts as tumbled, and once tumbled, back inside
    // angleForceLimit, its spin is braked by a torque of -multiplyTorque x its angular velocity.
    // The spin limiter's torques are for a body of this inertia about its x, y and z (kg m²);
    // a car's own inertia scales them, so that every car's spin slows alike.
    static constexpr glm::vec3 kTableInertia{800.0f, 1200.0f, 180.0f};
    struct AxisLimit {
        float angleTumbleLimit = 0.0f;
        float angleForceLimit = 0.0f;
        float multiplyTorque = 0.0f;
    };
    // One slice of the ring: the kind of spin it starts, an extra upward velocity change of
    // the whole body (m/s), and the velocity change (m/s) at a point, both in the car body's
    // frame (x right, y up, z forward; points in metres from the centre of mass).
    struct Push {
        std::string_view direction;
        std::string_view axis;
        float extraUp = 0.0f;
        glm::vec3 velocityChange{0.0f};
        glm::vec3 point{0.0f};
    };

    static constexpr std::array<Push, 8> kPushes{{
        {"North", "x", 0.0f, {0.0f, 9.5f, 0.0f}, {0.0f, 0.0f, -2.0f}},
        {"South", "x", 0.0f, {0.0f, 9.5f, 0.0f}, {0.0f, 0.0f, 2.0f}},
        {"East", "z", 0.0f, {7.0f, 6.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}},
        {"West", "z", 0.0f, {-7.0f, 6.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
        {"NorthEast", "xz", 0.0f, {6.25f, 7.0f, 0.0f}, {-1.0f, 0.0f, 2.0f}},
        {"NorthWest", "xz", 0.0f, {-6.25f, 7.0f, 0.0f}, {1.0f, 0.0f, 2.0f}},
        {"SouthEast", "y", 7.0f, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.0f}},
        {"SouthWest", "y", 7.0f, {-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.0f}},
    }};

    // The slow motion: the time scale falls by kTimeStep every kSlowDownWait (game seconds)
    // down to kSlowestTime, holds kSlowestHold, climbs back by kTimeStep every kSpeedUpWait, and
    // the force ends kForceTail after normal speed returns.
    static constexpr float kTimeStep = 0.1f;
    static constexpr float kSlowestTime = 0.2f;
    static constexpr float kSlowDownWait = 0.035f;
    static constexpr float kSlowestHold = 0.08f;
    static constexpr float kSpeedUpWait = 0.01f;
    static constexpr float kForceTail = 4.0f;
    static constexpr std::string_view kTimeStopSound = "TimeStop";
    static constexpr std::string_view kTimeResumeSound = "TimeResume";

    // The car the player drives; set by the avatar on entry.
    static inline Handle<CarController> playerCar;

    float widthBase = 1.004461f;  // m
    float bodyHalfWidth = -8.0f;  // m, the widest body measured in the visit
    float widthGain = 0.8f;

    std::string forceAxis;     // "x", "z", "xz" or "y": the kind of the last force
    bool forceActive = false;  // the spin limiter runs
    bool tumbled = false;      // turned past the tumble limit since the last force
    glm::vec3 referenceDir{0.0f};
    glm::vec3 currentDir{0.0f};
    Handle<CarController> measuredCar;

    // Zeros for an axis not in the table.
    static AxisLimit LimitsFor(std::string_view axis);
    // Null for a direction not in the table.
    static const Push* FindPush(std::string_view direction);

    // Virtual so that a test's panel can record what it was asked.
    virtual void Force(std::string_view direction);

protected:
    void FixedUpdate() override;

private:
    void MeasureBodyWidth(CarController& car);
    void LimitSpin(CarController& car);
    Sequence SlowMotion(Handle<CarController> car);
};

}  // namespace lurno
