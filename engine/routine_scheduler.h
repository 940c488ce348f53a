// Runs the started routines: one step per frame, stopped with their owner.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace torva {

class Component;
class Log;
class Time;

class RoutineScheduler : public std::enable_shared_from_this<RoutineScheduler> {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the first step at once; the caller has checked that the owner is live.
  RoutineHandle Start(Component& owner, Routine routine);
  // One step for every routine whose wait is over and that did not step in this frame yet.
  void Advance();
  void Stop(std::uint64_t id);
  void StopOwnedBy(const Component& owner);
  void StopAll();
  bool IsRunning(std::uint64_t id) const;
  std::size_t running_count() const;
  // Real seconds until some routine must step: 0 while one waits for the next frame or a
  // condition, the nearest timed wait otherwise (game time through the time scale); infinity
  // with none waiting.
  double SecondsToNextStep() const;

  const Time& time() const { return time_; }
  double game_time() const;
  double real_time() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<Component> owner_ref;
    Routine::Handle handle;
    std::int64_t last_step_frame = -1;
    bool running = false;  // inside a step right now
    bool stop_requested = false;
  };

  // Runs one step of the entry at index i; false when the routine ended or was stopped.
  void Step(std::size_t index);
  void Finish(Entry& entry);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  std::int64_t frame() const;

  const Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
  int advancing_ = 0;
};

}  // namespace torva
