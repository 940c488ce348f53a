// JSON lines of analytics events.
#include "platform/desktop/analytics_file.h"

#include <cstdio>
#include <system_error>
#include <variant>

#include "platform/desktop/data_file.h"
#include "util/json_string.h"

namespace torva {
namespace {

// Zero padding gives each field a fixed width, so 2 January 2024 at 20:00 becomes
// "2024-01-02T20:00:00". No zone is written, so a reader can't tell from the line which zone it
// was.
std::string IsoTime(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return buffer;
}

}  // namespace

void AnalyticsFile::Event(const LocalDateTime& time, std::string_view name,
                          std::string_view parameter, const AnalyticsValue& value) {
  if (!enabled_) return;
  // JsonString has to supply the quotes as well as the escaping, since none are added around its
  // results here.
  std::string line = "{\"time\":" + JsonString(IsoTime(time)) + ",\"event\":" + JsonString(name) +
                     ",\"parameter\":" + JsonString(parameter) + ",\"value\":";
  // An integer goes out bare and a text quoted, so 1 and "1" stay distinct in the file.
  if (const auto* number = std::get_if<std::int64_t>(&value))
    line += std::to_string(*number);
  else
    line += JsonString(std::get<std::string>(value));
  Append(line + "}\n");
}

void AnalyticsFile::Login(const LocalDateTime& time) {
  if (!enabled_) return;
  Append("{\"time\":" + JsonString(IsoTime(time)) + ",\"event\":\"login\"}\n");
}

// Takes a complete line, newline included, so that one call adds one record.
void AnalyticsFile::Append(const std::string& line) {
  try {
    AppendToDataFile(file_, line);
    failing_ = false;
  } catch (const std::system_error& e) {
    // Analytics never affects play: the event is dropped, said once until a write succeeds.
    if (!failing_) log_.Warning(std::string("Analytics: event not recorded: ") + e.what());
    failing_ = true;
  }
}

}  // namespace torva
