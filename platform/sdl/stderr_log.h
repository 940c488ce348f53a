// The desktop game's log: one plain line per message on the standard error stream.
#pragma once

#include "engine/log.h"

namespace torva {

class StderrLog : public Log {
 public:
  // Information lines as they are; warnings and errors start with their severity.
  void Write(LogSeverity severity, std::string_view line) override;
};

}  // namespace torva
