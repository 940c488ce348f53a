// An open-addressing map from packed 64-bit search states to a 32-bit index: the visited set
// of the searches, lean enough that a lookup costs no allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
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

  // Inserts state -> value unless the state is present; returns the stored value and
  // whether this call inserted it.
  std::pair<std::uint32_t, bool> Insert(std::uint64_t state, std::uint32_t value) {
    if ((size_ + 1) * 2 > mask_ + 1) Grow();
    const std::uint64_t stored = state + 1;
    for (std::size_t i = Home(state);; i = (i + 1) & mask_) {
      if (keys_[i] == stored) return {values_[i], false};
      if (keys_[i] == kEmpty) {
        keys_[i] = stored;
        values_[i] = value;
        ++size_;
        return {value, true};
      }
    }
  }

  // Starts loading the slot where a lookup of state begins, so a batch of lookups can
  // overlap their cache misses.
  void Prefetch(std::uint64_t state) const { __builtin_prefetch(&keys_[Home(state)]); }

  // Set use: inserts the state unless present and says whether it did, without touching the
  // values (a lookup then reads one array, not two). Don't mix with Insert on one table.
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
    values_.assign(capacity, 0);
    mask_ = capacity - 1;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
  }

  std::size_t Home(std::uint64_t state) const {
    return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Grow() {
    std::vector<std::uint64_t> oldKeys = std::move(keys_);
    std::vector<std::uint32_t> oldValues = std::move(values_);
    Allocate(oldKeys.size() * 2);
    for (std::size_t k = 0; k < oldKeys.size(); ++k) {
      if (oldKeys[k] == kEmpty) continue;
      std::size_t i = Home(oldKeys[k] - 1);
      while (keys_[i] != kEmpty) i = (i + 1) & mask_;
      keys_[i] = oldKeys[k];
      values_[i] = oldValues[k];
    }
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 58;
};

}  // namespace torva
