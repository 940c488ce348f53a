// A lazily produced sequence of values (a C++20 coroutine generator), walked once.
#pragma once

#include <exception>
#include <iterator>
#include <optional>
#include <utility>

#include "core/coroutine.h"

namespace torva {

// Owns a suspended coroutine and runs it one value at a time as the caller iterates. The promise
// holds the current value or a caught exception, and the iterator resumes the coroutine and reads
// that promise. Only the Sequence destroys the coroutine frame, so an iterator, or a reference
// obtained from it, must not outlive it.
template <class T>
class Sequence {
 public:
  struct promise_type {
    std::optional<T> current;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Suspending at the start means no work is done until begin().
    co::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the frame alive, so done() and error can still be read; the
    // owner destroys it later.
    co::suspend_always final_suspend() noexcept { return {}; }
    co::suspend_always yield_value(T value) {
      current = std::move(value);
      return {};
    }
    void return_void() {}
    // Keeps the exception for Advance, which rethrows it in the caller that asked for the next
    // value.
    void unhandled_exception() { error = std::current_exception(); }
  };

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    // Runs to the first yield at once, so begin() already computes a value and may throw.
    explicit iterator(co::coroutine_handle<promise_type> h) : handle_(h) { Advance(); }

    const T& operator*() const { return *handle_.promise().current; }
    const T* operator->() const { return &*handle_.promise().current; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(std::default_sentinel_t) const { return !handle_ || handle_.done(); }

   private:
    // Drops the old value before the next is made, so references from operator* end here. The
    // iterator must not be at the end: resuming a finished coroutine is undefined.
    void Advance() {
      handle_.promise().current.reset();
      handle_.resume();
      if (handle_.done() && handle_.promise().error)
        std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
    }
    co::coroutine_handle<promise_type> handle_;
  };

  // The source is left with a null handle, so the frame is destroyed only once.
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // A sequence cannot be rewound: begin() may be called once.
  iterator begin() { return iterator(handle_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  explicit Sequence(co::coroutine_handle<promise_type> h) : handle_(h) {}
  co::coroutine_handle<promise_type> handle_;
};

}  // namespace torva
