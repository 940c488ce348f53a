// Counts every operator new of the process, for the tests and benchmarks that check that a
// frame allocates nothing. Link `torva_allocation_counter` into an executable of its own: it
// replaces the global operator new and delete of the whole program.
#pragma once

namespace torva {

// Allocations since the program started.
long AllocationCount();

}  // namespace torva
