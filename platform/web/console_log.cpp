// Log lines to the console at their own level, so the browser can filter them.
#include "platform/web/console_log.h"

#include <emscripten/emscripten.h>

#include <string>

namespace torva {

void ConsoleLog::Write(LogSeverity severity, std::string_view line) {
  std::string out = severity == LogSeverity::Error     ? "error: "
                    : severity == LogSeverity::Warning ? "warning: "
                                                       : "";
  for (const char c : line) out += c == '\n' || c == '\r' ? ' ' : c;
  const int level = severity == LogSeverity::Error     ? EM_LOG_ERROR
                    : severity == LogSeverity::Warning ? EM_LOG_WARN
                                                       : 0;
  emscripten_log(EM_LOG_CONSOLE | level, "%s", out.c_str());
}

}  // namespace torva
