// Forwarding events to the platform's analytics.
#include "engagement/analytics.h"

#include <exception>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform.h"

namespace torva {
namespace {

// A log line holds no line break, whatever an event's name holds.
std::string OneLine(std::string line) {
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// Runs call at once with the current engine's platform. An exception derived from std::exception
// ends here as a warning, so the caller carries on; what serves only to name the failed action in
// that line.
template <class Call>
void ToService(std::string_view what, Call call) {
  Engine& engine = Engine::Current();
  try {
    call(engine.platform());
  } catch (const std::exception& e) {
    // The joined line goes through OneLine because the exception's text may hold line breaks too.
    engine.log().Warning(OneLine("[Analytics Log] " + std::string(what) + " failed: " + e.what()));
  }
}

}  // namespace

void Analytics::OnEnable() {
  game_object().DontDestroyOnLoad();
  StartAnalytics();
}

void Analytics::StartAnalytics() {
  ToService("enabling collection", [](Platform& p) { p.EnableAnalytics(); });
}

void Analytics::LogEvent(std::string_view name, std::string_view ParameterName) {
  // Logged before the service is called, so the line is there even when the call fails.
  // "Hint_Used" with "Click" gives "[Analytics Log] -> [name=Hint_Used] [parameterName=Click]".
  Engine::Current().log().Info(OneLine("[Analytics Log] -> [name=" + std::string(name) +
                                       "] [parameterName=" + std::string(ParameterName) + "]"));
  // Capturing the views by reference is enough because ToService runs the lambda before it
  // returns.
  ToService("event", [&](Platform& p) {
    p.LogAnalyticsEvent(name, ParameterName, AnalyticsValue(std::int64_t{1}));
  });
}

void Analytics::LogEvent(std::string_view name, std::string_view ParameterName,
                         std::string_view ParameterValue) {
  Engine::Current().log().Info(OneLine("[Analytics Log] -> [name=" + std::string(name) +
                                       "] [parameterName=" + std::string(ParameterName) +
                                       "] [parameterValue=" + std::string(ParameterValue) + "]"));
  ToService("event", [&](Platform& p) {
    // The value goes out as text, so "1" here is a string, unlike the integer 1 of the
    // two-argument overload.
    p.LogAnalyticsEvent(name, ParameterName, AnalyticsValue(std::string(ParameterValue)));
  });
}

void Analytics::StartSession() {
  ToService("login event", [](Platform& p) { p.LogAnalyticsLogin(); });
}

}  // namespace torva
