// Writing log lines to stderr, each whole in one write so lines never interleave.
#include "platform/sdl/stderr_log.h"

#include <cstdio>
#include <string>

namespace torva {

void StderrLog::Write(LogSeverity severity, std::string_view line) {
  std::string out = severity == LogSeverity::Error     ? "error: "
                    : severity == LogSeverity::Warning ? "warning: "
                                                       : "";
  for (const char c : line) out += c == '\n' || c == '\r' ? ' ' : c;
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace torva
