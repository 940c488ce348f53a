// An open-addressing map from packed 64-bit search states to a 32-bit index: the visited set
// of the searches, lean enough that a lookup costs no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace torva {

class StateTable {
 public:
  explicit StateTable(std::size_t expected = 1024) { Reset(expected); }

  void Reset(std::size_t expected = 1024) {
    std::size_t capacity = 64;
    while (capacity < expected * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    size_ = 0;
    shift_ = 64 - Log2(capacity);
  }

  std::size_t size() const { return size_; }

  // Inserts state -> value unless the state is present; returns the stored value and
  // whether this call inserted it.
  std::pair<std::uint32_t, bool> Insert(std::uint64_t state, std::uint32_t value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t stored = state + 1;  // 0 marks an empty slot
    for (std::size_t i = Home(state);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.key == stored) return {s.value, false};
      if (s.key == 0) {
        s = Slot{stored, value};
        ++size_;
        return {value, true};
      }
    }
  }

  bool Contains(std::uint64_t state) const {
    const std::uint64_t stored = state + 1;
    for (std::size_t i = Home(state);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].key == stored) return true;
      if (slots_[i].key == 0) return false;
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t value = 0;
  };

  static int Log2(std::size_t n) {
    int bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    return bits;
  }

  std::size_t Home(std::uint64_t state) const {
    return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    shift_ -= 1;
    for (const Slot& s : old) {
      if (s.key == 0) continue;
      std::size_t i = Home(s.key - 1);
      while (slots_[i].key != 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  int shift_ = 58;
};

}  // namespace torva
