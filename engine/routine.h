// Routines: C++20 coroutines that the engine advances once per frame, and what they await.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "core/coroutine.h"

namespace torva {

class RoutineScheduler;
class Time;

// A routine body is any function returning Routine that uses co_await on the waits below. It
// does nothing until it is started on an owner with Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    enum class Wait { NextFrame, GameSeconds, RealSeconds, Until };

    Wait wait = Wait::NextFrame;
    double until = 0;  // for the two timed waits, on the clock they name
    std::function<bool()> condition;
    RoutineScheduler* scheduler = nullptr;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started is simply discarded.
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  Handle handle_;
};

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::NextFrame;
  }
  void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: resume in the first frame whose game time (scaled) is s later.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitRealSeconds{s}: the same on the unscaled clock.
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{condition}: resume in the first later frame in which condition() is true.
// Inside an if or else branch, name the awaiter and co_await the name: GCC 12 destroys a
// temporary awaiter (and what its lambda captured) twice there.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::promise_type::Wait::Until;
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// const Time& clock = co_await ThisClock{}: the frame clock of the engine running this routine,
// without waiting.
struct ThisClock {
  const Time* time = nullptr;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);  // never suspends
  const Time& await_resume() const noexcept { return *time; }
};

// The handle of a started routine; it can stop the routine and tell whether it still runs.
// Outliving the routine or the engine is fine: it then reports "not running".
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  // Stops for good, with no further step. A routine that stops itself finishes its current step.
  void Stop();
  std::uint64_t id() const { return id_; }

  // co_await handle: wait until that routine has ended.
  WaitUntil operator co_await() const {
    return WaitUntil{[h = *this] { return !h.IsRunning(); }};
  }

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::weak_ptr<RoutineScheduler> scheduler, std::uint64_t id)
      : scheduler_(std::move(scheduler)), id_(id) {}
  std::weak_ptr<RoutineScheduler> scheduler_;
  std::uint64_t id_ = 0;
};

}  // namespace torva
