// Routine ownership and the timed waits.
#include "engine/routine.h"

#include <stdexcept>

#include "engine/routine_scheduler.h"

namespace torva {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The old coroutine must go before its handle is overwritten, or nothing could destroy it. The
    // self check keeps an object from destroying the coroutine it is about to keep.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::GameSeconds;
  // The wait is stored as an absolute time: 2 seconds asked for at game time 10 gives 12.
  p.until = (p.scheduler != nullptr ? p.scheduler->game_time() : 0) + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::RealSeconds;
  p.until = (p.scheduler != nullptr ? p.scheduler->real_time() : 0) + seconds;
}

bool ThisClock::await_suspend(Routine::Handle h) {
  if (h.promise().scheduler == nullptr)
    throw std::logic_error("ThisClock: the routine was not started by an engine");
  time = &h.promise().scheduler->time();
  // Returning false resumes the coroutine at once, and await_resume then reads the pointer set
  // above.
  return false;
}

bool RoutineHandle::IsRunning() const {
  const auto scheduler = scheduler_.lock();
  return scheduler && scheduler->IsRunning(id_);
}

void RoutineHandle::Stop() {
  if (const auto scheduler = scheduler_.lock()) scheduler->Stop(id_);
}

}  // namespace torva
