// An open-addressing set of packed 64-bit search states: the visited set of the searches, lean
// enough that a lookup costs no allocation and reads one array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace torva {

class StateTable {
 public:
  explicit StateTable(std::size_t expected = 1024) { Allocate(Capacity(expected)); }

  // Empties the table, keeping its room for the next search unless that room is far larger
  // than the last search needed.
  void Reset(std::size_t expected = 1024) {
    const std::size_t wanted = Capacity(std::max(expected, size_));
    if (keys_.size() > 8 * wanted || keys_.size() < wanted)
      Allocate(wanted);
    else
      std::fill(keys_.begin(), keys_.end(), kEmpty);
    size_ = 0;
  }

  std::size_t size() const { return size_; }

  // Starts loading the slot where a lookup of state begins, so a batch of lookups can
  // overlap their cache misses.
  void Prefetch(std::uint64_t state) const { __builtin_prefetch(&keys_[Home(state)]); }

  // Inserts the state unless present; says whether it did.
  bool Add(std::uint64_t state) {
    if ((size_ + 1) * 2 > mask_ + 1) Grow();
    const std::uint64_t stored = state + 1;
    for (std::size_t i = Home(state);; i = (i + 1) & mask_) {
      if (keys_[i] == stored) return false;
      if (keys_[i] == kEmpty) {
        keys_[i] = stored;
        ++size_;
        return true;
      }
    }
  }

  bool Contains(std::uint64_t state) const {
    const std::uint64_t stored = state + 1;
    for (std::size_t i = Home(state);; i = (i + 1) & mask_) {
      if (keys_[i] == stored) return true;
      if (keys_[i] == kEmpty) return false;
    }
  }

 private:
  // Keys are stored plus one, so 0 can mark an empty slot (states use at most 63 bits).
  static constexpr std::uint64_t kEmpty = 0;

  static std::size_t Capacity(std::size_t expected) {
    std::size_t capacity = 64;
    while (capacity < expected * 2) capacity *= 2;
    return capacity;
  }

  void Allocate(std::size_t capacity) {
    keys_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
  }

  std::size_t Home(std::uint64_t state) const {
    return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Grow() {
    std::vector<std::uint64_t> oldKeys = std::move(keys_);
    Allocate(oldKeys.size() * 2);
    for (const std::uint64_t key : oldKeys) {
      if (key == kEmpty) continue;
      std::size_t i = Home(key - 1);
      while (keys_[i] != kEmpty) i = (i + 1) & mask_;
      keys_[i] = key;
    }
  }

  std::vector<std::uint64_t> keys_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 58;
};

}  // namespace torva
