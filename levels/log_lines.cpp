// Splitting a text into log entries.
#include "levels/log_lines.h"

namespace torva {

void LogLines(Log& log, std::string_view text) {
  while (true) {
    // On the last line find gives npos, and substr then takes all that is left. "a\r\nb\n" logs
    // "a" and "b".
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    log.Info(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    if (text.empty()) break;
  }
}

}  // namespace torva
