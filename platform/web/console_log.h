// The web game's log: one line per message on the browser's console.
#pragma once

#include "engine/log.h"

namespace torva {

class ConsoleLog : public Log {
 public:
  // Information lines as they are; warnings and errors start with their severity.
  void Write(LogSeverity severity, std::string_view line) override;
};

}  // namespace torva
