// The game's random numbers. One generator for the whole run, seeded once (by --seed, or from
// the clock), so that a seeded run plays the same way every time.
#pragma once

#include <cstdint>

namespace lurno {

class Random {
public:
    static void Seed(uint64_t seed);
    // A float in [0, 1].
    static float value();
    // A float in [min, max].
    static float Range(float min, float max);
    // An integer in [min, max) — max excluded; min when the range is empty.
    static int Range(int min, int max);
};

}  // namespace lurno
