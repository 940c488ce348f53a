// The slots of an open-addressing table of packed search states, a power of two in number: a
// state's key goes to its home slot (Fibonacci hashing) or the first free slot after it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torva {

class StateSlots {
 public:
  // Keys are states plus one, so 0 can mark an empty slot (states use at most 63 bits).
  static constexpr std::uint64_t kEmpty = 0;
  static constexpr std::uint64_t KeyOf(std::uint64_t state) { return state + 1; }

  // count must be a power of two.
  void Resize(std::size_t count) {
    mask_ = count - 1;
    shift_ = 64;
    for (std::size_t c = count; c > 1; c /= 2) --shift_;
  }
  std::size_t count() const { return mask_ + 1; }

  std::size_t Home(std::uint64_t state) const {
    return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // The slot of keys that holds key, else the empty slot where it would go.
  std::size_t Probe(const std::uint64_t* keys, std::uint64_t key) const {
    std::size_t i = Home(key - 1);
    while (keys[i] != key && keys[i] != kEmpty) i = (i + 1) & mask_;
    return i;
  }

 private:
  std::size_t mask_ = 0;
  int shift_ = 64;
};

}  // namespace torva
