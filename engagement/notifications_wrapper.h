// The series of reminder notifications scheduled once per installation.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/platform.h"
#include "engine/ref.h"

namespace torva {

// Lives on its own object "_notificationsWrapper", kept across scene loads, created on first
// use of instance(). The device's notification service does the delivering.
class NotificationsWrapper : public Component {
 public:
  // Days after today at which a reminder fires, at 20:00 local time; day 0 (today) goes in
  // front when scheduling before 07:00.
  static constexpr std::array<int, 21> kDays{1,  2,  3,  4,  5,  6,  7,  10, 15, 20, 25,
                                             30, 35, 40, 45, 50, 55, 60, 70, 80, 90};
  static constexpr int kFireHour = 20;
  static constexpr int kLastEarlyHour = 6;  // up to 06:59 the evening of today still comes
  static constexpr int kSecondMessageFromDay = 10;
  static constexpr const char* kLargeIcon = "icon_0";

  // The channel every reminder goes to: "default_channel".
  static NotificationChannel Channel();

  // The one wrapper, created on first use.
  static NotificationsWrapper& instance();

  // The identifier of the last notification this wrapper scheduled; -1 when none.
  int identifier = -1;

  // Cancels every pending notification of the game first when the progress records one, then
  // registers the channel and schedules the series: `message` up to day 7, `message2` from day
  // 10. Returns the identifier of the last one (day 90).
  int ScheduleLocalNotification(const std::string& title, const std::string& message,
                                const std::string& message2);
  // Cancels the notification of `identifier`, if any; nothing in the game calls it.
  void Clear();

 private:
  static inline Ref<NotificationsWrapper> _instance;

  std::string title;
  std::string message;
};

}  // namespace torva
