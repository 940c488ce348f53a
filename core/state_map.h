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
    std::fill_n(entries_.begin(), capacity, Entry{});
    size_ = 0;
    Use(capacity);
  }

  std::size_t size() const { return size_; }

  void Prefetch(std::uint64_t state) const { __builtin_prefetch(&entries_[slots_.Home(state)]); }

  // The slot of state; added says whether it was made now, with index and distance for the
  // caller to set. Valid until the next call of Find.
  Slot Find(std::uint64_t state, bool& added) {
    if ((size_ + 1) * 2 > slots_.count()) Grow();
    const std::uint64_t key = StateSlots::KeyOf(state);
    const Slot slot = Probe(key);
    added = entries_[slot].key == kEmpty;
    if (added) {
      entries_[slot].key = key;
      ++size_;
    }
    return slot;
  }

  // Beside the key in one slot: a lookup reads one cache line.
  std::uint32_t& Distance(Slot slot) { return entries_[slot].distance; }
  std::uint32_t& Index(Slot slot) { return entries_[slot].index; }

 private:
  static constexpr std::uint64_t kEmpty = StateSlots::kEmpty;
  static constexpr std::size_t kFirstCapacity = 4096;

  struct Entry {
    std::uint64_t key = kEmpty;
    std::uint32_t distance = 0;
    std::uint32_t index = 0;
  };

  Slot Probe(std::uint64_t key) const {
    Slot i = slots_.Home(key - 1);
    while (entries_[i].key != key && entries_[i].key != kEmpty) i = (i + 1) & (slots_.count() - 1);
    return i;
  }

  // Makes the first capacity slots the table, allocating when the room is smaller; they
  // must be empty already.
  void Use(std::size_t capacity) {
    if (entries_.size() < capacity) entries_.resize(capacity);
    slots_.Resize(capacity);
  }

  void Grow() {
    const std::size_t old = slots_.count();
    scratch_.clear();
    for (std::size_t i = 0; i < old; ++i)
      if (entries_[i].key != kEmpty) scratch_.push_back(entries_[i]);
    std::fill_n(entries_.begin(), old, Entry{});
    Use(2 * old);
    for (const Entry& e : scratch_) entries_[Probe(e.key)] = e;
  }

  std::vector<Entry> entries_;  // the room; the first slots_.count() are the table
  std::vector<Entry> scratch_;
  std::size_t size_ = 0;
  StateSlots slots_;
};

}  // namespace torva
