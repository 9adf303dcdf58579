// Nitrous. While the driver boosts at nearly full throttle the charge (0..100) burns, half as
// fast again at the strong boost, and every driven wheel's torque is multiplied by the boost;
// below a charge of 5 it does nothing. The charge refills only while the car drifts, and only
// after 3 s without boosting. Drifting also fills the stunt-force charge.
#pragma once

namespace lurno {

struct NitrousSettings {
    bool useNOS = false;
};

// What the nitrous reads in one physics step.
struct NitrousInputs {
    float boostInput = 1.0f;  // 1 none, 2.5 or 5 boosting
    float throttle = 0.0f;    // 0..1
    bool drifting = false;
};

// What the nitrous sound should do after a step.
struct NitrousSound {
    bool playing = false;  // boosting this step: play at `pitch`
    bool stop = false;     // the boost was let go: stop it
    float pitch = 1.0f;
};

class Nitrous {
public:
    static constexpr float kBurnRate = 25.0f;  // charge a second
    static constexpr float kEmpty = 5.0f;      // at or below this the boost is gone
    static constexpr float kFull = 100.0f;

    NitrousSettings settings;

    // One physics step of `step` seconds: burns or refills `charge` and fills the stunt-force
    // charge `forceFilling` (0..100) while drifting. Nothing happens without nitrous.
    NitrousSound Step(const NitrousInputs& in, float& charge, float& forceFilling, float step);

    // The factor on every driven wheel's torque: the boost input while there is charge.
    static float BoostMultiplier(bool useNOS, float boostInput, float charge);

    // Seconds since the last boost.
    float idleTime() const { return idleTime_; }

private:
    float idleTime_ = 10.0f;
};

}  // namespace lurno
