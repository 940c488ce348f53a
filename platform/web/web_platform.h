// The platform service of the web page: the page's language, the local clock, links in new tabs.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/platform.h"

namespace torva {

// A page cannot raise a reminder once it is closed, so notifications are only kept while it is
// open (and logged); analytics events go to the log, and nothing leaves the machine.
class WebPlatform : public Platform {
 public:
  // language: the page's language tag ("uk-UA"). The log must outlive the platform.
  WebPlatform(Log& log, std::string_view language);

  std::string SystemLanguage() const override { return language_; }
  LocalDateTime Now() const override;
  ScreenSize screen_size() const override { return {}; }
  // Only https: and mailto: addresses, in a new tab; anything else is refused with a log line.
  // True when the page took the address: a tab opened with no link back to the game cannot be
  // seen from here, so a popup the browser blocks still counts as opened.
  bool OpenUrl(std::string_view url) override;

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int ScheduleNotification(const LocalNotification& notification) override;
  void CancelNotification(int id) override { notifications_.erase(id); }
  void CancelAllNotifications() override { notifications_.clear(); }

  void EnableAnalytics() override { analytics_ = true; }
  void LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                         const AnalyticsValue& value) override;
  void LogAnalyticsLogin() override;

  // A download of the page, and the browser's file chooser.
  bool CanTransferFiles() const override { return true; }
  bool OfferFile(std::string_view name, std::string_view text) override;
  bool ChooseFile() override;
  std::optional<std::string> TakeChosenFile() override;
  bool CopyToClipboard(std::string_view text) override;

  const std::map<int, LocalNotification>& notifications() const { return notifications_; }

 private:
  Log& log_;
  std::string language_;
  std::map<int, LocalNotification> notifications_;
  int next_id_ = 1;
  bool analytics_ = false;
};

}  // namespace torva
