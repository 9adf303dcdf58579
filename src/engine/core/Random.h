// The game's random numbers.
//
// Random is the one generator for play (a camera's shake, which star comes next), seeded once
// (by --seed, or from the clock), so that a seeded run plays the same way every time.
//
// UniformFloat and UniformInt turn the raw output of a standard engine (std::mt19937,
// std::mt19937_64, whose sequences are the same everywhere) into values in a range. The standard
// library's own distributions leave that mapping to each library, so libstdc++ and libc++ make
// different numbers from one seed; these spell it out, so that a seed places the same trees and
// plays the same music on every build. Use them where std::uniform_*_distribution would go:
//
//     std::mt19937 random(seed);
//     UniformFloat unit(0.0f, 1.0f);
//     const float x = unit(random);
#pragma once

#include <cmath>
#include <cstdint>

namespace lurno {

class Random {
public:
    static void Seed(uint64_t seed);
    // A float in [0, 1).
    static float value();
    // A float in [min, max); min when max <= min.
    static float Range(float min, float max);
    // An integer in [min, max): max excluded; min when the range is empty.
    static int Range(int min, int max);
};

namespace detail {

// The next 32 random bits of a standard engine: all of a 32-bit engine's output, the high half
// of a 64-bit one's.
template <class Generator>
uint32_t NextRandomWord(Generator& generator) {
    static_assert(Generator::min() == 0, "a generator whose output starts at 0");
    if constexpr (Generator::max() == 0xFFFFFFFFu) {
        return static_cast<uint32_t>(generator());
    } else {
        static_assert(Generator::max() == 0xFFFFFFFFFFFFFFFFu, "a generator of 32 or 64 bits");
        return static_cast<uint32_t>(generator() >> 32);
    }
}

}  // namespace detail

// Floats spread evenly over [min, max). Each value takes one call of the generator; a range
// with max <= min gives min (and still takes the call, so the sequence after it does not move).
// max - min must be a finite float.
class UniformFloat {
public:
    constexpr UniformFloat(float min, float max) : min_(min), max_(max) {}

    template <class Generator>
    float operator()(Generator& generator) const {
        // 24 bits, a float's precision: one of 2^24 evenly spaced steps in [0, 1).
        const double unit = static_cast<double>(detail::NextRandomWord(generator) >> 8) * 0x1p-24;
        if (!(min_ < max_)) {
            return min_;
        }
        // A 24-bit span times a 24-bit step is exact in double, so a compiler that fuses the
        // multiply and the add rounds to the same value as one that does not.
        const float value =
            static_cast<float>(static_cast<double>(min_) + static_cast<double>(max_ - min_) * unit);
        // Rounding to float can reach max itself, which the range leaves out.
        return value < max_ ? value : std::nextafter(max_, min_);
    }

private:
    float min_;
    float max_;
};

// Integers in [min, max], both included, each equally likely. Each value takes one call of the
// generator, now and then more (the few raw values that would favour part of the range are drawn
// again); a range with max <= min gives min (and still takes one call).
class UniformInt {
public:
    constexpr UniformInt(int min, int max) : min_(min), max_(max) {}

    template <class Generator>
    int operator()(Generator& generator) const {
        const uint32_t word = detail::NextRandomWord(generator);
        if (max_ <= min_) {
            return min_;
        }
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_) - min_) + 1;
        if (span > 0xFFFFFFFFu) {
            return static_cast<int>(static_cast<int64_t>(min_) + word);
        }
        // The high half of word * span is in [0, span). Of the 2^32 words, 2^32 mod span would
        // give some results one word more than the others; those land in the low half below
        // that count, and are drawn again (Lemire's method, no division in the common case).
        const uint32_t span32 = static_cast<uint32_t>(span);
        uint64_t product = static_cast<uint64_t>(word) * span;
        if (static_cast<uint32_t>(product) < span32) {
            const uint32_t surplus = (0u - span32) % span32;
            while (static_cast<uint32_t>(product) < surplus) {
                product = static_cast<uint64_t>(detail::NextRandomWord(generator)) * span;
            }
        }
        return static_cast<int>(static_cast<int64_t>(min_) + static_cast<int64_t>(product >> 32));
    }

private:
    int min_;
    int max_;
};

}  // namespace lurno
