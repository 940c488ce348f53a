// The puzzle core's own debug log: one plain-text line per message, sent wherever the
// program connects it (the engine's log, a tool's stderr, a test's buffer).
#pragma once

#include <functional>
#include <string_view>

namespace torva {

class CoreLog {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // An empty sink discards the lines; that is the state at start-up. Both are safe from any
  // thread; the sink is called for one line at a time.
  static void SetSink(Sink sink);
  static void Write(std::string_view line);
};

}  // namespace torva
