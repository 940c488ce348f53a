// Routing of the core's debug lines.
#include "core_log.h"

#include <memory>
#include <mutex>
#include <utility>

namespace torva {

namespace {

// The level tools log from solvers on several threads. Lines reach the sink one at a time, so
// a sink needs no lock of its own; a sink that writes a line itself, or replaces the sink,
// neither deadlocks nor destroys itself mid-call.
struct SinkSlot {
  std::recursive_mutex mutex;
  std::shared_ptr<const CoreLog::Sink> sink;
};

SinkSlot& Slot() {
  static SinkSlot slot;
  return slot;
}

}  // namespace

void CoreLog::SetSink(Sink sink) {
  auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
  SinkSlot& slot = Slot();
  const std::lock_guard lock(slot.mutex);
  slot.sink.swap(next);
}  // the old sink goes after the lock is released

void CoreLog::Write(std::string_view line) {
  SinkSlot& slot = Slot();
  const std::lock_guard lock(slot.mutex);
  if (const std::shared_ptr<const Sink> sink = slot.sink) (*sink)(line);
}

}  // namespace torva
