// A bump arena: many small allocations that all go back at once, for the hint search's states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace torva {

class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Memory for bytes at the given alignment (a power of two); it stays valid until Release.
  // A request that cannot be met raises std::bad_alloc.
  void* Allocate(std::size_t bytes, std::size_t alignment);
  // Everything allocated goes back at once. The largest block is kept for the next round, so a
  // search repeated on one arena asks the heap for nothing once it has warmed up.
  void Release();

  // Bytes held from the heap, used or not.
  std::size_t Capacity() const;

 private:
  struct Block {
    std::unique_ptr<std::byte[]> memory;
    std::size_t size = 0;
  };
  void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);

  static constexpr std::size_t kFirstBlock = 64 * 1024;
  std::vector<Block> blocks_;  // the last one is being filled
  std::size_t used_ = 0;       // bytes taken from the last block
};

inline void* Arena::Allocate(std::size_t bytes, std::size_t alignment) {
  const bool powerOfTwo = alignment != 0 && (alignment & (alignment - 1)) == 0;
  if (!blocks_.empty() && powerOfTwo) {
    const Block& block = blocks_.back();
    const auto base = reinterpret_cast<std::uintptr_t>(block.memory.get());
    const std::uintptr_t start = (base + used_ + alignment - 1) & ~(alignment - 1);
    const std::size_t offset = start - base;
    if (offset <= block.size && bytes <= block.size - offset) {
      used_ = offset + bytes;
      return block.memory.get() + offset;
    }
  }
  return AllocateInNewBlock(bytes, alignment);
}

}  // namespace torva
