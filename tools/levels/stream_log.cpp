// Log lines to the tool's output streams.
#include "tools/levels/stream_log.h"

namespace torva::levelgen {

void StreamLog::Write(LogSeverity severity, std::string_view line) {
  if (severity == LogSeverity::Info) {
    info_ << line << '\n';
    return;
  }
  if (severity == LogSeverity::Error) ++errors_;
  problems_ << (severity == LogSeverity::Error ? "error: " : "warning: ") << line << '\n';
}

}  // namespace torva::levelgen
