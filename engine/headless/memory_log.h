// A log that keeps its lines for tests to read, optionally echoing them to stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace torva {

class MemoryLog : public Log {
 public:
  struct Line {
    LogSeverity severity;
    std::string text;
    bool operator==(const Line&) const = default;
  };

  void Write(LogSeverity severity, std::string_view line) override;

  const std::vector<Line>& lines() const { return lines_; }
  // Just the texts, in order.
  std::vector<std::string> texts() const;
  bool Contains(std::string_view text) const;
  // Lines that contain the fragment.
  std::size_t Count(std::string_view fragment) const;
  std::size_t error_count() const { return error_count_; }
  void Clear();
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<Line> lines_;
  std::size_t error_count_ = 0;
  bool echo_ = false;
};

}  // namespace torva
