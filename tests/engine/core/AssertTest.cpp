/*
 * Checks both kinds of guard macro: a broken LURNO_ASSERT ends the process and prints its
 * condition and formatted message, while LURNO_FAIL_IF and LURNO_FAIL_IF_V log the message and
 * leave the function early. Halve and Count are small guarded functions that give the last two
 * something to return from.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assert.h"

namespace lurno {
namespace {

int Halve(int value) {
    LURNO_FAIL_IF_V(value % 2 != 0, -1, "Halve: {} is odd", value);
    return value / 2;
}

void Count(int value, int& calls) {
    LURNO_FAIL_IF(value < 0, "Count: {} is negative", value);
    ++calls;
}

TEST(AssertTest, MisuseStopsTheProgramWithTheConditionAndTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int gear = 9;
    EXPECT_DEATH(LURNO_ASSERT(gear < 6, "Gearbox: gear {} of 6 asked for", gear),
                 "assertion failed: gear < 6: Gearbox: gear 9 of 6 asked for");
}

TEST(AssertTest, AHeldConditionDoesNothing) {
    int evaluated = 0;
    LURNO_ASSERT(++evaluated == 1, "the condition is evaluated once");
    EXPECT_EQ(evaluated, 1);
}

TEST(AssertTest, BadContentLogsAndReturnsTheSafeValue) {
    // The history is emptied first because the check after Halve(8) expects no Halve line in it.
    Log::ClearHistory();
    EXPECT_EQ(Halve(8), 4);
    EXPECT_FALSE(Log::Contains("Halve:"));
    EXPECT_EQ(Halve(7), -1);
    EXPECT_TRUE(Log::Contains("Halve: 7 is odd"));

    int calls = 0;
    Count(1, calls);
    Count(-3, calls);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log::Contains("Count: -3 is negative"));
}

}  // namespace
}  // namespace lurno
