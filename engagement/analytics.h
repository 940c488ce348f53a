// Game events to the device's analytics service, each also written to the debug log.
#pragma once

#include <string_view>

#include "engine/singletone.h"

namespace torva {

// The scene data places the component; collection is switched on once it is enabled. The event
// operations are static, so callers never need the instance. Logging an event never affects
// play: a failing service is reported as one log line.
class Analytics : public Singletone<Analytics> {
 public:
  // The name of the event the hint button logs, with parameter "Click" and value "1".
  static constexpr std::string_view kHintUsedEvent = "Hint_Used";

  static void StartAnalytics();
  // Event `name` with one parameter named ParameterName of integer value 1.
  static void LogEvent(std::string_view name, std::string_view ParameterName);
  // Event `name` with one parameter ParameterName whose value is the text ParameterValue.
  static void LogEvent(std::string_view name, std::string_view ParameterName,
                       std::string_view ParameterValue);
  // The service's standard login event; nothing in the game calls it.
  static void StartSession();

 protected:
  void OnEnable() override;
};

}  // namespace torva
