// An open-addressing map from packed search states to a node index and a distance: the
// visited set of the best-first search, which must also see whether a state came nearer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/state_slots.h"

namespace torva {

class StateMap {
 public:
  using Slot = std::size_t;

  StateMap() { Use(kFirstCapacity); }

  // Empties the map. Costs what the last use filled, not the room kept from earlier ones; the
  // next use starts at the size the last one ended with, as boards of a batch tend to come
  // alike.
  void Clear() {
    const std::size_t capacity = slots_.count();
    std::fill_n(keys_.begin(), capacity, kEmpty);
    size_ = 0;
    Use(capacity);
  }

  std::size_t size() const { return size_; }

  void Prefetch(std::uint64_t state) const { __builtin_prefetch(&keys_[slots_.Home(state)]); }

  // The slot of state; added says whether it was made now, with index and distance for the
  // caller to set. Valid until the next call of Find.
  Slot Find(std::uint64_t state, bool& added) {
    if ((size_ + 1) * 2 > slots_.count()) Grow();
    const std::uint64_t key = StateSlots::KeyOf(state);
    const Slot slot = slots_.Probe(keys_.data(), key);
    added = keys_[slot] == kEmpty;
    if (added) {
      keys_[slot] = key;
      ++size_;
    }
    return slot;
  }

  // Kept apart from the keys: a lookup that finds its state reads only its distance.
  std::uint32_t& Distance(Slot slot) { return distances_[slot]; }
  std::uint32_t& Index(Slot slot) { return indices_[slot]; }

 private:
  static constexpr std::uint64_t kEmpty = StateSlots::kEmpty;
  static constexpr std::size_t kFirstCapacity = 4096;

  // Makes the first capacity slots the table, allocating when the room is smaller; they
  // must be empty already.
  void Use(std::size_t capacity) {
    if (keys_.size() < capacity) {
      keys_.resize(capacity, kEmpty);
      distances_.resize(capacity);
      indices_.resize(capacity);
    }
    slots_.Resize(capacity);
  }

  void Grow() {
    const std::size_t old = slots_.count();
    scratch_.clear();
    for (std::size_t i = 0; i < old; ++i)
      if (keys_[i] != kEmpty) scratch_.push_back({keys_[i], distances_[i], indices_[i]});
    std::fill_n(keys_.begin(), old, kEmpty);
    Use(2 * old);
    for (const Moved& m : scratch_) {
      const Slot i = slots_.Probe(keys_.data(), m.key);
      keys_[i] = m.key;
      distances_[i] = m.distance;
      indices_[i] = m.index;
    }
  }

  struct Moved {
    std::uint64_t key;
    std::uint32_t distance;
    std::uint32_t index;
  };

  std::vector<std::uint64_t> keys_;  // the room; the first slots_.count() are the table
  std::vector<std::uint32_t> distances_;
  std::vector<std::uint32_t> indices_;
  std::vector<Moved> scratch_;
  std::size_t size_ = 0;
  StateSlots slots_;
};

}  // namespace torva
