// A weak handle to a component or scene object that tests as none once it is destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/type_name.h"

namespace torva {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a none handle reads naturally as nullptr
  explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : target_(other.weak()) {}  // NOLINT: upcasts are implicit

  // False once the destruction of the target has taken effect (at the end of its frame).
  explicit operator bool() const { return !target_.expired(); }
  bool alive() const { return !target_.expired(); }

  // The target, or nullptr when it is gone.
  T* get() const { return target_.lock().get(); }
  // Using a destroyed target is a programming error with a clear message, never a crash.
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  const std::weak_ptr<T>& weak() const { return target_; }

  // Two handles are equal when they name the same live target, or are both none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  T& Checked() const {
    T* target = get();
    if (target == nullptr)
      throw std::logic_error("Used a " + TypeName<T>() +
                             " that was destroyed or never set (the handle is none)");
    return *target;
  }

  std::weak_ptr<T> target_;
};

}  // namespace torva
