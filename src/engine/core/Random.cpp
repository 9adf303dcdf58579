/*
 * Keeps one 64-bit Mersenne Twister engine, seeded from the clock on first use, behind the static
 * calls.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace lurno {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

float Random::value() {
    return UniformFloat(0.0f, 1.0f)(Generator());
}

float Random::Range(float min, float max) {
    return UniformFloat(min, max)(Generator());
}

int Random::Range(int min, int max) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (max <= min) {
        return min;
    }
    // UniformInt includes both ends: Range(0, 3) gives 0, 1 or 2.
    return UniformInt(min, max - 1)(Generator());
}

}  // namespace lurno
