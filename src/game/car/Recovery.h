// Recovery. A slow car that has lain on its side or roof for 3 s is lifted 2 m and set back on
// its wheels, keeping its heading; a car that has fallen below the world is put back at its last
// safe pose, the pose it last had on all four wheels (taken every 3 s after a first second).
// With autoReset off a slow car is left alone entirely, below the world too.
#pragma once

namespace lurno {

struct RecoverySettings {
    bool autoReset = true;
};

// What recovery reads every frame.
struct RecoveryInputs {
    float speed = 0.0f;  // km/h
    bool kinematic = false;
    float roll = 0.0f;    // the car's Euler z, degrees 0..360
    float height = 0.0f;  // m, world y
    float frameTime = 0.0f;
};

// What the car should do this frame, in this order.
struct RecoveryActions {
    bool right = false;             // lift by kLift and level, keeping the heading
    bool returnToSafePose = false;  // stop the body and put it at the safe pose
};

class Recovery {
public:
    static constexpr float kLift = 2.0f;            // m
    static constexpr float kFloor = -200.0f;        // m
    static constexpr float kSafePoseDelay = 1.0f;   // s before the first safe pose
    static constexpr float kSafePosePeriod = 3.0f;  // s between safe poses

    RecoverySettings settings;

    RecoveryActions Update(const RecoveryInputs& in);
    // Seconds the car has lain on its side or roof.
    float flipTimer() const { return flipTimer_; }

private:
    float flipTimer_ = 0.0f;
};

}  // namespace lurno
