// The page's language as the game names languages, the browser's clock and time zone, and links.
#include "platform/web/web_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/desktop/system_language.h"
#include "platform/desktop/url_opener.h"
#include "platform/web/page_calls.h"

namespace torva {

// Answers the engine's platform calls from the browser: the language is worked out once here, the
// clock is read at each call, and links, files and the clipboard go through the page's functions.
// Names, addresses and clipboard text are copied into a std::string first, because a string_view
// need not end in a zero byte. Reminders are only kept in a map under a running id, and analytics
// events become log lines once analytics is enabled.
WebPlatform::WebPlatform(Log& log, std::string_view language) : log_(log) {
  // A language tag reads as a locale does: "uk-UA" and "uk_UA" are both Ukrainian.
  const std::string tag(language);
  // The desktop's lookup asks for settings by name, and only LANGUAGE is answered, with the page's
  // tag. The torva:: is needed: inside the class the bare name finds the member SystemLanguage().
  language_ = torva::SystemLanguage([&tag](std::string_view name) {
    return name == "LANGUAGE" ? std::optional<std::string>(tag) : std::nullopt;
  });
}

LocalDateTime WebPlatform::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so 125 and 0 give January 2025. A leap
  // second, 60, is told as 59.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

bool WebPlatform::OpenUrl(std::string_view url) {
  std::string why = UrlOpener::RefusalReason(url);
  std::string scheme(url.substr(0, url.find(':') + 1));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (why.empty() && scheme != "https:" && scheme != "mailto:")
    why = "a page opens only https: and mailto: addresses";
  if (!why.empty()) {
    log_.Warning("OpenUrl: refused (" + why + ")");
    return false;
  }
  torva_web_open_url(std::string(url).c_str());
  return true;
}

void WebPlatform::RegisterNotificationChannel(const NotificationChannel& channel) {
  log_.Info("Notification channel " + channel.id + ": a page shows no reminders once closed");
}

int WebPlatform::ScheduleNotification(const LocalNotification& notification) {
  // Ids count up from 1 and are not used again after a cancel, so an old id cannot cancel a newer
  // reminder.
  const int id = next_id_++;
  notifications_.emplace(id, notification);
  return id;
}

void WebPlatform::LogAnalyticsEvent(std::string_view name, std::string_view parameter,
                                    const AnalyticsValue& value) {
  if (!analytics_) return;
  const std::string shown = std::holds_alternative<std::string>(value)
                                ? std::get<std::string>(value)
                                : std::to_string(std::get<std::int64_t>(value));
  log_.Info("Analytics: " + std::string(name) + " " + std::string(parameter) + "=" + shown);
}

bool WebPlatform::OfferFile(std::string_view name, std::string_view text) {
  if (torva_web_offer_file(std::string(name).c_str(), text.data(), text.size()) == 1) return true;
  log_.Warning("The page could not offer the file " + std::string(name));
  return false;
}

bool WebPlatform::ChooseFile() {
  return torva_web_choose_file() == 1;
}

std::optional<std::string> WebPlatform::TakeChosenFile() {
  char* bytes = nullptr;
  std::size_t size = 0;
  const int taken = torva_web_take_chosen_file(&bytes, &size);
  if (taken == -1) log_.Warning("The chosen file does not fit in memory; nothing is read");
  if (taken != 1) return std::nullopt;
  // Copied by size, so zero bytes within the file are kept; the page's buffer is this method's to
  // free.
  std::string file(bytes, size);
  std::free(bytes);
  return file;
}

bool WebPlatform::CopyToClipboard(std::string_view text) {
  if (torva_web_copy_to_clipboard(std::string(text).c_str()) == 1) return true;
  log_.Warning("The page has no clipboard to copy to");
  return false;
}

void WebPlatform::LogAnalyticsLogin() {
  if (analytics_) log_.Info("Analytics: login");
}

}  // namespace torva
