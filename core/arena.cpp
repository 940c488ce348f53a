// The arena's blocks: each new one at least twice the last, the largest kept on release.
#include "core/arena.h"

#include <algorithm>
#include <limits>
#include <new>

namespace torva {

void* Arena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
  // A block is padded by the alignment, so the request fits whatever address new[] gives.
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || bytes > kMax / 2 - alignment)
    throw std::bad_alloc();
  const std::size_t needed = bytes + alignment;
  const std::size_t grown = blocks_.empty() ? kFirstBlock : blocks_.back().size * 2;
  const std::size_t size = std::max(needed, grown);
  blocks_.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
  used_ = 0;
  void* result = Allocate(bytes, alignment);
  if (result == nullptr) throw std::bad_alloc();
  return result;
}

void Arena::Release() {
  if (blocks_.empty()) return;
  auto largest = std::max_element(blocks_.begin(), blocks_.end(),
                                  [](const Block& a, const Block& b) { return a.size < b.size; });
  Block kept = std::move(*largest);
  blocks_.clear();
  blocks_.push_back(std::move(kept));
  used_ = 0;
}

std::size_t Arena::Capacity() const {
  std::size_t total = 0;
  for (const Block& block : blocks_) total += block.size;
  return total;
}

}  // namespace torva
