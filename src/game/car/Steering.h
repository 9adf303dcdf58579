// The steering: the front wheels' angle limit narrows from the car's own angle at a standstill
// to the high-speed angle as the speed grows; the driver's input may reach the wheels smoothed
// (a steering that follows more slowly the faster the car goes); the front wheels then turn by
// the limit times that input, plus the counter-steer of a drift once the car is past first gear.
#pragma once

namespace lurno {

struct SteeringSettings {
    float highSpeedSteerAngle = 15.0f;          // degrees at highSpeedSteerAngleAtSpeed and above
    float highSpeedSteerAngleAtSpeed = 100.0f;  // km/h
    bool steerAngleSensitivityAdjuster = false;
    bool applyCounterSteering = true;
};

class Steering {
public:
    SteeringSettings settings;

    // The limit at a standstill, degrees: the car's steerAngle when it was made.
    void SetBaseAngle(float degrees) { baseAngle_ = degrees; }
    float baseAngle() const { return baseAngle_; }

    // The angle limit at `speed` km/h, degrees.
    float Limit(float speed) const;

    // Every frame: the input the wheels get follows the driver's (-1..1). With the sensitivity
    // adjuster a growing input moves towards the driver's by at most 3 / speed a frame; a
    // shrinking one, or any without the adjuster, is taken at once.
    float Smooth(float steerInput, float speed);
    // Straight ahead at once (a car that is not under control).
    void Centre() { smoothed_ = 0.0f; }
    float smoothed() const { return smoothed_; }

    // A front wheel's steer angle, degrees within ±limit, for the drift's counter-steer
    // offset and the 0-based gear.
    float WheelAngle(float limit, float driftSteerOffset, int gear) const;

private:
    float baseAngle_ = 40.0f;
    float smoothed_ = 0.0f;
};

}  // namespace lurno
