// The readable log.
#include "engine/headless/memory_log.h"

#include <cstdio>

namespace torva {

void MemoryLog::Write(LogSeverity severity, std::string_view line) {
  lines_.push_back({severity, std::string(line)});
  if (severity == LogSeverity::Error) ++error_count_;
  // The explicit length is needed because a string_view need not end in a null character.
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::vector<std::string> MemoryLog::texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

bool MemoryLog::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

std::size_t MemoryLog::Count(std::string_view fragment) const {
  std::size_t n = 0;
  // Adds at most one per line, however often the fragment occurs in it; Contains, by contrast,
  // compares whole lines.
  for (const auto& l : lines_) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

void MemoryLog::Clear() {
  lines_.clear();
  // Reset together with the lines, so the count keeps matching the error lines held.
  error_count_ = 0;
}

}  // namespace torva
