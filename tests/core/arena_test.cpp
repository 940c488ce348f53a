// The hint search's arena and its allocator: alignment, no overlap, reuse after release, and
// copies that leave the arena.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "core/arena.h"
#include "core/arena_allocator.h"
#include "core/parking_lot.h"

namespace torva {
namespace {

bool Aligned(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(Arena, EveryPieceIsAlignedAndKeepsItsBytes) {
  // Odd sizes between the requests push each start off any natural boundary; the large
  // requests cross into new blocks.
  struct Request {
    std::size_t bytes;
    std::size_t alignment;
  };
  const std::vector<Request> requests = {{1, 1},    {3, 2},       {5, 4},    {7, 8},
                                         {9, 16},   {11, 64},     {13, 256}, {70000, 8},
                                         {1, 4096}, {200000, 32}, {17, 8}};
  Arena arena;
  std::vector<unsigned char*> pieces;
  for (int round = 0; round < 40; ++round) {
    for (const Request& r : requests) {
      auto* p = static_cast<unsigned char*>(arena.Allocate(r.bytes, r.alignment));
      ASSERT_TRUE(Aligned(p, r.alignment)) << r.bytes << " at " << r.alignment;
      std::memset(p, static_cast<int>(pieces.size() & 0xff), r.bytes);
      pieces.push_back(p);
    }
  }
  // A piece written over by a later one shows another byte.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Request& r = requests[i % requests.size()];
    for (std::size_t b = 0; b < r.bytes; b += 997)
      ASSERT_EQ(pieces[i][b], i & 0xff) << "piece " << i << " byte " << b;
    ASSERT_EQ(pieces[i][r.bytes - 1], i & 0xff) << "piece " << i;
  }
}

TEST(Arena, ARoundAfterReleaseReusesTheKeptBlock) {
  Arena arena;
  const auto round = [&] {
    for (int i = 0; i < 20000; ++i) arena.Allocate(24, 4);
  };
  round();
  const std::size_t grown = arena.Capacity();
  ASSERT_GT(grown, 20000u * 24);
  arena.Release();
  const std::size_t kept = arena.Capacity();
  EXPECT_GT(kept, 0u);
  EXPECT_LE(kept, grown);
  // Two more rounds: the second asks the heap for nothing once the kept block is large enough.
  round();
  arena.Release();
  const std::size_t warm = arena.Capacity();
  round();
  arena.Release();
  EXPECT_EQ(arena.Capacity(), warm);
}

TEST(Arena, ImpossibleRequestsAreBadAlloc) {
  Arena arena;
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  EXPECT_THROW(arena.Allocate(huge, 8), std::bad_alloc);
  EXPECT_THROW(arena.Allocate(huge - 4, 8), std::bad_alloc);
  EXPECT_THROW(arena.Allocate(8, 0), std::bad_alloc);
  EXPECT_THROW(arena.Allocate(8, 24), std::bad_alloc);  // not a power of two
  arena.Allocate(8, 8);
  EXPECT_THROW(arena.Allocate(8, 3), std::bad_alloc);  // also once a block exists
  EXPECT_NE(arena.Allocate(8, 8), nullptr);            // still usable after a refusal
}

TEST(ArenaAllocator, ACopyLeavesTheArenaAndOutlivesIt) {
  Arena arena;
  ParkingLot lot;
  lot.cars = {CarNode(1, 2, Orientation::horizontal, {0, 2}),
              CarNode(2, 3, Orientation::vertical, {4, 0})};
  const ParkingLot inArena(lot, &arena);
  EXPECT_EQ(inArena.cars.get_allocator().arena(), &arena);
  EXPECT_GT(arena.Capacity(), 0u);
  EXPECT_EQ(inArena.cars, lot.cars);

  // The found path is copied out of the search, then the search's arena is released and
  // reused: the copy must not share its memory.
  const ParkingLot copied = inArena;
  EXPECT_EQ(copied.cars.get_allocator().arena(), nullptr);
  arena.Release();
  for (int i = 0; i < 64; ++i)
    std::memset(arena.Allocate(sizeof(CarNode), alignof(CarNode)), 0xff, sizeof(CarNode));
  EXPECT_EQ(copied.cars, lot.cars);
}

TEST(ArenaAllocator, AssignmentKeepsEachSidesMemory) {
  Arena first;
  Arena second;
  using Cars = std::vector<CarNode, ArenaAllocator<CarNode>>;
  Cars a({CarNode(1, 2, Orientation::horizontal, {1, 2})}, ArenaAllocator<CarNode>(&first));
  Cars b{ArenaAllocator<CarNode>(&second)};
  b = a;
  EXPECT_EQ(b.get_allocator().arena(), &second);
  Cars c{ArenaAllocator<CarNode>(nullptr)};
  c = std::move(a);
  EXPECT_EQ(c.get_allocator().arena(), nullptr);
  EXPECT_EQ(c, b);
  // A move construction keeps the arena: the solver's nodes move within their chunk.
  const Cars d(std::move(b));
  EXPECT_EQ(d.get_allocator().arena(), &second);
}

}  // namespace
}  // namespace torva
