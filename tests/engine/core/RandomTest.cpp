// The mapping of a standard engine's raw output to ranges (UniformFloat, UniformInt) and the
// game's seeded generator (Random). The values are ours, not the standard library's, so a fixed
// seed must give exactly these numbers on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace lurno {
namespace {

// Hands out the words it is given, as a 32-bit engine would.
struct FixedWords {
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() { return words.at(next++); }

    std::vector<uint32_t> words;
    size_t next = 0;
};

// ---- exact values for a fixed seed ----------------------------------------------------------

// std::mt19937(2024) starts 2525503112, 3251949050, 3002649184, 3172895360, 808106523,
// 2555999780; each value below is that word's top 24 bits scaled to the range (floats) or the
// high half of word * span (integers). Random runs on std::mt19937_64 and takes the high half
// of each of its words.
TEST(UniformFloatTest, AFixedSeedGivesTheseValues) {
    std::mt19937 random(2024u);
    UniformFloat range(-3.5f, 7.25f);
    for (float expected :
         {2.82115579f, 4.6393981f, 4.01541853f, 4.44153261f, -1.47736645f, 2.89748693f}) {
        EXPECT_EQ(range(random), expected);
    }
    // The first word of the engine's default seed, 3499211612, over [0, 1).
    std::mt19937 defaultSeed(5489u);
    EXPECT_EQ(UniformFloat(0.0f, 1.0f)(defaultSeed), 13668795.0f / 16777216.0f);
}

TEST(UniformIntTest, AFixedSeedGivesTheseValues) {
    struct Row {
        int min, max;
        std::array<int, 6> expected;
    };
    const Row rows[] = {
        {0, 9, {5, 7, 6, 7, 1, 5}},
        {-1000, 1000, {176, 515, 398, 478, -624, 190}},
        // The whole int range: the word itself, shifted down by 2^31.
        {INT_MIN, INT_MAX, {378019464, 1104465402, 855165536, 1025411712, -1339377125, 408516132}},
    };
    for (const Row& row : rows) {
        std::mt19937 random(2024u);
        UniformInt range(row.min, row.max);
        for (int expected : row.expected) {
            EXPECT_EQ(range(random), expected) << "[" << row.min << ", " << row.max << "]";
        }
    }
}

TEST(RandomTest, ASeedReplaysTheSameValues) {
    Random::Seed(2024u);
    EXPECT_EQ(Random::value(), 0.612684488f);
    EXPECT_EQ(Random::value(), 0.79471606f);
    Random::Seed(2024u);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) {
        drawn.push_back(Random::Range(0, 10));
    }
    EXPECT_EQ(drawn, (std::vector<int>{6, 7, 2, 3, 0, 1, 9, 5}));
}

// ---- bounds and degenerate ranges -----------------------------------------------------------

TEST(UniformFloatTest, StaysInsideTheRangeAndNeverReachesItsTop) {
    std::mt19937 random(7u);
    for (const auto& [min, max] : {std::pair{0.0f, 1.0f}, std::pair{-1.0f, 1.0f},
                                   std::pair{0.75f, 1.15f}, std::pair{100.0f, 100.5f}}) {
        UniformFloat range(min, max);
        float lowest = max, highest = min;
        for (int i = 0; i < 100000; ++i) {
            const float value = range(random);
            ASSERT_GE(value, min);
            ASSERT_LT(value, max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Both ends are approached: the values spread over the range, not part of it.
        EXPECT_LT(lowest - min, (max - min) * 1e-3f) << min;
        EXPECT_LT(max - highest, (max - min) * 1e-3f) << max;
    }
}

TEST(UniformFloatTest, TheExtremeWordsGiveTheEndsOfTheRange) {
    FixedWords words{{0u, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    EXPECT_EQ(UniformFloat(2.0f, 3.0f)(words), 2.0f);
    EXPECT_EQ(UniformFloat(2.0f, 3.0f)(words), std::nextafter(3.0f, 2.0f));
    // One float step wide: the top word rounds to the top of the range, which is left out.
    const float oneStep = std::nextafter(1.0f, 2.0f);
    EXPECT_EQ(UniformFloat(1.0f, oneStep)(words), 1.0f);
}

TEST(UniformIntTest, ReachesBothEndsAndNothingBeyond) {
    std::mt19937 random(7u);
    for (const auto& [min, max] : {std::pair{0, 1}, std::pair{-3, 3}, std::pair{10, 16}}) {
        UniformInt range(min, max);
        std::vector<int> seen(static_cast<size_t>(max - min + 1), 0);
        for (int i = 0; i < 10000; ++i) {
            const int value = range(random);
            ASSERT_GE(value, min);
            ASSERT_LE(value, max);
            ++seen[static_cast<size_t>(value - min)];
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_GT(seen[i], 0) << min + static_cast<int>(i);
        }
    }
    // Eight values share the 2^32 words evenly, so no word is drawn again.
    FixedWords extremes{{0u, 0xFFFFFFFFu}};
    EXPECT_EQ(UniformInt(-4, 3)(extremes), -4);
    EXPECT_EQ(UniformInt(-4, 3)(extremes), 3);
}

TEST(UniformIntTest, AWordThatWouldFavourPartOfTheRangeIsDrawnAgain) {
    // 2^32 = 11 * 390451572 + 4: four words would give their values (0, 2, 5 and 8) one time
    // more than the other seven get, so those four are refused and the next word is taken.
    FixedWords words{{0u, 780903145u, 1952257862u, 3123612579u, 3123612580u, 3u}};
    UniformInt range(0, 10);
    EXPECT_EQ(range(words), 8);
    EXPECT_EQ(words.next, 5u);
    EXPECT_EQ(range(words), 0);
    EXPECT_EQ(words.next, 6u);
}

TEST(UniformRangeTest, AnEmptyOrSingleRangeGivesItsMinAndStillTakesOneWord) {
    FixedWords words{{123456789u, 987654321u, 55555u, 4444u, 0xFFFFFFFFu}};
    EXPECT_EQ(UniformFloat(2.0f, 2.0f)(words), 2.0f);
    EXPECT_EQ(UniformFloat(3.0f, 1.0f)(words), 3.0f);
    EXPECT_EQ(UniformInt(4, 4)(words), 4);
    EXPECT_EQ(UniformInt(5, 1)(words), 5);
    EXPECT_EQ(words.next, 4u);
    // Random::Range's integer form leaves max out, so there an equal pair is empty.
    Random::Seed(1u);
    EXPECT_EQ(Random::Range(6, 6), 6);
    EXPECT_EQ(Random::Range(9, 2), 9);
}

// ---- no bias ----------------------------------------------------------------------------------

TEST(UniformIntTest, SmallRangesAreEven) {
    std::mt19937 random(99u);
    UniformInt die(1, 6);
    std::array<int, 6> counts{};
    constexpr int kDraws = 600000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<size_t>(die(random) - 1)];
    }
    // One in six is 100000 with a spread of about 290; 2 % is a wide margin.
    for (size_t face = 0; face < counts.size(); ++face) {
        EXPECT_NEAR(counts[face], kDraws / 6, kDraws / 6 * 0.02) << face + 1;
    }
}

TEST(UniformIntTest, ARangeOfThreeQuartersOfAllWordsIsEven) {
    // 3 * 2^30 values: taking the word modulo the span would make the lowest third twice as
    // likely as the rest, and the high half of word * span without redrawing would favour every
    // third value (two words each against one). An even draw shows neither.
    std::mt19937 random(5u);
    UniformInt range(INT_MIN, static_cast<int>(INT_MIN + 3LL * (1 << 30) - 1));
    std::array<int, 3> thirds{};
    std::array<int, 3> residues{};
    constexpr int kDraws = 300000;
    for (int i = 0; i < kDraws; ++i) {
        const int64_t offset = static_cast<int64_t>(range(random)) - INT_MIN;
        ++thirds[static_cast<size_t>(offset >> 30)];
        ++residues[static_cast<size_t>(offset % 3)];
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(thirds[i], kDraws / 3, kDraws / 3 * 0.03) << "third " << i;
        EXPECT_NEAR(residues[i], kDraws / 3, kDraws / 3 * 0.03) << "residue " << i;
    }
}

TEST(UniformFloatTest, EqualSlicesOfTheRangeAreEquallyLikely) {
    std::mt19937 random(11u);
    UniformFloat range(-2.0f, 6.0f);
    std::array<int, 8> counts{};
    constexpr int kDraws = 400000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<size_t>(range(random) + 2.0f)];
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_NEAR(counts[i], kDraws / 8, kDraws / 8 * 0.03) << i;
    }
}

}  // namespace
}  // namespace lurno
