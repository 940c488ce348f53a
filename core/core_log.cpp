// Routing of the core's debug lines.
#include "core_log.h"

#include <utility>

namespace torva {

CoreLog::Sink& CoreLog::CurrentSink() {
  static Sink sink;
  return sink;
}

void CoreLog::SetSink(Sink sink) {
  CurrentSink() = std::move(sink);
}

void CoreLog::Write(std::string_view line) {
  if (const Sink& sink = CurrentSink()) sink(line);
}

}  // namespace torva
