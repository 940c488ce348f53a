// The desktop's analytics: each event appended as one JSON line to a file of the data folder.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/local_date_time.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace torva {

// Nothing is sent anywhere; the file is for the developer to read. One line per event:
//   {"time":"2024-01-02T20:00:00","event":"Level_Completed_EASY","parameter":"5","value":1}
//   {"time":"2024-01-02T20:00:00","event":"login"}
// Collection starts switched off, as on a phone, and events before Enable() are not written.
class AnalyticsFile {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsFile(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {}

  void Enable() { enabled_ = true; }
  bool enabled() const { return enabled_; }
  void Event(const LocalDateTime& time, std::string_view name, std::string_view parameter,
             const AnalyticsValue& value);
  void Login(const LocalDateTime& time);
  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(const std::string& line);

  Log& log_;
  std::filesystem::path file_;
  bool enabled_ = false;
  bool failing_ = false;  // the last write failed and was said
};

}  // namespace torva
