// The visited set of the fewest-slides search: an open-addressing set of packed states, each
// with a byte of its own, that keeps its room from search to search and empties only the
// slots the last one used.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/state_slots.h"

namespace torva {

class StateSet {
 public:
  // States use at most this many bits; the byte rides above them in the same word.
  static constexpr int kStateBits = 55;

  static constexpr std::uint64_t Tagged(std::uint64_t state, std::uint8_t tag) {
    return state | static_cast<std::uint64_t>(tag) << kTagShift;
  }
  static constexpr std::uint64_t StateOf(std::uint64_t tagged) { return tagged & kStateMask; }
  static constexpr std::uint8_t TagOf(std::uint64_t tagged) {
    return static_cast<std::uint8_t>(tagged >> kTagShift);
  }

  // Room for states before the first growth (a power of two is not needed).
  explicit StateSet(std::size_t states = kFirstCapacity / 2) {
    std::size_t capacity = kFirstCapacity;
    while (capacity < 2 * states) capacity *= 2;
    Use(capacity);
  }

  // Empties the set. The next search starts at the size the last one ended with: boards of a
  // batch tend to come alike, and growing costs more than emptying.
  void Clear() {
    std::fill_n(keys_.begin(), slots_.count(), StateSlots::kEmpty);
    size_ = 0;
    grew_ = false;
  }

  // Empties the set, given every state added since it was last empty (tagged or not) in the
  // order they were added: taken out newest first, each is where it was put, at the cost of
  // a lookup each rather than of every slot. When the set grew meanwhile (which moved them)
  // or the list is not all of them, it empties every slot instead.
  void Clear(std::span<const std::uint64_t> added) {
    if (grew_ || added.size() != size_ || added.size() * 8 > slots_.count()) {
      Clear();
      return;
    }
    for (auto it = added.rbegin(); it != added.rend(); ++it)
      keys_[Probe(StateSlots::KeyOf(StateOf(*it)))] = StateSlots::kEmpty;
    size_ = 0;
  }

  void Prefetch(std::uint64_t state) const { __builtin_prefetch(&keys_[slots_.Home(state)]); }

  // Makes room for count more states, so that AddReserved need not check; it may move them
  // all, so prefetches come after it.
  void Reserve(int count) {
    while ((size_ + static_cast<std::size_t>(count)) * 2 > slots_.count()) Grow();
  }

  // Adds state with its tag unless the state is in already (with whatever tag); says whether
  // it was added. Reserve must have made room for it.
  bool AddReserved(std::uint64_t state, std::uint8_t tag) {
    std::uint64_t& slot = keys_[Probe(StateSlots::KeyOf(state))];
    if (slot != StateSlots::kEmpty) return false;
    slot = Tagged(StateSlots::KeyOf(state), tag);
    ++size_;
    return true;
  }

  bool Add(std::uint64_t state, std::uint8_t tag) {
    Reserve(1);
    return AddReserved(state, tag);
  }

  // The tag of a state in the set; std::out_of_range when it is not in.
  std::uint8_t TagIn(std::uint64_t state) const {
    const std::uint64_t slot = keys_[Probe(StateSlots::KeyOf(state))];
    if (slot == StateSlots::kEmpty) throw std::out_of_range("StateSet: no such state");
    return TagOf(slot);
  }

 private:
  static constexpr int kTagShift = 56;
  static constexpr std::uint64_t kStateMask = (std::uint64_t{1} << kTagShift) - 1;
  static constexpr std::size_t kFirstCapacity = 4096;

  // The slot that holds key (with its tag), else the empty slot where it would go.
  std::size_t Probe(std::uint64_t key) const {
    std::size_t i = slots_.Home(key - 1);
    while (keys_[i] != StateSlots::kEmpty && (keys_[i] & kStateMask) != key)
      i = (i + 1) & (slots_.count() - 1);
    return i;
  }

  // Makes the first capacity slots the set, allocating when the room is smaller; they must
  // be empty already.
  void Use(std::size_t capacity) {
    if (keys_.size() < capacity) keys_.resize(capacity, StateSlots::kEmpty);
    slots_.Resize(capacity);
  }

  void Grow() {
    grew_ = true;
    const std::size_t old = slots_.count();
    scratch_.clear();
    for (std::size_t i = 0; i < old; ++i)
      if (keys_[i] != StateSlots::kEmpty) scratch_.push_back(keys_[i]);
    std::fill_n(keys_.begin(), old, StateSlots::kEmpty);
    Use(2 * old);
    for (const std::uint64_t key : scratch_) keys_[Probe(key & kStateMask)] = key;
  }

  std::vector<std::uint64_t> keys_;  // the room; the first slots_.count() are the set
  std::vector<std::uint64_t> scratch_;
  std::size_t size_ = 0;
  bool grew_ = false;  // since the set was last empty
  StateSlots slots_;
};

}  // namespace torva
