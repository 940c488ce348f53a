// What an object's components were last found to be, by type.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <typeinfo>

namespace torva {

// A few slots of (type, component or none), so asking an object for the same type again does
// not cast its way through every component. The owner clears it whenever its components come
// or go; a slot that no longer fits is simply overwritten, as lookups are cheap to redo.
class ComponentCache {
 public:
  // What the last lookup of this type found (nullptr: none), or nothing when it is not cached.
  std::optional<void*> Find(const std::type_info& type) const {
    for (const Slot& s : slots_)
      if (s.type == &type) return s.component;
    return std::nullopt;
  }
  void Store(const std::type_info& type, void* component) {
    for (Slot& s : slots_) {
      if (s.type == &type) {
        s.component = component;
        return;
      }
    }
    slots_[next_] = {&type, component};
    next_ = (next_ + 1) % slots_.size();
  }
  void Clear() { slots_ = {}; }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    void* component = nullptr;
  };
  std::array<Slot, 6> slots_{};
  std::size_t next_ = 0;
};

}  // namespace torva
