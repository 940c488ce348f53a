// An open-addressing set of packed 64-bit search states: the visited set of the searches, lean
// enough that a lookup costs no allocation and reads one array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/state_slots.h"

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
  void Prefetch(std::uint64_t state) const { __builtin_prefetch(&keys_[slots_.Home(state)]); }

  // Inserts the state unless present; says whether it did.
  bool Add(std::uint64_t state) {
    if ((size_ + 1) * 2 > slots_.count()) Grow();
    const std::uint64_t key = StateSlots::KeyOf(state);
    std::uint64_t& slot = keys_[slots_.Probe(keys_.data(), key)];
    if (slot == key) return false;
    slot = key;
    ++size_;
    return true;
  }

  bool Contains(std::uint64_t state) const {
    const std::uint64_t key = StateSlots::KeyOf(state);
    return keys_[slots_.Probe(keys_.data(), key)] == key;
  }

 private:
  static constexpr std::uint64_t kEmpty = StateSlots::kEmpty;

  static std::size_t Capacity(std::size_t expected) {
    std::size_t capacity = 64;
    while (capacity < expected * 2) capacity *= 2;
    return capacity;
  }

  void Allocate(std::size_t capacity) {
    keys_.assign(capacity, kEmpty);
    slots_.Resize(capacity);
  }

  void Grow() {
    std::vector<std::uint64_t> oldKeys = std::move(keys_);
    Allocate(oldKeys.size() * 2);
    for (const std::uint64_t key : oldKeys) {
      if (key != kEmpty) keys_[slots_.Probe(keys_.data(), key)] = key;
    }
  }

  std::vector<std::uint64_t> keys_;
  std::size_t size_ = 0;
  StateSlots slots_;
};

}  // namespace torva
