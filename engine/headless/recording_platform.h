// A platform that records what the game asked of the device, with a settable clock.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace torva {

class RecordingPlatform : public Platform {
 public:
  struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    AnalyticsValue value;
    bool operator==(const AnalyticsEvent&) const = default;
  };
  struct Scheduled {
    int id;
    LocalNotification notification;
    bool operator==(const Scheduled&) const = default;
  };

  std::string SystemLanguage() const override { return language_; }
  LocalDateTime Now() const override { return now_; }
  ScreenSize screen_size() const override { return screen_; }
  // Recorded whether or not it opens.
  bool OpenUrl(std::string_view url) override {
    opened_urls_.emplace_back(url);
    return !open_url_fails_;
  }

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int ScheduleNotification(const LocalNotification& notification) override;
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;

  void EnableAnalytics() override { analytics_enabled_ = true; }
  void LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                         const AnalyticsValue& value) override;
  void LogAnalyticsLogin() override { ++login_events_; }

  bool CanTransferFiles() const override { return transfers_files_; }
  bool OfferFile(std::string_view name, std::string_view text) override;
  bool ChooseFile() override;
  std::optional<std::string> TakeChosenFile() override;
  // Kept as the device's clipboard would keep it.
  bool CopyToClipboard(std::string_view text) override {
    clipboard_ = std::string(text);
    return true;
  }

  struct OfferedFile {
    std::string name;
    std::string text;
    bool operator==(const OfferedFile&) const = default;
  };

  // Set-up for a test.
  void SetSystemLanguage(std::string language) { language_ = std::move(language); }
  // Throws std::invalid_argument for a date or time that does not exist.
  void SetNow(LocalDateTime now);
  void SetScreenSize(ScreenSize size) { screen_ = size; }
  // As a device with no browser or mail program: every OpenUrl reports false.
  void SetOpenUrlFails(bool fails) { open_url_fails_ = fails; }
  // As a page: files can be offered and chosen.
  void SetTransfersFiles(bool transfers) { transfers_files_ = transfers; }
  // What the player picks at the next chooser; none: the chooser is closed without a choice.
  void SetFileToChoose(std::optional<std::string> file) { file_to_choose_ = std::move(file); }

  // What was asked.
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
  // Pending notifications, in scheduling order.
  const std::vector<Scheduled>& pending_notifications() const { return pending_; }
  int cancel_all_count() const { return cancel_all_count_; }
  bool analytics_enabled() const { return analytics_enabled_; }
  const std::vector<AnalyticsEvent>& analytics_events() const { return analytics_; }
  int login_events() const { return login_events_; }
  const std::vector<OfferedFile>& offered_files() const { return offered_; }
  int choosers_shown() const { return choosers_shown_; }
  // The last text copied; none before the first.
  const std::optional<std::string>& clipboard() const { return clipboard_; }

 private:
  std::string language_ = "English";
  LocalDateTime now_{2024, 1, 1, 12, 0, 0};
  ScreenSize screen_;
  std::vector<std::string> opened_urls_;
  bool open_url_fails_ = false;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Scheduled> pending_;
  int next_notification_id_ = 1;
  int cancel_all_count_ = 0;
  bool analytics_enabled_ = false;
  std::vector<AnalyticsEvent> analytics_;
  int login_events_ = 0;
  bool transfers_files_ = false;
  std::vector<OfferedFile> offered_;
  std::optional<std::string> file_to_choose_;
  std::optional<std::string> chosen_;
  int choosers_shown_ = 0;
  std::optional<std::string> clipboard_;
};

}  // namespace torva
