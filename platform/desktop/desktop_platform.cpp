// The desktop platform service.
#include "platform/desktop/desktop_platform.h"

#include <ctime>
#include <utility>

#include "platform/desktop/system_language.h"
#include "platform/desktop/user_data_folder.h"

namespace torva {
namespace {

// An empty lookup stands for an environment without variables.
std::optional<std::string> Variable(const DesktopPlatform::Options& options,
                                    std::string_view name) {
  return options.environment ? options.environment(name) : std::nullopt;
}

// The lambda holds a reference to options, so it must not outlive them. Both uses hand it straight
// to a call made while the constructor's parameter is alive.
EnvironmentLookup LookupOf(const DesktopPlatform::Options& options) {
  return [&options](std::string_view name) { return Variable(options, name); };
}

// A folder set in the options wins, and the environment is then not consulted.
std::filesystem::path FolderOf(const DesktopPlatform::Options& options) {
  return options.data_folder.empty() ? UserDataFolder(LookupOf(options)) : options.data_folder;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here, so
// data_folder_ must be declared before analytics_, whose path is built from it. Only the clipboard
// is moved out of options; the rest is copied or read.
DesktopPlatform::DesktopPlatform(Log& log, Options options)
    : log_(log),
      data_folder_(FolderOf(options)),
      language_(torva::SystemLanguage(LookupOf(options))),
      screen_(options.screen),
      opener_(log, options.url_opener),
      analytics_(log, data_folder_ / AnalyticsFile::kFileName),
      clipboard_(std::move(options.clipboard)) {}

bool DesktopPlatform::CopyToClipboard(std::string_view text) {
  // An unset clipboard is never called. Unset or returning false, it ends in the same warning and
  // result.
  if (clipboard_ && clipboard_(text)) return true;
  log_.Warning("Nothing could be copied: there is no clipboard");
  return false;
}

LocalDateTime DesktopPlatform::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    log_.Warning("Now: the local time is unknown; using UTC");
    gmtime_r(&now, &local);
  }
  // A leap second reads as the last second of its minute.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

// The schedule is built on first use and kept, so each method below must go through here instead
// of touching notifications_ directly.
NotificationSchedule& DesktopPlatform::notifications() {
  if (!notifications_) notifications_.emplace(log_, data_folder_ / NotificationSchedule::kFileName);
  return *notifications_;
}

void DesktopPlatform::RegisterNotificationChannel(const NotificationChannel& channel) {
  notifications().RegisterChannel(channel);
}

int DesktopPlatform::ScheduleNotification(const LocalNotification& notification) {
  return notifications().Add(notification);
}

void DesktopPlatform::CancelNotification(int id) {
  notifications().Cancel(id);
}

void DesktopPlatform::CancelAllNotifications() {
  notifications().CancelAll();
}

void DesktopPlatform::LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                                        const AnalyticsValue& value) {
  // The time is read even while collection is off, since the check for that sits inside Event.
  analytics_.Event(Now(), name, parameter, value);
}

}  // namespace torva
