// Counts heap allocations, for the tests that show a hot path allocates nothing once it runs.
//
// Linking the lurno_counting_allocator target into a test binary replaces the global operator
// new and delete, in every form (plain, array, no-throw, aligned, sized), with malloc-backed ones
// that count while counting is on. Only the binaries that count link it.
//
//     StartCountingAllocations();
//     RunTheHotPath();
//     EXPECT_EQ(StopCountingAllocations(), 0);
#pragma once

namespace lurno::test {

// Starts counting from zero. Allocations on every thread count.
void StartCountingAllocations();
// Stops counting; returns the number of allocations since the start.
long StopCountingAllocations();

}  // namespace lurno::test
