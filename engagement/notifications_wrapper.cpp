// Scheduling the reminder series on the device's notification service.
#include "engagement/notifications_wrapper.h"

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "persistence/progress.h"

namespace torva {

// Turns the device's local date into a series of reminders and hands them to the platform one by
// one. instance() finds or creates the component that does this and keeps its object across scene
// loads. Scheduling clears a recorded older series, registers the channel, then queues the days in
// order, with identifier following the latest one. Clear later uses that identifier, so it
// concerns a single notification and not the series.
NotificationChannel NotificationsWrapper::Channel() {
  NotificationChannel channel;
  channel.id = "default_channel";
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;  // high
  channel.can_bypass_dnd = false;
  channel.can_show_badge = false;
  channel.enable_lights = false;
  channel.enable_vibration = true;
  channel.lock_screen_visibility = 1;  // public
  return channel;
}

NotificationsWrapper& NotificationsWrapper::instance() {
  // A null reference leads to a new object, which then takes the place of the old one in
  // _instance.
  if (NotificationsWrapper* live = _instance.get()) return *live;
  GameObject& object = Engine::Current().CreateObject("_notificationsWrapper");
  object.DontDestroyOnLoad();
  NotificationsWrapper& created = object.AddComponent<NotificationsWrapper>();
  _instance = MakeRef(created);
  return created;
}

int NotificationsWrapper::ScheduleLocalNotification(const std::string& title,
                                                    const std::string& message,
                                                    const std::string& message2) {
  // The parameters hide the fields of the same names, hence this->.
  this->title = title;
  this->message = message;
  Platform& platform = engine().platform();

  Progress::Game& game = Progress::game();
  // -1 marks that no series is recorded. The new identifier is not written to the progress here;
  // the caller receives it as the return value.
  if (game.NotificationID != -1) {
    platform.CancelAllNotifications();
    game.NotificationID = -1;
  }

  const NotificationChannel channel = Channel();
  // The reminders name the channel by its id, so it is registered before the first is scheduled.
  platform.RegisterNotificationChannel(channel);

  const LocalDateTime now = platform.Now();
  std::vector<int> days(kDays.begin(), kDays.end());
  // At 06:59 the list starts with day 0 and has 22 entries; at 07:00 it stays at 21.
  if (now.hour <= kLastEarlyHour) days.insert(days.begin(), 0);

  // Dropping the time of day makes 20:00 independent of when this runs: at 05:30, day 0 is
  // midnight plus 72000 seconds.
  const LocalDateTime today = now.Date();
  for (const int day : days) {
    LocalNotification notification;
    notification.title = title;
    notification.text = day < kSecondMessageFromDay ? message : message2;
    notification.large_icon = kLargeIcon;
    // Calendar days: midnight of today, plus d days, plus the hour.
    notification.fire_time = today.AddDays(day).AddSeconds(kFireHour * 3600LL);
    notification.channel_id = channel.id;
    identifier = platform.ScheduleNotification(notification);
  }
  return identifier;
}

void NotificationsWrapper::Clear() {
  if (identifier == -1) return;
  engine().platform().CancelNotification(identifier);
  identifier = -1;
}

}  // namespace torva
