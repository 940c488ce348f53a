// The platform service of a desktop: locale, clock, default programs and the data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/platform.h"
#include "platform/desktop/analytics_file.h"
#include "platform/desktop/environment.h"
#include "platform/desktop/notification_schedule.h"
#include "platform/desktop/url_opener.h"

namespace torva {

// Nothing leaves the machine: notifications are kept as a schedule file and analytics events
// are appended to a local file, both in the data folder.
class DesktopPlatform : public Platform {
 public:
  struct Options {
    // Where notifications.txt and analytics.jsonl live; empty: UserDataFolder(environment).
    std::filesystem::path data_folder;
    // An empty lookup is an environment without variables.
    EnvironmentLookup environment = ProcessEnvironment();
    std::string url_opener = "xdg-open";
    ScreenSize screen = {};
    // The window's clipboard, from the window backend; none: nothing can be copied.
    std::function<bool(std::string_view)> clipboard;
  };

  // The log must outlive the platform. Throws std::runtime_error when no data folder is given
  // and none can be found. Nothing is read or created until the first notification or event.
  DesktopPlatform(Log& log, Options options);
  explicit DesktopPlatform(Log& log) : DesktopPlatform(log, Options{}) {}

  std::string SystemLanguage() const override { return language_; }
  LocalDateTime Now() const override;
  ScreenSize screen_size() const override { return screen_; }
  bool OpenUrl(std::string_view url) override { return opener_.Open(url); }

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int ScheduleNotification(const LocalNotification& notification) override;
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;

  void EnableAnalytics() override { analytics_.Enable(); }
  void LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                         const AnalyticsValue& value) override;
  void LogAnalyticsLogin() override { analytics_.Login(Now()); }

  // The desktop moves progress files by its command line (--export-progress, --import-progress).
  bool CanTransferFiles() const override { return false; }
  bool OfferFile(std::string_view, std::string_view) override { return false; }
  bool ChooseFile() override { return false; }
  std::optional<std::string> TakeChosenFile() override { return std::nullopt; }
  bool CopyToClipboard(std::string_view text) override;

  // The window backend reports its size.
  void SetScreenSize(ScreenSize size) { screen_ = size; }
  const std::filesystem::path& data_folder() const { return data_folder_; }
  // Loaded from the data folder on first use.
  NotificationSchedule& notifications();
  const AnalyticsFile& analytics() const { return analytics_; }

 private:
  Log& log_;
  std::filesystem::path data_folder_;
  std::string language_;
  ScreenSize screen_;
  UrlOpener opener_;
  AnalyticsFile analytics_;
  std::function<bool(std::string_view)> clipboard_;
  std::optional<NotificationSchedule> notifications_;
};

}  // namespace torva
