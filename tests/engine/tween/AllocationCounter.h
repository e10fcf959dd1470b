#pragma once
// This test program replaces the global operator new to count heap allocations while armed, so a test can
// prove that a steady-state step allocates nothing.

namespace AllocationCounter {

void Arm();
// Stops counting; returns the allocations made since Arm.
int Disarm();

}  // namespace AllocationCounter
