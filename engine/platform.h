// The platform service: what the game asks of the device and its operating system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/local_date_time.h"

namespace torva {

struct ScreenSize {
  int width = 1080;  // pixels
  int height = 1920;
  bool operator==(const ScreenSize&) const = default;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 4;  // Android importance level
  bool can_bypass_dnd = false;
  bool can_show_badge = false;
  bool enable_lights = false;
  bool enable_vibration = true;
  int lock_screen_visibility = 1;  // public
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string small_icon;  // empty: the service's default
  std::string large_icon;
  LocalDateTime fire_time;
  std::string channel_id;
  bool operator==(const LocalNotification&) const = default;
};

using AnalyticsValue = std::variant<std::int64_t, std::string>;

class Platform {
 public:
  virtual ~Platform() = default;
  // "English", "Russian", "Ukrainian", ...
  virtual std::string SystemLanguage() const = 0;
  virtual LocalDateTime Now() const = 0;
  virtual ScreenSize screen_size() const = 0;
  // A web page, a store page or a mailto: address. True when it was handed to what opens it
  // (a browser, a mail program); false when it was refused or nothing could take it, and the
  // platform has said why in its log.
  virtual bool OpenUrl(std::string_view url) = 0;

  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  // Returns the service's identifier of the new notification.
  virtual int ScheduleNotification(const LocalNotification& notification) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotifications() = 0;

  virtual void EnableAnalytics() = 0;
  virtual void LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                                 const AnalyticsValue& value) = 0;
  virtual void LogAnalyticsLogin() = 0;

  // Files the player keeps or brings in (the page's download and file chooser). Where there
  // are none the game offers neither; the desktop has its command line for them.
  virtual bool CanTransferFiles() const = 0;
  // Hands `text` to the player as a file named `name`; false when it could not be offered.
  virtual bool OfferFile(std::string_view name, std::string_view text) = 0;
  // Asks the player to choose a file; its bytes come later, from TakeChosenFile. False when no
  // chooser could be shown.
  virtual bool ChooseFile() = 0;
  // The file the player chose since the last call, once; none while nothing was chosen (a
  // chooser closed without a choice gives none at all).
  virtual std::optional<std::string> TakeChosenFile() = 0;

  // Puts text on the system's clipboard for the player to paste elsewhere; false when there is
  // no clipboard to take it.
  virtual bool CopyToClipboard(std::string_view text) = 0;
};

}  // namespace torva
