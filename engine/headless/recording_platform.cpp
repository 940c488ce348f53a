// The recording platform.
#include "engine/headless/recording_platform.h"

#include <algorithm>
#include <utility>

namespace torva {

// Requests are kept in members for the accessors to read back, and nothing reaches a real device.
// Choosing a file takes two steps: ChooseFile puts the prepared file in chosen_, and
// TakeChosenFile hands it out once. A channel registered under an id already present replaces the
// earlier one.
void RecordingPlatform::RegisterNotificationChannel(const NotificationChannel& channel) {
  channels_.insert_or_assign(channel.id, channel);
}

int RecordingPlatform::ScheduleNotification(const LocalNotification& notification) {
  const int id = next_notification_id_++;
  pending_.push_back({id, notification});
  return id;
}

void RecordingPlatform::CancelNotification(int id) {
  std::erase_if(pending_, [id](const Scheduled& s) { return s.id == id; });
}

void RecordingPlatform::CancelAllNotifications() {
  pending_.clear();
  ++cancel_all_count_;
}

void RecordingPlatform::LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                                          const AnalyticsValue& value) {
  analytics_.push_back({std::string(name), std::string(parameter), value});
}

bool RecordingPlatform::OfferFile(std::string_view name, std::string_view text) {
  if (!transfers_files_) return false;
  offered_.push_back({std::string(name), std::string(text)});
  return true;
}

bool RecordingPlatform::ChooseFile() {
  if (!transfers_files_) return false;
  ++choosers_shown_;
  // Copied, not moved, so later choosers give the same file until SetFileToChoose changes it; an
  // empty one also clears a choice not yet taken.
  chosen_ = file_to_choose_;
  return true;
}

std::optional<std::string> RecordingPlatform::TakeChosenFile() {
  return std::exchange(chosen_, std::nullopt);
}

void RecordingPlatform::SetNow(LocalDateTime now) {
  // Checked before the assignment, so a throw leaves the old clock in place.
  now.Validate();
  now_ = now;
}

}  // namespace torva
