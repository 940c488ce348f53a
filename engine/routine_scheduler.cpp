// The routine scheduler: steps, waits and stops.
#include "engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/log.h"

namespace torva {
namespace {

// Frame deltas are summed in double; without a little slack a wait of 0.3 s at 0.1 s per frame
// could land one frame late on rounding alone.
constexpr double kTimeSlack = 1e-6;

std::string OwnerName(const std::weak_ptr<Component>& owner) {
  const auto c = owner.lock();
  return c ? "'" + c->game_object().name() + "'" : std::string("a destroyed object");
}

}  // namespace

// Once Start has released a routine, only its entry holds the handle, so suspended coroutines have
// to be destroyed here.
RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

double RoutineScheduler::game_time() const {
  return time_.precise_time();
}
double RoutineScheduler::real_time() const {
  return time_.precise_unscaled_time();
}
std::int64_t RoutineScheduler::frame() const {
  return time_.frame_count();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // A moved-from routine has no coroutine. The default handle returned has id 0, which is never
  // handed out because ids start at 1.
  if (!handle) return {};
  // This must be set before the first step, as the timed waits and ThisClock read it from inside
  // the coroutine.
  handle.promise().scheduler = this;
  const std::uint64_t id = next_id_++;
  Entry entry;
  entry.id = id;
  entry.owner = &owner;
  entry.owner_ref = MakeRef(owner).weak();
  entry.handle = handle;
  entries_.push_back(std::move(entry));
  // The routine may end within this step, in which case the handle returned below already reports
  // not running.
  Step(entries_.size() - 1);
  return RoutineHandle(weak_from_this(), id);
}

void RoutineScheduler::Step(std::size_t index) {
  entries_[index].running = true;
  // Stamped before resuming, so Advance will not step the routine a second time in the frame that
  // started it.
  entries_[index].last_step_frame = frame();
  // The handle serves as the key for finding the entry afterwards, since entries_ may grow or
  // shrink during the step. The search cannot miss: stops leave a running entry in place.
  Routine::Handle handle = entries_[index].handle;
  handle.resume();
  // The step may have started other routines, so the entry is found again by id.
  Entry& entry = *std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.handle == handle; });
  entry.running = false;
  if (handle.done()) {
    // An exception that escaped the body was stored in the promise. It is turned into a log line
    // here, so a failing routine does not break off the steps of the others.
    if (handle.promise().error) {
      try {
        std::rethrow_exception(handle.promise().error);
      } catch (const std::exception& e) {
        log_.Error("A routine of " + OwnerName(entry.owner_ref) +
                   " ended with an error: " + e.what());
      } catch (...) {
        log_.Error("A routine of " + OwnerName(entry.owner_ref) + " ended with an error");
      }
    }
    Finish(entry);
  } else if (entry.stop_requested) {
    Finish(entry);
  }
}

// Destroying the coroutine also runs the destructors of its locals. The null handle marks the slot
// as dead; during a pass it stays in the vector so indices hold, and otherwise it is erased at
// once, so the entry must not be used after this call.
void RoutineScheduler::Finish(Entry& entry) {
  if (entry.handle) entry.handle.destroy();
  entry.handle = nullptr;
  if (advancing_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::Advance() {
  ++advancing_;
  const std::int64_t now = frame();
  // The count is fixed up front: routines started during this pass are appended behind it and have
  // already taken their first step in Start.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.last_step_frame == now) continue;
    const auto owner = e.owner_ref.lock();
    // An inactive owner ends the routine for good rather than pausing it; activating the object
    // again does not bring it back.
    if (!owner || owner->destroy_pending() || !owner->game_object().active_in_hierarchy()) {
      Finish(e);
      continue;
    }
    auto& p = e.handle.promise();
    bool ready = false;
    switch (p.wait) {
      case Routine::promise_type::Wait::NextFrame:
        ready = true;
        break;
      case Routine::promise_type::Wait::GameSeconds:
        // With the slack, a clock at 2.2999995 already satisfies an until of 2.3.
        ready = game_time() + kTimeSlack >= p.until;
        break;
      case Routine::promise_type::Wait::RealSeconds:
        ready = real_time() + kTimeSlack >= p.until;
        break;
      case Routine::promise_type::Wait::Until:
        try {
          // An empty condition counts as met, so such a routine resumes instead of waiting
          // forever.
          ready = !p.condition || p.condition();
        } catch (const std::exception& ex) {
          log_.Error("The wait condition of a routine of " + OwnerName(e.owner_ref) +
                     " failed: " + ex.what());
          Finish(e);
          continue;
        }
        break;
    }
    // The step may reallocate entries_, so e and p must not be touched after it.
    if (ready) Step(i);
  }
  --advancing_;
  // Only the outermost pass sweeps the dead slots. A StopOwnedBy called from within a step brings
  // the count back to 1, not 0, and leaves them for this line.
  if (advancing_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && e.handle) return &e;
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  for (const auto& e : entries_)
    if (e.id == id && e.handle) return &e;
  return nullptr;
}

void RoutineScheduler::Stop(std::uint64_t id) {
  Entry* e = Find(id);
  if (e == nullptr) return;
  if (e->running)
    e->stop_requested = true;  // it cannot be destroyed in the middle of its own step
  else
    Finish(*e);
}

// Owners are matched by address, which works even when owner_ref can no longer be locked.
void RoutineScheduler::StopOwnedBy(const Component& owner) {
  ++advancing_;  // keeps indices stable while entries are finished
  for (auto& e : entries_) {
    if (e.owner != &owner || !e.handle) continue;
    if (e.running)
      e.stop_requested = true;
    else
      Finish(e);
  }
  --advancing_;
  if (advancing_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::StopAll() {
  ++advancing_;
  // A routine inside its own step is passed over, because destroying a coroutine that is not
  // suspended is undefined behaviour.
  for (auto& e : entries_)
    if (e.handle && !e.running) Finish(e);
  --advancing_;
  if (advancing_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  const Entry* e = Find(id);
  // A stop request counts immediately, even while the routine is still finishing its current step.
  return e != nullptr && !e->stop_requested;
}

std::size_t RoutineScheduler::running_count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const Entry& e) { return e.handle && !e.stop_requested; }));
}

double RoutineScheduler::SecondsToNextStep() const {
  // Infinity remains if no entry supplies a time. A game wait is converted to real time: 3 game
  // seconds left at scale 0.5 are 6 real seconds.
  double soonest = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) {
    if (!e.handle || e.stop_requested) continue;
    const auto& p = e.handle.promise();
    switch (p.wait) {
      case Routine::promise_type::Wait::NextFrame:
      case Routine::promise_type::Wait::Until:
        return 0;
      case Routine::promise_type::Wait::GameSeconds:
        // A stopped clock (scale 0) never ends the wait.
        if (time_.time_scale() > 0)
          soonest = std::min(soonest, (p.until - game_time()) / time_.time_scale());
        break;
      case Routine::promise_type::Wait::RealSeconds:
        soonest = std::min(soonest, p.until - real_time());
        break;
    }
  }
  // A wait that is already overdue gives a negative remainder, which is reported as 0.
  return std::max(soonest, 0.0);
}

}  // namespace torva
