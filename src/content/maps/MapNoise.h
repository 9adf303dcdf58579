// Smooth pseudo-random fields for shaping land: value noise on a unit grid and its fractal sum.
// The same point always gives the same value, so a map is laid out the same on every run.
#pragma once

#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>

namespace lurno {

class MapNoise {
public:
    // In -1..1, changing over about one unit.
    static float Value(glm::vec2 p, uint32_t seed = 0) {
        const glm::vec2 cell{std::floor(p.x), std::floor(p.y)};
        const glm::vec2 f = p - cell;
        const glm::vec2 s = f * f * (3.0f - 2.0f * f);
        const int x = static_cast<int>(cell.x);
        const int y = static_cast<int>(cell.y);
        const float a = Lattice(x, y, seed);
        const float b = Lattice(x + 1, y, seed);
        const float c = Lattice(x, y + 1, seed);
        const float d = Lattice(x + 1, y + 1, seed);
        return (a + (b - a) * s.x) * (1.0f - s.y) + (c + (d - c) * s.x) * s.y;
    }

    // `octaves` layers, each twice as fine and half as strong; in about -1..1.
    static float Fractal(glm::vec2 p, int octaves, uint32_t seed = 0) {
        float sum = 0.0f;
        float amplitude = 0.5f;
        float total = 0.0f;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * Value(p, seed + static_cast<uint32_t>(i) * 101u);
            total += amplitude;
            p = p * 2.03f + glm::vec2(17.1f, 9.7f);
            amplitude *= 0.5f;
        }
        return sum / total;
    }

private:
    static float Lattice(int x, int y, uint32_t seed) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                     seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
    }
};

}  // namespace lurno
