// The debug log service: one plain-text line per message.
#pragma once

#include <string_view>

namespace torva {

enum class LogSeverity { Info, Warning, Error };

class Log {
 public:
  virtual ~Log() = default;
  // A line holds no line break; the backend decides where it goes.
  virtual void Write(LogSeverity severity, std::string_view line) = 0;

  void Info(std::string_view line) { Write(LogSeverity::Info, line); }
  void Warning(std::string_view line) { Write(LogSeverity::Warning, line); }
  void Error(std::string_view line) { Write(LogSeverity::Error, line); }
};

}  // namespace torva
