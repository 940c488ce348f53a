// Helpers shared by the core suites: board literals and a log capture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/board_notation.h"
#include "core/core_log.h"

namespace torva::test {

inline Board B(std::string_view notation) {
  return ParseBoardNotation(notation);
}

// Collects the core's log lines for the life of the object.
class LogCapture {
 public:
  LogCapture() {
    CoreLog::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { CoreLog::SetSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};

}  // namespace torva::test
