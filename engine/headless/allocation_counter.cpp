// The global operator new and delete of a counting program.
#include "engine/headless/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because several threads may allocate at once; constant-initialised, so allocations by
// static constructors count too.
std::atomic<long> allocations{0};
}

namespace torva {

long AllocationCount() {
  return allocations.load();
}

}  // namespace torva

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would read as failure here.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // The call does the counting, so an array adds one, not two.
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
// free needs no size.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
