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

  // Empties the table. The slots are kept for the next search (a new generation marks them
  // all empty at once) unless they are far larger than the last search needed.
  void Reset(std::size_t expected = 1024) {
    const std::size_t wanted = Capacity(std::max(expected, size_));
    if (slots_.size() > 8 * wanted || slots_.size() < wanted || generation_ == 0xFFFFFFFFu) {
      Allocate(wanted);
    } else {
      ++generation_;
    }
    size_ = 0;
  }

  std::size_t size() const { return size_; }

  // Inserts state -> value unless the state is present; returns the stored value and
  // whether this call inserted it.
  std::pair<std::uint32_t, bool> Insert(std::uint64_t state, std::uint32_t value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    for (std::size_t i = Home(state);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        s = Slot{state, value, generation_};
        ++size_;
        return {value, true};
      }
      if (s.key == state) return {s.value, false};
    }
  }

  bool Contains(std::uint64_t state) const {
    for (std::size_t i = Home(state);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return false;
      if (s.key == state) return true;
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t value = 0;
    std::uint32_t generation = 0;  // the slot is empty unless this is the table's generation
  };

  static std::size_t Capacity(std::size_t expected) {
    std::size_t capacity = 64;
    while (capacity < expected * 2) capacity *= 2;
    return capacity;
  }

  void Allocate(std::size_t capacity) {
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
    generation_ = 1;
  }

  std::size_t Home(std::uint64_t state) const {
    return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::uint32_t oldGeneration = generation_;
    Allocate(old.size() * 2);
    for (const Slot& s : old) {
      if (s.generation != oldGeneration) continue;
      std::size_t i = Home(s.key);
      while (slots_[i].generation == generation_) i = (i + 1) & mask_;
      slots_[i] = Slot{s.key, s.value, generation_};
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 58;
  std::uint32_t generation_ = 1;
};

}  // namespace torva
